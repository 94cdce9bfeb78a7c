// The Blast tutorial's tip (not before 5 seconds, then at most once every 5 seconds, each time
// on a touch), the tutorial's end at its first basket, the Target tutorial's text, and the
// hand pictures taken in turn.
#include <gtest/gtest.h>

#include <vector>

#include "flow/tutorial_hand.h"
#include "flow/tutorial_manager.h"
#include "platform/anim/animator.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "tests/blast/gameplay_fixture.h"

namespace {

using gameplay_test::FramesFor;
using States = GameState::States;

class TutorialTest : public gameplay_test::GameplayTest {
 protected:
  TutorialTest() {
    input.AddSource(script);
    scene.AddSystem(&input);
    GameObject& screen = Make("TutorialScreen");
    gm->tutorialCanvasGroup = &screen.AddComponent<CanvasGroup>();
    tutorial = &screen.AddComponent<TutorialManager>();
    GameObject& tip = Make("Tip", &screen);
    tip.SetActive(false);
    tipAnimator = &tip.AddComponent<Animator>();
    tipAnimator->AddClip(QuietClip("TipShow", 0.5f));
    tipAnimator->AddClip(QuietClip("TipReset", 0.1f));
    tipAnimator->AddTrigger("Show", "TipShow");
    tipAnimator->AddTrigger("Reset", "TipReset");
    tutorial->tutorialBulletAnimator = tipAnimator;
    tutorial->tutorialTargetText = &Make("TargetText", &screen);
    GameState::curGameState = States::Tutorial;
  }
  ~TutorialTest() override { scene.RemoveSystem(&input); }

  // Runs n frames; the frames (counted from 1) in which the tip began to play.
  std::vector<int> TipsOver(int n) {
    std::vector<int> starts;
    bool was = tipAnimator->IsPlaying("TipShow");
    for (int f = 1; f <= n; ++f) {
      scene.Frame();
      const bool now = tipAnimator->IsPlaying("TipShow");
      if (now && !was) starts.push_back(f);
      was = now;
    }
    return starts;
  }

  ScriptedInputSource script;
  InputSystem input;
  TutorialManager* tutorial = nullptr;
  Animator* tipAnimator = nullptr;
};

TEST_F(TutorialTest, TheTipWaitsFiveSecondsThenPlaysOnATouchAtMostEveryFiveSeconds) {
  script.Tap({540, 400});  // a touch in the first frame: too early
  EXPECT_TRUE(TipsOver(1).empty());
  EXPECT_TRUE(log.Contains("First Show"));
  EXPECT_TRUE(tipAnimator->gameObject().activeSelf());
  EXPECT_FALSE(tutorial->tutorialTargetText->activeSelf());
  for (int i = 0; i < 200; ++i) script.NextFrame();
  script.Tap({540, 400});  // another early touch, around 3.4 s
  EXPECT_TRUE(TipsOver(250).empty()) << "no tip within the first 5 seconds";

  // A finger held from now on: the tip comes in the first frame after the 5 seconds are up
  // (the delayed call runs after the frame's updates), then every 5 seconds after that.
  script.FingerDown({540, 400});
  const std::vector<int> tips = TipsOver(600);
  const int five = FramesFor(5.0);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(251 + tips[0], 1 + five + 1);
  EXPECT_EQ(tips[1] - tips[0], five + 1);
  EXPECT_EQ(log.Count("First Show"), 1);
}

TEST_F(TutorialTest, WithoutATouchTheTipWaitsAndComesAtTheNextOne) {
  EXPECT_TRUE(TipsOver(FramesFor(5.0) + 60).empty());
  EXPECT_TRUE(tutorial->timeToShowForTests());
  script.Tap({540, 400});
  EXPECT_EQ(TipsOver(1).size(), 1u);
}

TEST_F(TutorialTest, TheTutorialsBasketEndsItAndTheTipStaysQuietInTheGame) {
  scene.Frames(FramesFor(5.0) + 2);
  Basket();
  EXPECT_EQ(save->tutorialShown(), 1);
  const int toGame = FramesFor(0.55) + 54;
  scene.Frames(toGame);
  EXPECT_EQ(GameState::curGameState, States::Game);
  script.FingerDown({540, 400});
  EXPECT_TRUE(TipsOver(FramesFor(6.0)).empty()) << "the tip belongs to the tutorial";

  // The tutorial's clear-up puts the tip back to its first-time state.
  tutorial->ResetTutorial();
  EXPECT_TRUE(tutorial->firstMessageForTests());
  EXPECT_FALSE(tutorial->timeToShowForTests());
  EXPECT_FALSE(tipAnimator->gameObject().activeSelf());
  EXPECT_FALSE(tutorial->tutorialTargetText->activeSelf());
}

TEST_F(TutorialTest, AfterAResetTheNextTutorialWaitsItsOwnFiveSeconds) {
  scene.Frames(FramesFor(5.0) + 2);  // the tip is allowed
  tutorial->ResetTutorial();
  GameState::curGameState = States::Game;
  tutorial->Invoke("TimeToShow", 0.5f);  // a stale delayed call still due
  scene.Frames(60);
  GameState::curGameState = States::Tutorial;
  script.FingerDown({540, 400});
  const std::vector<int> tips = TipsOver(FramesFor(5.0) + 2);
  EXPECT_EQ(log.Count("First Show"), 2);
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0], FramesFor(5.0) + 2) << "five seconds from the new tutorial's first frame";
}

TEST_F(TutorialTest, TheTargetTutorialShowsItsTextInsteadOfTheTip) {
  GameMode::curGameMode = GameMode::Modes::TargetMode;
  script.FingerDown({540, 400});
  EXPECT_TRUE(TipsOver(FramesFor(6.0)).empty());
  EXPECT_TRUE(tutorial->tutorialTargetText->activeSelf());
  EXPECT_FALSE(tipAnimator->gameObject().activeSelf());
  EXPECT_FALSE(log.Contains("First Show"));
}

TEST(TutorialHandTest, SuccessivePicturesWalkTheListAndStartAgain) {
  Scene scene;
  GameObject& obj = scene.CreateGameObject("Hand");
  TutorialHand& hand = obj.AddComponent<TutorialHand>();
  hand.handImage = &obj.AddComponent<Image>();
  Sprite pictures[3];
  hand.handRandomSprite = {&pictures[0], &pictures[1], &pictures[2]};
  std::vector<const Sprite*> shown;
  for (int i = 0; i < 5; ++i) {
    hand.RandomizeHand();
    shown.push_back(hand.handImage->sprite);
  }
  EXPECT_EQ(shown, (std::vector<const Sprite*>{&pictures[0], &pictures[1], &pictures[2], &pictures[0], &pictures[1]}));
  hand.handRandomSprite.resize(1);  // fewer pictures than the index: back to the first
  hand.RandomizeHand();
  EXPECT_EQ(hand.handImage->sprite, &pictures[0]);
}

}  // namespace
