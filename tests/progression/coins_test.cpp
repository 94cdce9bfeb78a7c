// Coins: the balance and the two running counts, what each operation saves, the label, the
// pickup sound, the profile switch and the unlock banner's timing.
#include "progression/coins.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "progression/user_save_data.h"
#include "tests/flow/flow_fixture.h"
#include "tests/support/recorded_scene.h"

namespace {

// Checks how Coins keeps three counts in memory and which of them reach UserSaveData. The fixture
// creates the save at once but leaves Coins to Build, so a test can first store the values that
// Coins is to load. After that the tests call Coins and compare its fields, its label and the
// save, or step the scene frame by frame to time the banner.
class CoinsTest : public ::testing::Test, protected test_support::RecordedScene {
 protected:
  CoinsTest() { save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>(); }

  // Coins as the scene builds it, then its first frame.
  void Build() {
    // Label, sound and banner are connected before the first frame runs, so Coins starts as a
    // complete object.
    GameObject& obj = scene.CreateGameObject("Coins");
    coins = &obj.AddComponent<Coins>();
    coins->coinText = &scene.CreateGameObject("CoinTxt").AddComponent<Text>();
    coins->source = &obj.AddComponent<AudioSource>();
    coins->coinCollectClip = clip.get();
    GameObject& banner = scene.CreateGameObject("Banner");
    coins->bannerAnim = &banner.AddComponent<Animation>();
    // With automatic play off, a playing banner clip can only have been started by the sequence
    // under test.
    coins->bannerAnim->playAutomatically = false;
    coins->bannerAnim->AddClip(flow_test::HoldClip("ChallengeBannerIn", 0.5f));
    coins->bannerAnim->AddClip(flow_test::HoldClip("ChallengeBannerOut", 0.5f));
    scene.Frame();
  }

  std::unique_ptr<AudioClip> clip = flow_test::Tone("coin", 0.1f);
  UserSaveData* save = nullptr;
  Coins* coins = nullptr;
};

TEST_F(CoinsTest, CreationLoadsTheSavedBalanceAndShowsIt) {
  save->SetCoins(42);
  save->SetUnusedCoins(6);
  Build();
  EXPECT_EQ(Coins::instance, coins);
  EXPECT_EQ(coins->coinAmount, 42);
  EXPECT_EQ(coins->sessionsCoins, 6);
  EXPECT_EQ(coins->lastGameCoins, 0);
  EXPECT_EQ(coins->coinText->text, "42");
  // Coins is the only component built beside the save here, so the one responder is its own.
  // Profile switches reach it this way.
  EXPECT_EQ(save->responderCount(), 1);
}

TEST_F(CoinsTest, APickupCountsEverywhereSavesBothAndChimes) {
  save->SetCoins(10);
  save->SetUnusedCoins(2);
  Build();
  coins->AddCoin(1);
  coins->AddCoin(1);
  // Two pickups of 1 are added to three different starting values: 10 becomes 12, 2 becomes 4 and
  // 0 becomes 2.
  EXPECT_EQ(coins->coinAmount, 12);
  EXPECT_EQ(coins->sessionsCoins, 4);
  EXPECT_EQ(coins->lastGameCoins, 2);
  EXPECT_EQ(save->coins(), 12);
  EXPECT_EQ(save->unusedCoins(), 4);
  EXPECT_EQ(coins->coinText->text, "12");
  ASSERT_EQ(sounds->played.size(), 2u);
  EXPECT_EQ(sounds->played[0].clip, clip.get());
  EXPECT_FLOAT_EQ(sounds->played[0].params.gain, 0.5f);
}

TEST_F(CoinsTest, RewardAndSpendingSaveTheBalanceOnly) {
  save->SetUnusedCoins(3);
  Build();
  coins->AddReward(30);
  EXPECT_EQ(coins->coinAmount, 30);
  // In memory the reward joins the session count, 3 + 30 = 33, while the saved unused coins stay
  // at 3.
  EXPECT_EQ(coins->sessionsCoins, 33);
  EXPECT_EQ(coins->lastGameCoins, 30);
  EXPECT_EQ(save->coins(), 30);
  EXPECT_EQ(save->unusedCoins(), 3);  // the reward does not write the unused coins
  EXPECT_TRUE(sounds->played.empty());

  coins->DecreaseCoins(25);
  EXPECT_EQ(coins->coinAmount, 5);
  EXPECT_EQ(save->coins(), 5);
  EXPECT_EQ(coins->coinText->text, "5");
  // Spending lowers the balance alone, 30 - 25 = 5; the session count keeps its 33.
  EXPECT_EQ(coins->sessionsCoins, 33);
}

TEST_F(CoinsTest, UnusedCoinsLoadResetAndAreSavedAtQuit) {
  Build();
  coins->AddCoin(4);
  coins->sessionsCoins = 1;  // absorbed partly by the bar, not yet saved
  // Loading replaces the count in memory with the saved one. The pickup saved 4, so the unsaved 1
  // is lost.
  coins->LoadUnusedSessionCoins();
  EXPECT_EQ(coins->sessionsCoins, 4);

  coins->sessionsCoins = 2;
  scene.Quit();
  EXPECT_EQ(save->unusedCoins(), 2);

  // The reset writes its zero to the save at once, without waiting for a quit. The last game's
  // count has its own reset and keeps 4 until then.
  coins->ResetUnusedSessionsCoins();
  EXPECT_EQ(coins->sessionsCoins, 0);
  EXPECT_EQ(save->unusedCoins(), 0);
  EXPECT_EQ(coins->lastGameCoins, 4);
  coins->ResetLastGameCoins();
  EXPECT_EQ(coins->lastGameCoins, 0);
}

TEST_F(CoinsTest, CoinsAreCountedAndSavedPerProfile) {
  Build();
  save->SetPlayerID("alice");
  coins->AddCoin(3);
  save->SetPlayerID("bob");
  EXPECT_EQ(coins->coinAmount, 0);
  EXPECT_EQ(coins->sessionsCoins, 0);
  EXPECT_EQ(coins->coinText->text, "0");
  coins->AddCoin(1);
  save->SetPlayerID("alice");
  EXPECT_EQ(coins->coinAmount, 3);
  EXPECT_EQ(coins->sessionsCoins, 3);
  EXPECT_EQ(coins->coinText->text, "3");
  // Three coins picked up as alice and one as bob.
  EXPECT_EQ(coins->lastGameCoins, 4);  // the game's count is not saved and not reloaded
  save->SetPlayerID("bob");
  // Loading alice's 3 coins must not have overwritten bob's balance.
  EXPECT_EQ(save->coins(), 1);
}

TEST_F(CoinsTest, BannerComesInAfterAThirdOfASecondAndLeavesAfter2_75s) {
  Build();
  // The sequence starts between frames, so 20 frames fall just short of the first wait.
  coins->StartSequence(coins->EnableBanner(), "EnableBanner");
  scene.Frames(20);
  EXPECT_FALSE(coins->bannerAnim->isPlaying());
  scene.Frame();  // 0.35 s = 21 frames
  EXPECT_TRUE(coins->bannerAnim->IsPlaying("ChallengeBannerIn"));
  // The second wait runs from the start of the first clip, not from its end: 164 + 1 frames pass,
  // although that clip lasts only 0.5 s, or 30 frames.
  scene.Frames(164);
  EXPECT_FALSE(coins->bannerAnim->IsPlaying("ChallengeBannerOut"));
  scene.Frame();  // 2.75 s = 165 frames later
  EXPECT_TRUE(coins->bannerAnim->IsPlaying("ChallengeBannerOut"));
}

}  // namespace
