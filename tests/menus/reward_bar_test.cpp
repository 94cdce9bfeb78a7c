// The reward bar: the count of newly collected coins into the bar, the reward at its maximum and
// the skin screen it leads to, the recount after a purchase (the worked example and a double
// overshoot), and the bar with nothing to unlock or nothing to count.
#include <functional>

#include "menus_fixture.h"

namespace menus_test {
namespace {

class RewardBarTest : public MenusTest {
 protected:
  // A balance of `balance` of which `pending` coins are not yet in the bar, which stood at `bar`.
  void SetCoins(int balance, int pending, int bar) {
    coins->coinAmount = balance;
    coins->sessionsCoins = pending;
    save->SetCoins(balance);
    save->SetUnusedCoins(pending);
    save->SetCurrentRewardProgress(bar);
  }
  // What a screen does with the bar when it opens, then the count after 0.4 s.
  void OpenBar(States state, Slider* slider, Text* text, bool fromCoins) {
    GameState::curGameState = state;
    reward->rewardSlider = slider;
    reward->progressText = text;
    reward->SetSlider(fromCoins);
    reward->StartRewardCount(0.4f);
  }
  // Frames until the condition holds (checked after each frame), at most `limit`; -1 if never.
  int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int n = 1; n <= limit; ++n) {
      scene.Frame();
      if (done()) return n;
    }
    return -1;
  }
  int Value(const Slider* s) const { return static_cast<int>(s->value()); }
};

// The count's timeline: 0.4 s, 0.1 s, then one unit per 0.075 s (every fifth frame at 60 fps).
constexpr int kFirstUnit = FramesFor(0.4) + FramesFor(0.1) + 5;

TEST_F(RewardBarTest, TheWorkedExampleFillsTheBarOpensTheSkinScreenAndRecountsTheRest) {
  SetCoins(30, 10, 20);  // 20 before the game, 10 collected in it
  scene.Frame();
  OpenBar(States::Restart, restartSlider, restartProgress, true);
  EXPECT_EQ(Value(restartSlider), 20) << "the bar starts from the balance before the game's coins";
  EXPECT_EQ(restartProgress->text, "20");

  EXPECT_EQ(FramesUntil([&] { return Value(restartSlider) == 21; }), kFirstUnit);
  EXPECT_EQ(save->currentRewardProgress(), 5) << "the next bar starts from the overshoot";
  EXPECT_EQ(coins->sessionsCoins, 10) << "the pending coins wait for the recount";
  EXPECT_FLOAT_EQ(reward->source->pitch, 1.05f);
  EXPECT_EQ(FramesUntil([&] { return reward->getReward; }), 4 * 5) << "20 -> 25, a unit every fifth frame";
  EXPECT_EQ(Value(restartSlider), 25);
  EXPECT_EQ(restartProgress->text, "25");
  EXPECT_EQ(Played(tick.get()), 5);
  EXPECT_EQ(Played(fanfare.get()), 1);
  EXPECT_FLOAT_EQ(reward->source->pitch, 1.0f);

  // 0.5 s later the skin screen is asked for; it opens after the cover's 0.9 s.
  EXPECT_EQ(RunUntilState(States::SelectSkin), FramesFor(0.5) + kSwitchFrames);
  EXPECT_TRUE(reward->getReward);

  // The skin screen shows the full bar; the player buys skin 1.
  reward->rewardSlider = skinSlider;
  reward->progressText = skinProgress;
  skinSlider->SetValue(25);
  skins->SelectSkin(1);
  EXPECT_EQ(coins->coinAmount, 5);
  EXPECT_FALSE(reward->getReward);
  EXPECT_EQ(coins->sessionsCoins, 5) << "10 + 20 - 25: the part of the price the bar had not shown";
  EXPECT_EQ(Value(skinSlider), 0);
  EXPECT_FALSE(skinScreen.raycaster->enabled()) << "dead until the recount ends";

  EXPECT_EQ(FramesUntil([&] { return skinScreen.raycaster->enabled(); }), 1 + FramesFor(0.1) + 5 * 5);
  EXPECT_EQ(Value(skinSlider), 5);
  EXPECT_EQ(skinProgress->text, "5");
  EXPECT_EQ(save->currentRewardProgress(), 5);
  EXPECT_EQ(coins->sessionsCoins, 0);
  EXPECT_EQ(save->unusedCoins(), 0);
  EXPECT_FALSE(reward->getReward);
  scene.Frames(FramesFor(0.25));
  EXPECT_TRUE(skinBtnAnims[0]->isPlaying()) << "the skin screen's buttons come in";
}

TEST_F(RewardBarTest, AnOvershootOfTwoSkinsFillsTheBarTwiceAndLeavesTheRest) {
  SetCoins(60, 40, 20);
  scene.Frame();
  OpenBar(States::SelectSkin, skinSlider, skinProgress, true);
  ASSERT_GT(FramesUntil([&] { return reward->getReward; }), 0);
  EXPECT_EQ(save->currentRewardProgress(), 35);
  EXPECT_TRUE(skinScreen.raycaster->enabled()) << "a full bar on the skin screen makes it live";

  skins->SelectSkin(1);
  EXPECT_EQ(coins->coinAmount, 35);
  EXPECT_EQ(coins->sessionsCoins, 35);
  ASSERT_GT(FramesUntil([&] { return reward->getReward; }), 0) << "the rest fills a second bar";
  EXPECT_EQ(save->currentRewardProgress(), 10);

  skins->SelectSkin(2);
  EXPECT_EQ(coins->coinAmount, 10);
  EXPECT_EQ(coins->sessionsCoins, 10) << "a bar started at or past the maximum counts from 0";
  ASSERT_GT(FramesUntil([&] { return skinScreen.raycaster->enabled(); }), 0);
  EXPECT_EQ(Value(skinSlider), 10);
  EXPECT_EQ(save->currentRewardProgress(), 10);
  EXPECT_EQ(coins->sessionsCoins, 0);
  EXPECT_FALSE(reward->getReward);
  EXPECT_EQ(skins->UnlockedSkins(), (std::vector<int>{0, 1, 2}));
}

TEST_F(RewardBarTest, ACountEndingExactlyOnTheMaximumGrantsTheReward) {
  SetCoins(25, 5, 20);
  scene.Frame();
  OpenBar(States::Restart, restartSlider, restartProgress, true);
  ASSERT_GT(FramesUntil([&] { return !reward->IsCounting(); }), 0);
  EXPECT_TRUE(reward->getReward);
  EXPECT_EQ(save->currentRewardProgress(), 0);
}

TEST_F(RewardBarTest, AGameWithoutCoinsLeavesTheBarAndBringsTheButtonsAtOnce) {
  SetCoins(7, 0, 7);
  scene.Frame();
  OpenBar(States::Restart, restartSlider, restartProgress, true);
  EXPECT_EQ(FramesUntil([&] { return !reward->IsCounting(); }), FramesFor(0.4) + FramesFor(0.1) + 1);
  EXPECT_EQ(Value(restartSlider), 7);
  EXPECT_FALSE(reward->getReward);
  scene.Frames(FramesFor(0.25));
  EXPECT_TRUE(restartBtnAnims[0]->isPlaying());
  EXPECT_EQ(Played(tick.get()), 0);
}

TEST_F(RewardBarTest, WithEverySkinUnlockedTheBarJumpsToItsMaximumAndNothingIsOwed) {
  SetCoins(40, 12, 3);
  scene.Frame();
  skins->UnlockAllSkins();
  OpenBar(States::Restart, restartSlider, restartProgress, true);
  scene.Frames(FramesFor(0.4));
  EXPECT_EQ(Value(restartSlider), 25);
  EXPECT_EQ(save->currentRewardProgress(), 25);
  EXPECT_FALSE(reward->getReward);
  EXPECT_EQ(coins->coinAmount, 40) << "the coins stay in the balance";
  scene.Frames(FramesFor(0.1) + FramesFor(0.25));
  EXPECT_TRUE(restartBtnAnims[0]->isPlaying()) << "the buttons come in 0.1 s later";
  EXPECT_EQ(GameState::curGameState, States::Restart);
}

}  // namespace
}  // namespace menus_test
