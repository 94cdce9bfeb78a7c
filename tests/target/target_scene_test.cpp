// Target mode in the real scene, headless (physics, scripted input, null audio): a game from
// the first touch, which lets the ball fall, through kicks that carry it up and a clip that
// runs empty, to the landing that ends the game and the restart screen; baskets from above,
// also in overtime; the Target tutorial from its layout to its first basket; and the autoplay
// bot playing a whole game through its own finger.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "scene/autoplay_session.h"
#include "scene/tuning.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"
#include "tests/support/game_scene_harness.h"

namespace {

using States = GameState::States;

constexpr int kNetInFrames = 60;  // the net's first entry: 0.3 s away, 0.32 s popping in

class TargetSceneTest : public GameSceneHarness {
 protected:
  TargetSceneTest() : GameSceneHarness(11) {}
  void SetUp() override {
    GameSceneHarness::SetUp();
    Start();
    PastSplash();
    GameMode::curGameMode = GameMode::Modes::TargetMode;  // as the mode chooser's Target card sets it
  }

  TargetController& Sight() { return *TargetController::instance; }
  TargetModeBallCollision& Ball() { return *TargetModeBallCollision::instance; }
  Rigidbody2D& Body() { return *Ball().ballRB; }
  Vector3 SightPos() { return Sight().targetTransform->position(); }
  Vector3 BallPos() { return Ball().transform().position(); }
  // The ball, come to rest a little above the net's mouth, about to drop in.
  void DropIntoNet() {
    const Vector3 net = NetSpawner::instance->NetPosition();
    Ball().transform().SetPosition({net.x, net.y + 2, 0});
    Body().SetVelocity({0, -2});
    // Out of the way: no kick on the way down.
    Sight().targetTransform->SetPosition({net.x > 0 ? -4.5f : 4.5f, -6, 0});
  }
};

TEST_F(TargetSceneTest, TheFirstTouchLetsTheBallFallAndKicksCarryItUpUntilTheClipRunsOut) {
  Goto(States::Game);
  GameManager& gm = *GameManager::instance;
  ASSERT_TRUE(gm.target->activeInHierarchy());
  EXPECT_TRUE(Sight().canMove);
  EXPECT_TRUE(Sight().canShoot);
  EXPECT_TRUE(ApproxEqual(SightPos(), Vector3{Tuning::kTargetStartPos.x, Tuning::kTargetStartPos.y, 0}));
  EXPECT_FALSE(gm.topBorder->activeSelf());
  EXPECT_FALSE(gm.shootBtn->activeSelf());
  EXPECT_TRUE(gm.targetModeShadow->activeSelf());
  EXPECT_EQ(Sight().tutorialHand->color.a, 1.0f);  // the drag hint waits for the finger
  EXPECT_TRUE(Sight().tutorialHand->enabled());
  EXPECT_FALSE(BallController::instance->tutorialHand->enabled());  // Blast's tap hint is not drawn

  // The ball hangs above the screen, out of the simulation, however long the player waits.
  const Vector3 start{Sight().ballStartPos.x, Sight().ballStartPos.y, 0};
  EXPECT_GT(start.y, 10);
  scene->Frames(120);
  EXPECT_TRUE(ApproxEqual(BallPos(), start));
  EXPECT_FALSE(Body().simulated());
  EXPECT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize);

  // The finger goes down and stays still: the ball falls straight onto the sight below it.
  script.FingerDown({540, 500});
  scene->Frame();
  EXPECT_TRUE(Body().simulated());
  EXPECT_TRUE(Sight().hasTouched);
  EXPECT_TRUE(ApproxEqual(SightPos(), Vector3{Tuning::kTargetStartPos.x, Tuning::kTargetStartPos.y, 0}));

  // Every kick takes a bullet and sends the ball up again; the top closes behind it.
  int kicks = 0;
  float highestAfterKick = -100;
  bool rose = false;
  for (int frame = 0; frame < 60 * 60 && Ammo::instance->ammoCount > 0; ++frame) {
    const int before = Ammo::instance->ammoCount;
    scene->Frame();
    if (Ammo::instance->ammoCount < before) ++kicks;
    if (kicks > 0) {
      highestAfterKick = std::max(highestAfterKick, BallPos().y);
      rose = rose || Body().velocity().y > 5;
    }
  }
  ASSERT_EQ(Ammo::instance->ammoCount, 0);
  EXPECT_EQ(kicks, Tuning::kClipSize);
  EXPECT_TRUE(rose);
  EXPECT_GT(highestAfterKick, Tuning::kTargetStartPos.y + 4);
  EXPECT_TRUE(gm.topBorder->activeSelf());
  EXPECT_LT(Sight().tutorialHand->color.a, 0.01f);  // the hint faded once the finger came

  // The last bullet switches the sight off at once; the ball comes down for good.
  EXPECT_TRUE(Ammo::instance->overtime);
  EXPECT_FALSE(Sight().canMove);
  EXPECT_FALSE(Sight().canShoot);
  EXPECT_TRUE(Sight().targetAnim->IsPlaying("TargetOut"));
  const int games = UserSaveData::userSaveData->gamesCount();
  ASSERT_TRUE(RunUntil([&] { return Ball().gameOver; }, 10 * 60));
  EXPECT_LT(BallPos().y, -8);  // on the floor
  EXPECT_TRUE(Ball().cheerSource->isPlaying()) << "the whistle, from a source that is on in a Target game";
  script.FingerUp();
  ASSERT_TRUE(RunUntil(States::Restart, 5 * 60));
  EXPECT_EQ(UserSaveData::userSaveData->gamesCount(), games + 1);
  EXPECT_FALSE(gm.target->activeSelf());
  EXPECT_FALSE(gm.targetModeBall->activeSelf());
}

TEST_F(TargetSceneTest, TheSightFollowsTheFingersMovementAtTheScenesSpeed) {
  Goto(States::Game);
  script.FingerDown({540, 300});
  scene->Frame();
  const Vector3 before = SightPos();
  script.FingerMove({120, 96});
  scene->Frame();
  const float k = Tuning::kTargetSpeed * Time::kFixedFrame;
  EXPECT_NEAR(SightPos().x - before.x, 120 * k, 1e-4f);
  EXPECT_NEAR(SightPos().y - before.y, 96 * k, 1e-4f);
  // Far right: held at the screen's edge.
  for (int i = 0; i < 20; ++i) {
    script.FingerMove({300, 0});
    scene->Frame();
  }
  EXPECT_NEAR(SightPos().x, Sight().xBounds, 1e-4f);
}

TEST_F(TargetSceneTest, ABasketFromAboveScoresAndSendsTheNetAway) {
  Goto(States::Game);
  script.FingerDown({540, 300});
  scene->Frames(kNetInFrames);
  const Vector3 net = NetSpawner::instance->NetPosition();
  DropIntoNet();
  ASSERT_TRUE(RunUntil([] { return Score::instance->CurrentScore() > 0; }, 2 * 60));
  EXPECT_EQ(Score::instance->CurrentScore(), 2);  // no rim since the ball came in: perfect
  EXPECT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize);
  // The net leaves and comes back somewhere else.
  ASSERT_TRUE(RunUntil([&] { return !ApproxEqual(NetSpawner::instance->NetPosition(), net); }, 3 * 60));
  EXPECT_FALSE(Ball().gameOver);
}

TEST_F(TargetSceneTest, ABasketInOvertimeGivesTheSightBackInsteadOfEndingTheGame) {
  Goto(States::Game);
  script.FingerDown({540, 300});
  scene->Frames(kNetInFrames);
  for (int i = 0; i < Tuning::kClipSize; ++i) Ammo::instance->UpdateAmmoCount();  // the clip used up
  ASSERT_TRUE(Ammo::instance->overtime);
  ASSERT_FALSE(Sight().canShoot);
  DropIntoNet();
  ASSERT_TRUE(RunUntil([] { return Score::instance->CurrentScore() > 0; }, 2 * 60));
  EXPECT_TRUE(Sight().canMove);
  EXPECT_TRUE(Sight().canShoot);
  EXPECT_TRUE(Sight().targetAnim->IsPlaying("TargetIn"));
  EXPECT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize);
  EXPECT_FALSE(Ammo::instance->overtime);
  scene->Frames(120);
  EXPECT_FALSE(Ball().gameOver);
  EXPECT_EQ(GameState::curGameState, States::Game);
}

TEST_F(TargetSceneTest, TheTutorialLaysOutTheFieldAndEndsAtItsFirstBasket) {
  ASSERT_EQ(UserSaveData::userSaveData->targetModeTutorialShown(), 0);
  Goto(States::Tutorial);
  GameManager& gm = *GameManager::instance;
  EXPECT_TRUE(gm.target->activeSelf());
  EXPECT_TRUE(Sight().canMove);
  EXPECT_TRUE(ApproxEqual(SightPos(), Vector3{Tuning::kTargetStartPos.x, Tuning::kTargetStartPos.y, 0}));
  EXPECT_TRUE(ApproxEqual(BallPos(), Vector3{Sight().ballStartPos.x, Sight().ballStartPos.y, 0}));
  EXPECT_FALSE(Body().simulated());
  EXPECT_FALSE(gm.tutorialRaycaster->enabled());  // the sight reads the finger itself
  EXPECT_FALSE(gm.topBorder->activeSelf());
  EXPECT_FALSE(gm.tutorialShootBtn->activeSelf());
  EXPECT_TRUE(gm.targetModeShadow->activeSelf());
  EXPECT_EQ(Sight().tutorialHand_2->color.a, 1.0f);
  ASSERT_TRUE(gm.easyNet->activeSelf());
  const Vector3 net = gm.easyNet->transform().position();
  EXPECT_TRUE(ApproxEqual(net, Vector3{Tuning::kTargetTutorialNetPos.x, Tuning::kTargetTutorialNetPos.y, 0}));
  for (Collider2D* c : NetSpawner::instance->easyNetColliders) EXPECT_TRUE(c->enabled());
  EXPECT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize);

  // Kicks in the tutorial need a loaded clip but use none.
  script.FingerDown({540, 300});
  ASSERT_TRUE(RunUntil([&] { return Body().velocity().y > 0; }, 4 * 60));
  EXPECT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize);

  DropIntoNet();
  ASSERT_TRUE(RunUntil([&] { return UserSaveData::userSaveData->targetModeTutorialShown() == 1; }, 2 * 60));
  EXPECT_EQ(gm.targetModeTutorialShown, 1);
  EXPECT_FALSE(Sight().canShoot);
  script.FingerUp();
  ASSERT_TRUE(RunUntil(States::Game, 3 * 60));
  // A fresh game: the ball hangs at its start again, the sight is back in its place.
  EXPECT_TRUE(ApproxEqual(BallPos(), Vector3{Sight().ballStartPos.x, Sight().ballStartPos.y, 0}));
  EXPECT_FALSE(Body().simulated());
  EXPECT_FALSE(Sight().hasTouched);
  EXPECT_TRUE(Sight().canShoot);
  EXPECT_EQ(Score::instance->CurrentScore(), 0);
}

// A timed game whose ball lies still on the floor when the clock runs out ends all the same
// (no landing would ever come): the best is settled and the restart screen follows.
TEST_F(TargetSceneTest, ATimedGameWhoseBallLiesStillEndsWhenTheClockRunsOut) {
  Settings::instance->timerModeOn = true;
  Goto(States::Game);
  script.FingerDown({540, 500});
  scene->Frame();
  ASSERT_TRUE(Body().simulated());
  Sight().targetTransform->SetPosition({4.5f, -6, 0});  // out of the ball's way: no kick
  ASSERT_TRUE(RunUntil([&] { return Timer::instance->overtime; }, 60 * 60));
  EXPECT_FALSE(Ball().gameOver);
  ASSERT_TRUE(RunUntil([&] { return Ball().gameOver; }, 2 * 60)) << "the ball at rest ends the game";
  EXPECT_LT(Body().velocity().magnitude(), BallContacts::kRestSpeed);
  EXPECT_TRUE(log.Contains("CheckHighscore"));
  script.FingerUp();
  EXPECT_TRUE(RunUntil(States::Restart, 5 * 60));
}

TEST_F(TargetSceneTest, TheBotPlaysAWholeGameWithItsOwnFinger) {
  AutoplaySession session([this] { scene->Frame(); }, AutoplayMode::Target, input.get());
  AutoplayGame game;
  std::string why;
  ASSERT_TRUE(session.PlayGame(*scene, game, why, 600)) << why;
  EXPECT_GE(game.baskets, 1);
  EXPECT_EQ(game.score, game.baskets + game.perfectBaskets);
  EXPECT_GE(game.shots, Tuning::kClipSize);  // the last clip was used up
  EXPECT_GT(game.seconds, 1);
  EXPECT_EQ(GameMode::curGameMode, GameMode::Modes::TargetMode);
  EXPECT_NE(GameState::curGameState, States::Game);
  nlohmann::json state;
  hooks.writeState(state);
  EXPECT_EQ(state["mode"], "TargetMode");
  EXPECT_TRUE(state.contains("target"));
  EXPECT_TRUE(state.contains("targetBall"));
}

}  // namespace
