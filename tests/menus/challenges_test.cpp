// The challenges: the fixed first challenge and the random ones after it, progress capped at the
// goal, completion saved once, a profile change, the game-start banner, and the celebration on
// the restart screen that pays the reward into the bar and draws the next challenge.
#include <set>

#include "menus_fixture.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/services/localization/localization_params.h"
#include "platform/services/localization/localize.h"

namespace menus_test {
namespace {

// Adds a ChallengesManager to the menus' scene with four known challenges, and runs one frame
// before the test body. Tests then drive it directly and read the result from its fields, its
// labels and the save store.
class ChallengesTest : public MenusTest {
 protected:
  ChallengesTest() {
    GameObject& obj = scene.CreateGameObject("ChallengesManager");
    challenges = &obj.AddComponentWith<ChallengesManager>([this, &obj](ChallengesManager& c) {
      c.challengeReward = 10;
      // The order matters, because challenges are saved by their index in this list. Index 0 is
      // the fixed first challenge and starts with the first of its goals, 3. Indexes 1 to 3 are
      // the pool for the later draws.
      c.challenges = {
          {ChallengeTypes::Buckets, {3, 20}, "Challenge/Buckets", "first"},
          {ChallengeTypes::Games, {5, 10}, "Challenge/Games", "games"},
          {ChallengeTypes::PerfectShots, {4, 8}, "Challenge/PerfectShots", "perfect"},
          {ChallengeTypes::PowerUps, {6}, "Challenge/PowerUps", "powerups"},
      };
      c.challengeTxt = &Label("ChallengeTxt");
      // The challenge label carries both components because its text comes from a translated term
      // with the goal filled in. A test also reads the term back from Localize.
      c.challengeTxt->gameObject().AddComponent<Localize>();
      c.challengeTxt->gameObject().AddComponent<LocalizationParams>();
      c.progressTxt = &Label("ProgressTxt");
      c.completeChallengeTxt = &Label("CompleteTxt");
      c.completeProgressTxt = &Label("CompleteProgress");
      c.tryHardTxt = &Label("TryHardTxt");
      c.bannerAnim = &Anim(scene.CreateGameObject("Banner"), {"ChallengeBannerIn", "ChallengeBannerOut"});
      c.completeBannerAnim =
          &Anim(scene.CreateGameObject("CompleteBanner"), {"ChallengeBannerIn", "ChallengeBannerOut"});
      c.tryHardBannerAnim = &Anim(scene.CreateGameObject("TryHard"), {"ChallengeBannerIn", "ChallengeBannerOut"});
      c.check = &scene.CreateGameObject("Check");
      c.source = &obj.AddComponent<AudioSource>();
      c.source->playOnAwake = false;
      c.rewardClip = fanfare.get();
    });
    scene.Frame();
  }
  // The language is shared by the whole process, and one test switches it to German. Without the
  // reset, later tests that expect "Make 3 baskets" would depend on the order of the tests.
  ~ChallengesTest() override { LocalizationManager::Reset(); }
  // Adds one step of progress per unit of the goal, so a fresh challenge ends exactly at its goal.
  // It does not ask ChallengeComplete(); the tests do that or start the restart screen themselves.
  void Complete() {
    for (int i = 0; i < challenges->challengeGoal; ++i) challenges->AddProgress();
  }
  ChallengesManager* challenges = nullptr;
};

TEST_F(ChallengesTest, AFreshProfileStartsWithTheFirstChallengeAndItsFirstGoal) {
  EXPECT_EQ(challenges->curChallengeIndex, 0);
  EXPECT_EQ(challenges->curChallengeType, ChallengeTypes::Buckets);
  EXPECT_EQ(challenges->challengeGoal, 3);
  EXPECT_EQ(challenges->challengeProgress, 0);
  EXPECT_TRUE(challenges->isFirstChallenge);
  // The save store holds the index in the list, so 0 here means the first entry, Buckets.
  EXPECT_EQ(save->challengeType(), 0);
  EXPECT_EQ(save->challengeGoal(), 3);
  EXPECT_EQ(save->challengeProgress(), 0);
  EXPECT_EQ(challenges->challengeTxt->text, "Make 3 baskets");
  EXPECT_EQ(challenges->progressTxt->text, "0");
}

TEST_F(ChallengesTest, TheChallengeTextFollowsTheLanguage) {
  ASSERT_TRUE(LocalizationManager::SetCurrentLanguageCode("de"));
  // The test asks for the text again after changing the language, then checks that the term is
  // unchanged and that the goal, 3, still appears in the translated sentence.
  challenges->UpdateChallengeText();
  const std::string german = challenges->challengeTxt->text;
  EXPECT_NE(german, "Make 3 baskets");
  EXPECT_NE(german.find('3'), std::string::npos) << german;
  EXPECT_EQ(challenges->challengeTxt->GetComponent<Localize>()->term, "Challenge/Buckets");
  challenges->UpdateTryHardModeText(true);
  EXPECT_EQ(challenges->tryHardTxt->text, LocalizationManager::GetTranslation("HardMessageTurnOn", "de"));
}

TEST_F(ChallengesTest, ProgressStopsAtTheGoalAndCompletionIsSavedOnce) {
  challenges->AddProgress();
  EXPECT_FALSE(challenges->ChallengeComplete());
  EXPECT_EQ(save->challengeProgress(), 1);
  // With the earlier call this makes six steps against a goal of 3. Both the live value and the
  // saved one must stop at 3.
  for (int i = 0; i < 5; ++i) challenges->AddProgress();
  EXPECT_EQ(challenges->challengeProgress, 3);
  EXPECT_EQ(save->challengeProgress(), 3);

  // ChallengeComplete() is more than a query: the first time it finds the goal reached it saves
  // the first challenge as finished and clears isFirstChallenge.
  EXPECT_TRUE(challenges->ChallengeComplete());
  EXPECT_EQ(save->firstChallenge(), 1);
  EXPECT_FALSE(challenges->isFirstChallenge);
  save->SetFirstChallenge(7);  // a second save would put it back to 1
  EXPECT_TRUE(challenges->ChallengeComplete());
  EXPECT_EQ(save->firstChallenge(), 7);
}

TEST_F(ChallengesTest, AfterTheFirstEveryChallengeIsDrawnFromTheOthersWithOneOfItsGoals) {
  Complete();
  // This call has to come before the draws, since it clears isFirstChallenge and so takes index 0
  // out of the running.
  ASSERT_TRUE(challenges->ChallengeComplete());
  std::set<int> seen;
  // Three challenges remain, so with even draws 300 rounds make missing one of them practically
  // impossible. The fixture's fixed random seed also makes each run repeat the same draws.
  for (int n = 0; n < 300; ++n) {
    challenges->GetNextChallenge();
    const int i = challenges->curChallengeIndex;
    ASSERT_NE(i, 0) << "the first challenge never comes back";
    seen.insert(i);
    const auto& goals = challenges->challenges[static_cast<size_t>(i)].goals;
    EXPECT_NE(std::find(goals.begin(), goals.end(), challenges->challengeGoal), goals.end());
    EXPECT_EQ(challenges->curChallengeType, challenges->challenges[static_cast<size_t>(i)].challengeType);
    EXPECT_EQ(challenges->challengeProgress, 0);
    // Each draw must reach the save store as well as the live fields, otherwise a reload would
    // bring back the previous challenge.
    EXPECT_EQ(save->challengeType(), i);
    EXPECT_EQ(save->challengeGoal(), challenges->challengeGoal);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(ChallengesTest, EachProfileKeepsItsOwnChallenge) {
  challenges->AddProgress();
  // A profile that finished its first challenge and has none saved gets a random one.
  PlayerPrefs::SetInt("done . " + std::string(UserSaveData::kFirstChallengeKey), 1);
  // Changing the profile reloads the challenge within the call: the checks follow without a frame.
  // The finished flag is written beforehand because the reload reads it.
  save->SetPlayerID("done");
  EXPECT_NE(challenges->curChallengeIndex, 0);
  EXPECT_FALSE(challenges->isFirstChallenge);
  EXPECT_EQ(save->challengeType(), challenges->curChallengeIndex);
  EXPECT_EQ(save->challengeGoal(), challenges->challengeGoal);

  // Nothing is saved under this id, so the profile starts with the fixed first challenge and no
  // progress, whatever the previous profile had reached.
  save->SetPlayerID("new");
  EXPECT_EQ(challenges->curChallengeIndex, 0);
  EXPECT_EQ(challenges->challengeProgress, 0);

  save->SetPlayerID("");
  EXPECT_EQ(challenges->curChallengeIndex, 0);
  EXPECT_EQ(challenges->challengeProgress, 1) << "the first profile's progress is kept";
}

TEST_F(ChallengesTest, ASavedIndexOutsideTheListGetsAFreshChallenge) {
  // These keys are written before the change of profile that reads them. The goal is plausible and
  // the first challenge counts as finished, so the index 9 is what makes the entry unusable: the
  // list ends at 3.
  PlayerPrefs::SetInt("odd . " + std::string(UserSaveData::kFirstChallengeKey), 1);
  PlayerPrefs::SetInt("odd . " + std::string(UserSaveData::kChallengeGoalKey), 4);
  PlayerPrefs::SetInt("odd . " + std::string(UserSaveData::kChallengeTypeKey), 9);
  save->SetPlayerID("odd");
  // The replacement follows the rule for later challenges, so it must be 1, 2 or 3 and never the
  // first one.
  EXPECT_GT(challenges->curChallengeIndex, 0);
  EXPECT_LT(challenges->curChallengeIndex, 4);
  EXPECT_TRUE(log.Contains("the saved challenge 9 is not in the list"));
}

TEST_F(ChallengesTest, TheGameStartBannerShowsTheChallengeForItsTime) {
  challenges->AddProgress();
  // Emptying the label shows that the banner sequence writes the progress itself. It must do so
  // before its first wait, because the check comes before a frame has run.
  challenges->progressTxt->text.clear();
  challenges->StartSequence(challenges->EnableBanner(), "EnableBanner");
  EXPECT_EQ(challenges->progressTxt->text, "1");
  // Stops one frame short of 0.35 s, when the banner must still be at rest. The next frame starts
  // it.
  scene.Frames(FramesFor(0.35) - 1);
  EXPECT_FALSE(challenges->bannerAnim->isPlaying());
  scene.Frame();
  EXPECT_TRUE(challenges->bannerAnim->IsPlaying("ChallengeBannerIn"));
  // The fixture's banner clips last 0.3 s, so the check has to fall inside that time after the Out
  // clip starts.
  scene.Frames(FramesFor(2.75));
  EXPECT_TRUE(challenges->bannerAnim->IsPlaying("ChallengeBannerOut"));
}

TEST_F(ChallengesTest, ACompletedChallengeIsCelebratedOnTheRestartScreenAndPaysIntoTheBar) {
  // The balance of 14 already contains the 4 coins of this game, so the bar starts from 14 - 4 =
  // 10. The save store gets the same two values as the live fields.
  coins->coinAmount = 14;
  coins->sessionsCoins = 4;
  save->SetCoins(14);
  save->SetUnusedCoins(4);
  GameState::curGameState = States::Restart;
  reward->SetSlider(true);  // the bar from the balance before the game's coins: 10
  Complete();
  reward->StartRestartCount();
  ASSERT_TRUE(challenges->IsCelebrating());
  EXPECT_FALSE(challenges->check->activeSelf());
  EXPECT_EQ(challenges->completeChallengeTxt->text, "Make 3 baskets");
  EXPECT_EQ(challenges->completeProgressTxt->text, "3");
  EXPECT_FALSE(reward->IsCounting()) << "the celebration starts the count itself";

  scene.Frames(FramesFor(0.55));
  EXPECT_TRUE(challenges->completeBannerAnim->IsPlaying("ChallengeBannerIn"));
  // The tick, the sound and the payment come together about 1.3 s after the start. The reward of
  // 10 goes to both numbers: the balance rises from 14 to 24 and the coins still to be counted
  // from 4 to 14.
  scene.Frames(FramesFor(0.75));
  EXPECT_TRUE(challenges->check->activeSelf());
  EXPECT_FALSE(challenges->completeProgressTxt->gameObject().activeSelf());
  EXPECT_EQ(Played(fanfare.get()), 1);
  EXPECT_EQ(coins->coinAmount, 24) << "the reward joins the balance";
  EXPECT_EQ(coins->sessionsCoins, 14) << "and the coins the bar will count";
  scene.Frames(FramesFor(0.25));
  // The count may begin only after the reward is paid in. Started earlier, it would have run on
  // the 4 game coins alone.
  EXPECT_TRUE(reward->IsCounting());
  scene.Frames(FramesFor(1.0));
  EXPECT_TRUE(challenges->completeBannerAnim->IsPlaying("ChallengeBannerOut"));
  EXPECT_FALSE(challenges->IsCelebrating());
  EXPECT_NE(challenges->curChallengeIndex, 0) << "the next challenge is drawn";
  EXPECT_EQ(challenges->challengeProgress, 0);

  // The limit of 600 frames, 10 s at 60 frames per second, makes a count that never ends fail the
  // checks below instead of hanging the test.
  for (int n = 0; n < 600 && reward->IsCounting(); ++n) scene.Frame();
  // The bar's maximum in the fixture is 25, so 24 stays one short of filling it and the value can
  // be compared directly.
  EXPECT_EQ(static_cast<int>(restartSlider->value()), 24) << "10 + 4 game coins + 10 reward";
  EXPECT_EQ(save->currentRewardProgress(), 24);
  EXPECT_EQ(coins->sessionsCoins, 0);
}

TEST_F(ChallengesTest, WithoutACompletedChallengeTheRestartScreenCountsAfterTheUsualWait) {
  GameState::curGameState = States::Restart;
  // One step of three leaves the challenge open. StartRestartCount() must then set the count going
  // itself, before a frame has run, and the first challenge must stay unfinished in the save
  // store.
  challenges->AddProgress();
  reward->StartRestartCount();
  EXPECT_FALSE(challenges->IsCelebrating());
  EXPECT_TRUE(reward->IsCounting());
  EXPECT_EQ(save->firstChallenge(), 0);
}

TEST_F(ChallengesTest, TheTryHardBannerSuggestsTheOtherDifficulty) {
  settings->hardModeOn = false;
  challenges->StartSequence(challenges->EnableTryHardBanner(), "EnableTryHardBanner");
  EXPECT_EQ(challenges->tryHardTxt->text, ChallengesManager::TermText("HardMessageTurnOn", 0));
  scene.Frames(FramesFor(0.45));
  EXPECT_TRUE(challenges->tryHardBannerAnim->IsPlaying("ChallengeBannerIn"));
  scene.Frames(FramesFor(3.25));
  EXPECT_TRUE(challenges->tryHardBannerAnim->IsPlaying("ChallengeBannerOut"));
  settings->hardModeOn = true;
  // The argument says whether to suggest turning hard mode on, so it is the opposite of the
  // current setting. With hard mode on it is false and the "turn off" message is chosen.
  challenges->UpdateTryHardModeText(!settings->hardModeOn);
  EXPECT_EQ(challenges->tryHardTxt->text, ChallengesManager::TermText("HardMessageTurnOff", 0));
}

}  // namespace
}  // namespace menus_test
