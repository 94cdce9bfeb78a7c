// The skins: a fresh profile's flags and looks, buying with exactly the price and one coin
// short, what selecting a skin gives the ball, the claim of an owed reward at quit, a profile
// change, and the skin recipes of the game's assets.
#include <algorithm>
#include <set>
#include <string>

#include "menus_fixture.h"
#include "platform/services/sdk/memory_analytics_client.h"
#include "progression/analytics_manager.h"
#include "progression/skin_button.h"

namespace menus_test {
namespace {

// Runs the skins on the menus fixture and follows a choice from the button or SelectSkin through
// the price of 25 coins to the save, the locked and unlocked pictures and what the ball is given.
// The constructor's frame sets up the skins before a test body starts, so a test that edits the
// saved flags afterwards must rebuild the list or change the profile to see it follow. The last
// test stands apart and loads the real asset recipes without the fixture.
class SkinsTest : public MenusTest {
 protected:
  SkinsTest() { scene.Frame(); }
  void SetBalance(int balance) {
    // The running balance and the saved one are set together, so a purchase starts from values
    // that agree.
    coins->coinAmount = balance;
    save->SetCoins(balance);
  }
  bool Unlocked(int i) const {
    // Needs both pictures to be right: the unlocked one shown and the locked one hidden.
    return skins->unlockedBalls[static_cast<size_t>(i)]->activeSelf() &&
           !skins->lockedBalls[static_cast<size_t>(i)]->activeSelf();
  }
};

TEST_F(SkinsTest, AFreshProfileWearsTheFreeSkinAndHasEveryOtherLocked) {
  for (int i = 0; i < kSkinCount; ++i) {
    // Locked skins have a stored flag too, so a flag being present does not mean that the skin is
    // unlocked.
    EXPECT_TRUE(save->hasSkinUnlocked(std::to_string(i))) << "every flag is stored: " << i;
    EXPECT_EQ(Unlocked(i), i == 0) << i;
  }
  EXPECT_EQ(skins->UnlockedSkins(), std::vector<int>{0});
  EXPECT_EQ(skins->unlockableSkins.size(), static_cast<size_t>(kSkinCount - 1));
  EXPECT_EQ(skins->unlockableSkins.front(), &skinSprites[1]);
  EXPECT_TRUE(skins->CanUnlockSkin());
  EXPECT_EQ(skins->curSkinIndex(), 0);
  EXPECT_TRUE(ApproxEqual(skins->selectionIndicator->localPosition, skins->ballTransforms[0]));
}

TEST_F(SkinsTest, ALockedSkinIsBoughtWithExactlyThePriceAndNotOneCoinLess) {
  SetBalance(24);
  // Enabled by hand so that both outcomes show: the refused purchase leaves it on and the
  // successful one turns it off.
  skinScreen.raycaster->SetEnabled(true);
  skins->SelectSkin(3);
  EXPECT_EQ(coins->coinAmount, 24);
  EXPECT_FALSE(Unlocked(3));
  EXPECT_EQ(skins->curSkinIndex(), 0);
  EXPECT_TRUE(skinScreen.raycaster->enabled());
  EXPECT_EQ(Played(cheer.get()), 0);

  SetBalance(25);
  skins->SelectSkin(3);
  EXPECT_EQ(coins->coinAmount, 0);
  EXPECT_EQ(save->coins(), 0);
  EXPECT_TRUE(Unlocked(3));
  EXPECT_EQ(save->skinUnlocked("3", 0), 1);
  EXPECT_EQ(skins->curSkinIndex(), 3);
  EXPECT_EQ(save->curSkin(), 3);
  EXPECT_EQ(std::count(skins->unlockableSkins.begin(), skins->unlockableSkins.end(), &skinSprites[3]), 0);
  EXPECT_FALSE(skins->confetti->particles().empty());
  ASSERT_EQ(Played(cheer.get()), 1);
  EXPECT_FLOAT_EQ(sounds->played.back().params.gain, 1.5f);
  EXPECT_FALSE(skinScreen.raycaster->enabled()) << "dead until the bar's recount ends";
}

TEST_F(SkinsTest, SelectingASkinChangesWhatTheBallIsGivenFromItsNextGame) {
  // Only the saved flag is set and the list is not rebuilt, so the free selection shows that
  // SelectSkin goes by the save.
  save->setSkinUnlocked("2", 1);
  skins->SelectSkin(2);
  EXPECT_EQ(skins->GetCurSkin(), &skinSprites[2]);
  EXPECT_FLOAT_EQ(skins->GetMaxVelocity(), 18);
  EXPECT_EQ(skins->GetBounceAudioClip(), bounces[2].get());
  EXPECT_FLOAT_EQ(skins->GetBounceVolume(), 0.7f);
  EXPECT_TRUE(ApproxEqual(skins->selectionIndicator->localPosition, skins->ballTransforms[2]));
  EXPECT_EQ(coins->coinAmount, 0) << "an unlocked skin costs nothing";

  // The getters read the save afresh: a selection made elsewhere (another profile's data) counts.
  save->SetCurSkin(4);
  EXPECT_EQ(skins->GetCurSkin(), &skinSprites[4]);
  EXPECT_EQ(skins->curSkinIndex(), 4);
  save->SetCurSkin(99);
  EXPECT_EQ(skins->GetCurSkin(), &skinSprites[0]) << "an unknown saved skin wears the free one";
  EXPECT_TRUE(log.Contains("the saved skin 99 is not in the list"));
}

TEST_F(SkinsTest, SelectingAndBuyingAreRecordedWithTheSkinsIndexAsText) {
  MemoryAnalyticsClient client;
  AnalyticsClient::Install(&client);
  AnalyticsManager& analytics = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
  analytics.StartSDK("player");
  // 25 coins pay for one skin: the first call buys it, the second finds it unlocked, and the third
  // has 0 coins left. A purchase records ballUnlocked alone, without a ballSelected beside it.
  SetBalance(25);
  skins->SelectSkin(3);  // bought
  skins->SelectSkin(3);  // selected again
  skins->SelectSkin(4);  // locked, too few coins: nothing
  // The client is a local, so it is uninstalled before the assertions, which can return early and
  // would leave a dangling pointer behind.
  AnalyticsClient::Install(nullptr);
  const std::vector<AnalyticsEvent> events = client.events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "ballUnlocked");
  EXPECT_EQ(events[1].name, "ballSelected");
  for (const AnalyticsEvent& e : events) {
    ASSERT_EQ(e.params.size(), 1u);
    EXPECT_EQ(e.params[0], AnalyticsParam("ballID", "3"));
  }
  EXPECT_EQ(save->curSkin(), 3) << "the selection is saved again";
}

TEST_F(SkinsTest, TheSkinButtonSelectsItsSkinAndShowsThePrice) {
  GameObject& obj = scene.CreateGameObject("Skins.1", canvas);
  // Kept inactive until id and priceTxt are set, because activation is what fills in the price;
  // the text is checked without running a frame.
  obj.SetActive(false);
  SkinButton& button = obj.AddComponent<SkinButton>();
  button.id = 1;
  button.priceTxt = &Label("Price");
  obj.SetActive(true);
  EXPECT_EQ(button.priceTxt->text, "25");
  SetBalance(30);
  button.OnClick();
  EXPECT_EQ(skins->curSkinIndex(), 1);
  EXPECT_EQ(coins->coinAmount, 5);
}

TEST_F(SkinsTest, QuittingWithARewardOwedUnlocksAndSelectsTheLowestLockedSkin) {
  save->setSkinUnlocked("1", 1);
  // The list was already built in the constructor's frame, so it is rebuilt to drop skin 1. That
  // makes skin 2 the lowest locked one, and claiming it leaves 30 - 25 = 5 coins.
  skins->InitialiseSkins();
  SetBalance(30);
  coins->sessionsCoins = 10;
  coins->lastGameCoins = 10;
  reward->getReward = true;
  scene.Quit();
  EXPECT_EQ(save->skinUnlocked("2", 0), 1);
  EXPECT_EQ(save->curSkin(), 2);
  EXPECT_EQ(save->coins(), 5);
  EXPECT_EQ(save->unusedCoins(), 0);
  EXPECT_EQ(coins->lastGameCoins, 0);
  EXPECT_EQ(Played(cheer.get()), 0) << "no celebration";
  EXPECT_FALSE(reward->getReward);
  scene.Quit();
  EXPECT_EQ(save->coins(), 5) << "claimed once";
}

TEST_F(SkinsTest, AProfileChangeRebuildsTheLockedListForTheNewProfile) {
  save->setSkinUnlocked("4", 1);
  save->SetPlayerID("second");
  // A rebuild must start from an empty list: adding to the old one would give more than the
  // kSkinCount - 1 locked skins of a fresh profile.
  EXPECT_EQ(skins->unlockableSkins.size(), static_cast<size_t>(kSkinCount - 1)) << "no skin is listed twice";
  EXPECT_FALSE(Unlocked(4)) << "the other profile's skin";
  save->SetPlayerID("");
  // Two fewer than all the skins, since the free one and skin 4 are both unlocked here.
  EXPECT_EQ(skins->unlockableSkins.size(), static_cast<size_t>(kSkinCount - 2));
  EXPECT_TRUE(Unlocked(4));
  skins->UnlockAllSkins();
  EXPECT_TRUE(skins->unlockableSkins.empty());
  EXPECT_FALSE(skins->CanUnlockSkin());
  EXPECT_EQ(skins->curSkinIndex(), 0) << "unlocking all changes no selection";
}

TEST(SkinAssets, EverySkinSpriteAndBounceRecipeLoadsAndEachBounceSoundsItsOwn) {
  // Created before the first load, so it catches any recipe line rejected on the way.
  LogCapture log;
  const char* names[] = {"classic", "mint",  "watermelon", "basketball", "candy", "ice",
                         "panda",   "eight", "lava",       "galaxy",     "gold"};
  std::set<std::vector<float>> distinct;
  for (const char* name : names) {
    const std::string n = name;
    EXPECT_NE(Sprite::Get("ball_" + n), nullptr) << n;
    const AudioClip* clip = AudioClip::Get("skin_bounce_" + n);
    ASSERT_NE(clip, nullptr) << n;
    EXPECT_GT(clip->length(), 0.03f) << n;
    EXPECT_LT(clip->length(), 0.6f) << "a bounce is short: " << n;
    // The set keeps one copy of equal sample data, so two skins with the same bounce would make it
    // smaller than the list of names.
    distinct.insert(clip->samples());
  }
  EXPECT_EQ(distinct.size(), std::size(names));
  EXPECT_FALSE(log.Contains(".sfx:")) << "no recipe line was rejected";
}

}  // namespace
}  // namespace menus_test
