// The prompts around a game: the hard-mode suggestion in a normal Blast game (agree, decline,
// a ball lost before it), the try-hard banner on the restart screen, and the second chance.
#include <gtest/gtest.h>

#include <string>

#include "progression/challenges_manager.h"
#include "progression/hard_mode_prompt.h"
#include "progression/second_chance.h"
#include "tests/blast/gameplay_fixture.h"

namespace {

using gameplay_test::FramesFor;
using States = GameState::States;

// Drives the prompts by moving the score and the game state by hand and stepping the scene frame
// by frame. The constructor picks small limits that a few points can cross: a suggestion past 3
// points with a 0.5 s delay, and a second chance within 25 percent of the best that stays open for
// 3 s. The tests then check what the player sees (canvas groups, raycasters, texts) and whether
// the ball and the shooter are held. ToRestart and NextGame run a frame after each state change,
// so the components can react before anything is checked.
class PromptsTest : public gameplay_test::GameplayTest {
 protected:
  PromptsTest() {
    score->promptScore = 3;
    score->minContinueScore = 5;
    score->continuePercent = 25;
    score->doubleDigitFontSize = 100;
    score->tripleDigitFontSize = 80;
    GameObject& promptScreen = Make("HardModePromptScreen");
    score->promptGroup = &promptScreen.AddComponent<CanvasGroup>();
    score->promptRaycaster = &promptScreen.AddComponent<GraphicRaycaster>();
    // PromptOpen needs both a visible group and an enabled raycaster, so the screen starts with
    // both off; otherwise a prompt that nobody opened could pass for an open one.
    GameManager::DeactivateCanvasGroup(score->promptGroup);
    score->promptRaycaster->SetEnabled(false);
    gm->gameRaycaster = &gameGroup->gameObject().AddComponent<GraphicRaycaster>();

    hardPrompt = &Make("HardModePrompt").AddComponent<HardModePrompt>();
    hardPrompt->promptDelay = 0.5f;

    GameObject& chanceScreen = Make("SecondChanceScreen");
    chance = &chanceScreen.AddComponent<SecondChance>();
    chance->promptGroup = &chanceScreen.AddComponent<CanvasGroup>();
    chance->promptRaycaster = &chanceScreen.AddComponent<GraphicRaycaster>();
    chance->countdownTxt = &Make("Countdown").AddComponent<Text>();
    chance->offerSeconds = 3;
    GameManager::DeactivateCanvasGroup(chance->promptGroup);

    challenges = &Make("ChallengesManager").AddComponentWith<ChallengesManager>([this](ChallengesManager& c) {
      c.challengeReward = 0;
      // Goals of 50 are beyond the few points and games of these tests, so no challenge completes
      // and adds its own celebration to the restart screen.
      c.challenges = {{ChallengeTypes::Buckets, {50}, "Challenge/Buckets", ""},
                      {ChallengeTypes::Games, {50}, "Challenge/Games", ""}};
      c.tryHardTxt = &Make("TryHardTxt").AddComponent<Text>();
      c.tryHardBannerAnim = &Anim(Make("TryHardBanner"), {"ChallengeBannerIn", "ChallengeBannerOut"});
    });
    scene.Frame();
  }

  bool PromptOpen() const { return score->promptGroup->alpha == 1 && score->promptRaycaster->enabled(); }
  // Held means all three are off: the ball's physics, shooting and moving. One of them still on
  // counts as not held.
  bool Held() const { return !body->simulated() && !shooter->canShoot && !shooter->canMove; }
  // The game is over and the restart screen opens; then the next game begins.
  void ToRestart() {
    GameState::curGameState = States::Restart;
    scene.Frame();
  }
  void NextGame() {
    // A game that is still running goes through the restart screen first, since two games in a row
    // without a state change between them would look like one.
    if (GameState::curGameState == States::Game) ToRestart();
    GameState::curGameState = States::Game;
    score->ResetScore();
    scene.Frame();
  }
  int TryHardBannersOver(int frames) {
    int n = 0;
    // Sampled before the first frame, so a banner that is already playing is not counted; after
    // that only a change from not playing to playing adds one, however many frames the banner
    // lasts.
    bool was = challenges->tryHardBannerAnim->IsPlaying("ChallengeBannerIn");
    for (int f = 0; f < frames; ++f) {
      scene.Frame();
      const bool now = challenges->tryHardBannerAnim->IsPlaying("ChallengeBannerIn");
      n += now && !was;
      was = now;
    }
    return n;
  }

  // The second-chance tests score past the prompt score; the suggestion stays out of their way.
  void NoSuggestions() { score->promptScore = 1000; }

  HardModePrompt* hardPrompt = nullptr;
  SecondChance* chance = nullptr;
  ChallengesManager* challenges = nullptr;
};

TEST_F(PromptsTest, PassingThePromptScoreSuggestsHardModeAndAgreeingSwitchesItOn) {
  score->AddScore(2);
  scene.Frames(FramesFor(1.0));
  EXPECT_FALSE(PromptOpen()) << "not yet past the prompt score";
  score->AddScore(2);
  // The spent bullet leaves the clip one short, so the full clip checked after agreeing can only
  // come from a refill.
  ammo->UpdateAmmoCount();  // a shot while the prompt is on its way
  scene.Frame();
  // One frame has already run since the score passed 3, so the prompt is due FramesFor(0.5) frames
  // after that one: still closed on the frame before, open on the next.
  scene.Frames(FramesFor(0.5) - 1);
  EXPECT_FALSE(PromptOpen());
  scene.Frame();
  ASSERT_TRUE(PromptOpen());
  EXPECT_TRUE(Held());
  EXPECT_FALSE(gm->gameRaycaster->enabled()) << "the game screen waits under the prompt";
  EXPECT_TRUE(log.Contains("Hard mode suggested"));

  hardPrompt->OnAgreeBtnClick();
  EXPECT_FALSE(PromptOpen());
  EXPECT_TRUE(settings->hardModeOn);
  EXPECT_EQ(save->hardModeOn(), 1);
  EXPECT_EQ(score->CurrentScore(), 0) << "hard mode starts the score again";
  EXPECT_EQ(ammo->ammoCount, ammo->maxAmmo) << "with a full clip";
  EXPECT_FALSE(easy.root->activeSelf());
  EXPECT_TRUE(body->simulated());
  EXPECT_TRUE(shooter->canShoot);
  EXPECT_TRUE(gm->gameRaycaster->enabled());
  EXPECT_EQ(save->hardMessageNeedsShown(), 0);
}

// The limit doubles after an answer: 4 points open the first prompt (over 3), then in the next
// game 5 stay quiet (not over 6) and 5 + 2 = 7 open it again.
TEST_F(PromptsTest, DecliningPlaysOnAndTheNextSuggestionWaitsForTwiceThePromptScore) {
  score->AddScore(4);
  scene.Frames(FramesFor(0.5) + 1);
  ASSERT_TRUE(PromptOpen());
  hardPrompt->OnDeclineBtnClick();
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(settings->hardModeOn);
  EXPECT_EQ(score->CurrentScore(), 4);
  EXPECT_TRUE(body->simulated());
  EXPECT_TRUE(shooter->canShoot);
  hardPrompt->OnDeclineBtnClick();  // a second press does nothing
  EXPECT_TRUE(shooter->canShoot);

  score->AddScore(4);  // past twice the prompt score in the same game: one prompt per game
  scene.Frames(FramesFor(1.0));
  EXPECT_FALSE(PromptOpen());
  ToRestart();
  EXPECT_EQ(TryHardBannersOver(FramesFor(1.0)), 0) << "answered in the game";

  NextGame();
  score->AddScore(5);  // past once only: answered already
  scene.Frames(FramesFor(1.0));
  EXPECT_FALSE(PromptOpen());
  score->AddScore(2);  // past twice
  scene.Frames(FramesFor(0.5) + 1);
  EXPECT_TRUE(PromptOpen());
}

TEST_F(PromptsTest, ABallLostBeforeThePromptLeavesTheSuggestionToTheRestartBanner) {
  score->AddScore(4);
  // This frame lets the 0.5 s wait begin, so the ball is lost during the delay and not before the
  // suggestion was triggered.
  scene.Frame();
  ball->gameOver = true;
  scene.Frames(FramesFor(1.0));
  EXPECT_FALSE(PromptOpen());
  EXPECT_FALSE(Held());
  ToRestart();
  EXPECT_EQ(TryHardBannersOver(FramesFor(0.45) + 1), 1);
  EXPECT_EQ(challenges->tryHardTxt->text, ChallengesManager::TermText("HardMessageTurnOn", 0));
  EXPECT_EQ(save->hardMessageNeedsShown(), 0);
}

TEST_F(PromptsTest, InHardModeEveryThirdPoorGameSuggestsLeavingItTwicePerProfile) {
  settings->hardModeOn = true;
  // Starting from the main screen keeps the first NextGame from passing through the restart
  // screen, which would end an extra game before game 1.
  GameState::curGameState = States::Main;
  std::string shownAfter;
  for (int game = 1; game <= 9; ++game) {
    NextGame();
    score->AddScore(1);  // below the prompt score
    scene.Frames(FramesFor(1.0));
    EXPECT_FALSE(PromptOpen()) << "no prompt during a hard-mode game";
    ToRestart();
    // Collects the numbers of the games that were followed by a banner: 3 and 6 give "36", and
    // game 9 adds nothing because the two showings are used up.
    if (TryHardBannersOver(FramesFor(0.45) + 1) == 1) shownAfter += std::to_string(game);
  }
  EXPECT_EQ(shownAfter, "36");
  EXPECT_EQ(challenges->tryHardTxt->text, ChallengesManager::TermText("HardMessageTurnOff", 0));
}

// With a best of 20 and 25 percent, the offer starts at 15 points: 10 is refused, and 10 + 5 is
// accepted. The refusal does not use up the game's one offer, and neither refused call may run its
// callback, or ended would pass 1.
TEST_F(PromptsTest, ASecondChanceIsOfferedOnceNearTheBestAndRunsOutIntoTheEndOfTheGame) {
  NoSuggestions();
  score->highscore = 20;
  int ended = 0;
  score->AddScore(10);
  EXPECT_FALSE(chance->Offer([&] { ++ended; })) << "too far from the best";
  score->AddScore(5);
  ASSERT_TRUE(chance->Offer([&] { ++ended; }));
  EXPECT_TRUE(Held());
  EXPECT_EQ(chance->promptGroup->alpha, 1);
  EXPECT_EQ(chance->countdownTxt->text, "3");
  EXPECT_FALSE(chance->Offer([&] { ++ended; })) << "once per game";
  scene.Frames(FramesFor(1.0));
  EXPECT_EQ(chance->countdownTxt->text, "2");
  // The first second has gone, so this reaches one frame short of the full 3 s; the callback must
  // run on exactly the next frame.
  scene.Frames(2 * FramesFor(1.0) - 1);
  EXPECT_EQ(ended, 0);
  scene.Frame();
  EXPECT_EQ(ended, 1) << "the offer runs out after offerSeconds";
  EXPECT_FALSE(chance->isOpen());
  EXPECT_EQ(chance->promptGroup->alpha, 0);
  scene.Frames(FramesFor(5.0));
  EXPECT_EQ(ended, 1);
}

TEST_F(PromptsTest, TakingTheSecondChanceRefillsAndPlaysOnWithTheScore) {
  NoSuggestions();
  struct Case {
    bool timerMode;
  };
  for (Case c : {Case{false}, Case{true}}) {
    settings->timerModeOn = c.timerMode;
    NextGame();
    score->highscore = 20;
    score->AddScore(19);
    // Both the clip and the timer are put into overtime in either mode, so the checks below show
    // that the one belonging to the mode was restored.
    ammo->ammoCount = 0;
    ammo->overtime = true;
    timer->overtime = true;
    timer->SetBar(0);
    int ended = 0;
    ASSERT_TRUE(chance->Offer([&] { ++ended; }));
    chance->OnContinueBtnClick();
    EXPECT_FALSE(chance->isOpen());
    EXPECT_TRUE(body->simulated());
    EXPECT_TRUE(shooter->canShoot);
    EXPECT_EQ(score->CurrentScore(), 19);
    if (c.timerMode) {
      EXPECT_FALSE(timer->overtime);
      EXPECT_FLOAT_EQ(timer->BarValue(), 100);
      EXPECT_TRUE(timer->startTimer);
    } else {
      EXPECT_EQ(ammo->ammoCount, ammo->maxAmmo);
      EXPECT_FALSE(ammo->overtime);
    }
    // Four seconds is longer than the 3 s offer, so a countdown still running after Continue would
    // have ended the game here.
    scene.Frames(FramesFor(4.0));
    EXPECT_EQ(ended, 0) << "timer mode " << c.timerMode;
    EXPECT_FALSE(chance->Offer([&] { ++ended; })) << "used for this game";
  }
}

TEST_F(PromptsTest, NoSecondChanceForABestThatWasReachedOrTooSmall) {
  NoSuggestions();
  score->highscore = 20;
  score->AddScore(20);
  EXPECT_FALSE(chance->Offer([] {}));
  NextGame();
  score->highscore = 4;  // below minContinueScore
  // 3 of 4 is 75 percent, near enough by distance alone, so the refusal comes from the best being
  // under 5.
  score->AddScore(3);
  EXPECT_FALSE(chance->Offer([] {}));
  GameState::curGameState = States::Tutorial;
  score->highscore = 20;
  // The score is now 3 + 13 = 16 of 20, inside the window from 15, which leaves the tutorial state
  // as the reason for the refusal.
  score->AddScore(13);
  EXPECT_FALSE(chance->Offer([] {})) << "only in a game";
}

}  // namespace
