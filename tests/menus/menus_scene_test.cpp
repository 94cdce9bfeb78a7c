// The menus in the real scene, headless: a fresh profile's first Blast game is the tutorial and
// the next one a normal game; after a game the restart screen counts its coins into the reward
// bar and brings its buttons in; a full bar leads to the skin screen, where a bought and
// selected skin dresses the next ball; and the automation state reports all of it.
#include <gtest/gtest.h>

#include <string>

#include "blast/ammo.h"
#include "blast/ball_collision.h"
#include "blast/ball_controller.h"
#include "flow/backend_login_seam.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "flow/tutorial_manager.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/game_reward.h"
#include "progression/score.h"
#include "progression/second_chance.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"
#include "scene/tuning.h"
#include "tests/support/frames.h"
#include "tests/support/game_scene_harness.h"

namespace {

using States = GameState::States;
using test_support::FramesFor;

class MenusSceneTest : public GameSceneHarness {
 protected:
  MenusSceneTest() : GameSceneHarness(5) {}
  void SetUp() override {
    GameSceneHarness::SetUp();
    Start();
    // The mode buttons' backend login is the leaderboards' own road (their tests): without one
    // the buttons change screen at once, to the game or to the mode's tutorial.
    backend = BackendLogin::installed;
    BackendLogin::installed = nullptr;
    PastSplash();
  }
  void TearDown() override {
    BackendLogin::installed = backend;
    GameSceneHarness::TearDown();
  }

  // Ends the running Blast game: the last bullet is fired and the ball lands on the floor.
  void LoseBall() {
    scene->Frames(30);  // the ball settles on the floor
    Ammo::instance->ammoCount = 1;
    Press("Game.Shoot");
    ASSERT_TRUE(RunUntil(States::Restart, 20 * 60)) << GameState::Name(GameState::curGameState);
  }
  // The coins of a game: collected, not yet counted into the bar.
  void Collect(int coins) {
    for (int i = 0; i < coins; ++i) Coins::instance->AddCoin(1);
  }

  BackendLogin* backend = nullptr;
};

TEST_F(MenusSceneTest, AFreshProfilesFirstBlastGameIsTheTutorialThenANormalGame) {
  ASSERT_EQ(UserSaveData::userSaveData->tutorialShown(), 0);
  Press("Main.Play");
  scene->Frames(20);
  Press("Main.BlastMode");
  scene->Frames(kTransitionFrames);
  ASSERT_EQ(GameState::curGameState, States::Tutorial);
  // The tutorial's layout: the easy net alone, the tip and the tap hint.
  GameManager& gm = *GameManager::instance;
  EXPECT_TRUE(gm.easyNet->activeSelf());
  EXPECT_FALSE(gm.net->activeSelf());
  EXPECT_TRUE(ApproxEqual(gm.easyNet->transform().position(), Vector3{0, 2.55f, 0}));
  auto* tips = gm.tutorialCanvasGroup->GetComponent<TutorialManager>();
  ASSERT_NE(tips, nullptr);
  ASSERT_NE(tips->tutorialBulletAnimator, nullptr);
  EXPECT_TRUE(tips->tutorialBulletAnimator->gameObject().activeSelf());
  EXPECT_FALSE(tips->tutorialTargetText->activeSelf());
  const Image& hand = *BallController::instance->tutorialHand_2;
  EXPECT_EQ(hand.color.a, 1.0f);
  EXPECT_EQ(hand.sprite, Sprite::Get("hand_tap"));  // the first of the hand's pictures
  EXPECT_TRUE(Live("Tutorial.Shoot"));
  EXPECT_EQ(State()["state"], "Tutorial");
  EXPECT_EQ(State()["tutorialShown"], 0);

  // One basket ends it: the ball drops into the net from above.
  scene->Frames(30);
  BallController::instance->transform().SetPosition({0, 5.5f, 0});
  BallController::instance->ballRB->SetVelocity({0, -3});
  ASSERT_TRUE(RunUntil(States::Game, 3 * 60));
  EXPECT_EQ(UserSaveData::userSaveData->tutorialShown(), 1);
  EXPECT_EQ(State()["tutorialShown"], 1);
  EXPECT_FALSE(tips->tutorialBulletAnimator->gameObject().activeSelf());  // the tip went back to its first state
  EXPECT_EQ(BallController::instance->tutorialHand->sprite, Sprite::Get("hand_point"));  // the next picture
  EXPECT_TRUE(Live("Game.Shoot"));

  // After that game, the mode button leads straight to a game.
  LoseBall();
  scene->Frames(3 * 60);  // the count and the buttons' entry
  Press("Restart.Home");
  ASSERT_TRUE(RunUntil(States::Main, 2 * 60));
  scene->Frames(30);
  Press("Main.Play");
  scene->Frames(20);
  Press("Main.BlastMode");
  scene->Frames(kTransitionFrames);
  EXPECT_EQ(GameState::curGameState, States::Game);
}

TEST_F(MenusSceneTest, TheRestartScreenCountsTheGamesCoinsIntoTheBarThenBringsItsButtonsIn) {
  Coins::instance->AddReward(4);  // a balance from earlier games, already in the bar
  Coins::instance->ResetUnusedSessionsCoins();
  UserSaveData::userSaveData->SetCurrentRewardProgress(4);
  Goto(States::Game);
  Collect(7);
  LoseBall();
  GameManager& gm = *GameManager::instance;
  // The bar starts from the balance before this game's coins, the buttons wait at scale 0.
  ASSERT_EQ(GameReward::instance->rewardSlider, gm.restartSlider);
  EXPECT_EQ(gm.restartSlider->value(), 4.0f);
  EXPECT_EQ(gm.restartProgressTxt->text, "4");
  for (RectTransform* t : gm.restartBtnTransforms) EXPECT_EQ(t->transform().localScale.x, 0.0f);

  // One unit per 0.075 s at most (5 frames at 60 per second), never two in a frame.
  float last = gm.restartSlider->value();
  int frames = 0, lastStep = -100;
  while (GameReward::instance->IsCounting() && frames < 5 * 60) {
    scene->Frame();
    ++frames;
    const float now = gm.restartSlider->value();
    if (now != last) {
      EXPECT_EQ(now, last + 1) << "frame " << frames;
      EXPECT_GE(frames - lastStep, 5) << "frame " << frames;
      lastStep = frames;
      for (RectTransform* t : gm.restartBtnTransforms) EXPECT_EQ(t->transform().localScale.x, 0.0f);
    }
    last = now;
  }
  EXPECT_EQ(gm.restartSlider->value(), 11.0f);
  EXPECT_EQ(gm.restartProgressTxt->text, "11");
  EXPECT_EQ(Coins::instance->sessionsCoins, 0);  // absorbed
  EXPECT_FALSE(GameReward::instance->getReward);
  EXPECT_EQ(State()["reward"], (nlohmann::json{{"value", 11}, {"max", Tuning::kSkinPrice}, {"getReward", false}}));

  // The buttons pop in one after another, and work.
  scene->Frames(60);
  for (RectTransform* t : gm.restartBtnTransforms) EXPECT_NEAR(t->transform().localScale.x, 1.0f, 1e-4);
  Press("Restart.Restart");
  scene->Frames(kTransitionFrames);
  EXPECT_EQ(GameState::curGameState, States::Game);
}

TEST_F(MenusSceneTest, AFullBarLeadsToTheSkinScreenWhereABoughtSkinDressesTheNextBall) {
  UserSaveData::userSaveData->SetTutorialShown(1);
  Goto(States::Game);
  Collect(Tuning::kSkinPrice);
  LoseBall();
  ASSERT_TRUE(RunUntil(States::SelectSkin, 6 * 60));
  scene->Frames(kTransitionFrames);
  GameManager& gm = *GameManager::instance;
  // A skin is owed: the full bar, the play and home buttons hidden until one is bought.
  EXPECT_TRUE(GameReward::instance->getReward);
  EXPECT_EQ(gm.selectSkinSlider->value(), static_cast<float>(Tuning::kSkinPrice));
  for (RectTransform* t : gm.selectSkinBtnTransforms) EXPECT_EQ(t->transform().localScale.x, 0.0f);
  EXPECT_FALSE(Live("Skins.Play"));
  const Text& hint = *gm.selectSkinGroup->transform().Find("HintSpot/Hint")->gameObject().GetComponent<Text>();
  EXPECT_EQ(hint.text, LocalizationManager::GetTranslation("Skins/Owed")) << "the hint says what to do";
  nlohmann::json st = State();
  EXPECT_EQ(st["state"], "SelectSkin");
  EXPECT_EQ(st["reward"]["getReward"], true);
  EXPECT_EQ(st["skin"], 0);
  EXPECT_EQ(st["skinsUnlocked"], nlohmann::json::array({0}));

  Press("Skins.3");
  EXPECT_EQ(Coins::instance->coinAmount, 0);
  EXPECT_FALSE(GameReward::instance->getReward);
  scene->Frames(90);  // the recount of what is left (nothing), then the buttons come in
  for (RectTransform* t : gm.selectSkinBtnTransforms) EXPECT_NEAR(t->transform().localScale.x, 1.0f, 1e-4);
  EXPECT_EQ(hint.text, LocalizationManager::GetTranslation("Skins/Tip"));
  st = State();
  EXPECT_EQ(st["skin"], 3);
  EXPECT_EQ(st["skinsUnlocked"], nlohmann::json::array({0, 3}));
  EXPECT_EQ(st["reward"]["value"], 0);

  // The next ball wears it: look, speed cap and bounce.
  Press("Skins.Play");
  scene->Frames(kTransitionFrames);
  ASSERT_EQ(GameState::curGameState, States::Game);
  const Tuning::SkinTuning& skin = Tuning::kSkins[3];
  EXPECT_EQ(BallController::instance->ballRenderer->sprite, Sprite::Get(skin.sprite));
  EXPECT_EQ(BallController::instance->maxVelocity, skin.maxVelocity);
  EXPECT_EQ(BallCollision::instance->bounce, AudioClip::Get(skin.bounce));
  EXPECT_EQ(BallCollision::instance->bounceVolume, skin.bounceVolume);
}

TEST_F(MenusSceneTest, ACompletedChallengeIsCelebratedOnTheRestartScreenAndPaysIntoTheBar) {
  ChallengesManager& challenges = *ChallengesManager::instance;
  // A fresh profile's first challenge, shown on the banner at the game's start.
  EXPECT_EQ(State()["challenge"], (nlohmann::json{{"type", "Buckets"}, {"goal", 5}, {"progress", 0}}));
  Goto(States::Game);
  scene->Frames(20);  // 0.35 s after the game's start
  EXPECT_TRUE(challenges.bannerAnim->IsPlaying("ChallengeBannerIn"));
  EXPECT_TRUE(challenges.challengeTxt->gameObject().activeInHierarchy());
  EXPECT_EQ(challenges.challengeTxt->text, "Make 5 baskets");
  for (int i = 0; i < 5; ++i) challenges.AddProgress();
  LoseBall();
  EXPECT_TRUE(challenges.IsCelebrating());
  scene->Frames(FramesFor(0.55 + 0.75) + 1);
  EXPECT_TRUE(challenges.check->activeInHierarchy());
  EXPECT_FALSE(challenges.completeProgressTxt->gameObject().activeSelf());
  EXPECT_EQ(challenges.completeChallengeTxt->text, "Make 5 baskets");
  // The reward joins the coins that the bar counts, and the next challenge is never the first.
  EXPECT_EQ(Coins::instance->coinAmount, Tuning::kChallengeReward);
  for (int i = 0; i < 4 * 60 && (challenges.IsCelebrating() || GameReward::instance->IsCounting()); ++i) scene->Frame();
  EXPECT_EQ(GameManager::instance->restartSlider->value(), static_cast<float>(Tuning::kChallengeReward));
  EXPECT_NE(challenges.curChallengeIndex, 0);
  const nlohmann::json c = State()["challenge"];
  EXPECT_EQ(c["progress"], 0);
  EXPECT_EQ(c["goal"], challenges.challengeGoal);
}

TEST_F(MenusSceneTest, AGameLostCloseToTheBestIsOfferedOneSecondChance) {
  UserSaveData::userSaveData->SetHighScore(12);
  Score::instance->OnSaveDataChanged();
  Goto(States::Game);
  for (int i = 0; i < 11; ++i) Score::instance->AddScore(1);
  scene->Frames(30);
  Ammo::instance->ammoCount = 1;
  Press("Game.Shoot");
  for (int i = 0; i < 10 * 60 && !SecondChance::instance->isOpen(); ++i) scene->Frame();
  ASSERT_TRUE(SecondChance::instance->isOpen());
  // The game holds under the prompt: only the prompt takes presses.
  EXPECT_FALSE(BallCollision::instance->gameOver);
  EXPECT_FALSE(Live("Game.Shoot"));
  EXPECT_TRUE(Live("SecondChance.Decline"));
  Press("SecondChance.Continue");
  EXPECT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize);
  EXPECT_EQ(Score::instance->CurrentScore(), 11);
  EXPECT_TRUE(Live("Game.Shoot"));

  // Once per game: the next landing with an empty clip ends it.
  Ammo::instance->ammoCount = 1;
  Press("Game.Shoot");
  ASSERT_TRUE(RunUntil(States::Restart, 10 * 60));
  EXPECT_FALSE(SecondChance::instance->isOpen());
}

}  // namespace
