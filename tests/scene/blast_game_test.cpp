// Blast games in the real scene, headless (physics, input and null audio, no renderer): bot-played
// games end on the floor once nothing is left to shoot, in clip mode and in timer mode, and lead
// to the restart screen showing the final and the best score; a ball dropped into the net from
// above scores and sends the net elsewhere, one coming up through it does not; and a seeded bot
// game is the same game every time.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "blast/ammo.h"
#include "blast/autoplay_bot.h"
#include "blast/ball_collision.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/timer.h"
#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "language/shadow_text.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/ui/graphic.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "scene/tuning.h"
#include "tests/support/game_scene_harness.h"

namespace {

using States = GameState::States;

// Past the splash, a little later than the other scene tests: the recorded game below hashes
// the frame count, these frames included.
constexpr int kStartFrames = 120;
constexpr int kMaxGameFrames = 60 * 600;

class BlastGameTest : public GameSceneHarness {
 protected:
  BlastGameTest() : GameSceneHarness(1) {}
  void SetUp() override {
    GameSceneHarness::SetUp();
    Start();
    scene->Frames(kStartFrames);
  }

  AutoplayBot& StartBot() {
    AutoplayBot& bot = scene->CreateGameObject("Bot").AddComponent<AutoplayBot>();
    bot.active = true;
    return bot;
  }
  // Frames until the game's end has begun; false when it never came.
  bool PlayToTheEnd() {
    for (int i = 0; i < kMaxGameFrames; ++i) {
      if (BallCollision::instance->gameOver) return true;
      scene->Frame();
    }
    return false;
  }
  // The net placed by NetSpawner, once it is back in full.
  void WaitForTheNet() { scene->Frames(40); }
};

struct EndCase {
  const char* name;
  bool timerMode;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class BlastGameEndTest : public BlastGameTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(BlastGameEndTest, ABotGameEndsOnTheFloorWithNothingLeftAndShowsTheScores) {
  const EndCase& c = GetParam();
  Settings::instance->timerModeOn = c.timerMode;
  Goto(States::Game);
  EXPECT_EQ(GameManager::instance->timer->activeSelf(), c.timerMode);
  EXPECT_EQ(GameManager::instance->ammoSlots->activeSelf(), !c.timerMode);
  StartBot();
  ASSERT_TRUE(PlayToTheEnd()) << "the game did not end in " << kMaxGameFrames / 60 << " s";

  // It ended on a floor contact with nothing left to shoot.
  if (c.timerMode) {
    EXPECT_TRUE(Timer::instance->overtime);
    EXPECT_LE(Timer::instance->BarValue(), 0);
    EXPECT_FALSE(BallController::instance->canShoot);
  } else {
    EXPECT_TRUE(Ammo::instance->overtime);
    EXPECT_EQ(Ammo::instance->ammoCount, 0);
  }
  const Rigidbody2D& ball = *BallController::instance->ballRB;
  EXPECT_LT(ball.position().y, -Tuning::kCameraSize + 2 * Tuning::kBallRadius) << "the ball is down on the floor";
  EXPECT_TRUE(log.Contains("CheckHighscore"));

  const int score = Score::instance->CurrentScore();
  const int baskets = BallCollision::instance->stats.baskets;
  EXPECT_EQ(score, baskets + BallCollision::instance->stats.perfectBaskets);  // 1 a basket, 2 a perfect one
  EXPECT_GE(Score::instance->highscore, score);

  // One second later the profile check, then the restart screen with the final and best score.
  scene->Frames(60 + kTransitionFrames + 5);
  ASSERT_EQ(GameState::curGameState, States::Restart);
  EXPECT_EQ(Score::instance->restartScoreTxt->text(), Score::FormatD2(score));
  EXPECT_EQ(Score::instance->restartScoreTxt->textShadow->text, Score::FormatD2(score));
  EXPECT_EQ(Score::instance->highscoreTxt->text(),
            LocalizationManager::ApplyParameters(LocalizationManager::GetTranslation("Score/Best", "en"),
                                                 {{"SCORE", Score::FormatD2(Score::instance->highscore)}}));
  EXPECT_EQ(UserSaveData::userSaveData->gamesCount(), 1);
  EXPECT_EQ(UserSaveData::userSaveData->highScore(), Score::instance->highscore);
}

INSTANTIATE_TEST_SUITE_P(Modes, BlastGameEndTest, ::testing::Values(EndCase{"Clip", false}, EndCase{"Timer", true}),
                         [](const ::testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

TEST_F(BlastGameTest, ABallDroppedIntoTheNetScoresAndTheNetMovesOn) {
  Goto(States::Game);
  WaitForTheNet();
  NetSpawner& nets = *NetSpawner::instance;
  const Vector3 net = nets.NetPosition();
  ASSERT_FALSE(nets.powerUpActive);
  Rigidbody2D& ball = *BallController::instance->ballRB;
  BallController::instance->canMove = false;  // the barrel stays where it is

  // From below, straight up through the mouth and back down: no basket, the reach was left.
  Transform& at = BallController::instance->transform();
  at.SetPosition({net.x, net.y - 2.5f, 0});
  ball.SetVelocity({0, 9});
  scene->Frames(20);
  EXPECT_EQ(Score::instance->CurrentScore(), 0) << "a ball on its way up scores nothing";

  // From above, falling through the middle: a clean basket is worth two.
  at.SetPosition({net.x, net.y + 2.6f, 0});
  scene->Frame();                   // out of the net's reach: nothing armed
  BallCollision::isPerfect = true;  // as the last shot left it
  ball.SetVelocity({0, -4});
  for (int i = 0; i < 60 && Score::instance->CurrentScore() == 0; ++i) scene->Frame();
  EXPECT_EQ(Score::instance->CurrentScore(), 2);
  EXPECT_EQ(BallCollision::instance->stats.perfectBaskets, 1);
  EXPECT_EQ(Ammo::instance->ammoCount, Ammo::instance->maxAmmo);

  // The net leaves after 0.575 s, stays away 1 s after a perfect basket, then stands elsewhere.
  scene->Frames(36 + 60 + 30);
  const Vector3 moved = nets.NetPosition();
  EXPECT_GT((Vector2(moved.x, moved.y) - Vector2(net.x, net.y)).magnitude(), 0.01f);
  EXPECT_GE(moved.y, NetSpawner::kBottomLimit);
  EXPECT_LE(moved.y, nets.yBounds);
  EXPECT_LE(std::abs(moved.x), nets.xBounds);

  nlohmann::json state;
  hooks.writeState(state);
  EXPECT_EQ(state["score"], 2);
  EXPECT_FLOAT_EQ(state["net"]["x"].get<float>(), moved.x);
  EXPECT_EQ(state["net"]["powerUp"], false);
  EXPECT_EQ(state["combo"], 1);
}

TEST_F(BlastGameTest, ABallLyingOnTheFloorWhenTheTimeRunsOutEndsTheGame) {
  // It would never land again: lying still for half a second counts as the landing.
  Settings::instance->timerModeOn = true;
  Goto(States::Game);
  BallController::instance->CheckShot();  // the first shot starts the clock
  scene->Frames(240);                     // down and at rest again
  ASSERT_LT(BallController::instance->ballRB->velocity().magnitude(), BallCollision::kRestSpeed);
  Timer::instance->lerpTimer = 0.999f;  // the time runs out in the next frames
  scene->Frames(3);
  ASSERT_TRUE(Timer::instance->overtime);
  EXPECT_FALSE(BallCollision::instance->gameOver);
  scene->Frames(static_cast<int>(BallCollision::kRestSeconds * 60) + 1);
  EXPECT_TRUE(BallCollision::instance->gameOver);
  scene->Frames(60 + kTransitionFrames + 5);
  EXPECT_EQ(GameState::curGameState, States::Restart);
}

TEST_F(BlastGameTest, TheHardNetIsTheSmallerOne) {
  // Hard mode plays with the smaller net: its rim ends stand closer together.
  EXPECT_LT(Tuning::kHardNet.rimHalfWidth, Tuning::kEasyNet.rimHalfWidth);
  Settings::instance->hardModeOn = true;
  NetSpawner::instance->InitialiseBounds();
  Goto(States::Game);
  WaitForTheNet();
  EXPECT_TRUE(GameManager::instance->net->activeInHierarchy());
  EXPECT_FALSE(GameManager::instance->easyNet->activeInHierarchy());
  const AutoplayBot::Field f = StartBot().ReadField();
  ASSERT_TRUE(f.netThere);
  EXPECT_NEAR(f.rimHalf, Tuning::kHardNet.rimHalfWidth, 1e-3);
  EXPECT_NEAR(f.rimY - NetSpawner::instance->NetPosition().y, Tuning::kRimHeight, 1e-3);
}

// FNV-1a over the exact bits of what a game leaves behind.
struct Hash {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  void Add(int v) { Add(&v, sizeof v); }
  void Add(float v) { Add(&v, sizeof v); }
};

// What a finished game leaves behind, hashed.
std::uint64_t FinalStateHash(int& score) {
  Hash hash;
  BallCollision& contacts = *BallCollision::instance;
  hash.Add(static_cast<int>(Time::frameCount));
  hash.Add(score = Score::instance->CurrentScore());
  hash.Add(contacts.stats.baskets);
  hash.Add(contacts.stats.perfectBaskets);
  hash.Add(contacts.stats.pickups);
  hash.Add(AutoplayBot::instance->shotsFired);
  hash.Add(Coins::instance->coinAmount);
  const Vector2 ball = BallController::instance->ballRB->position();
  hash.Add(ball.x);
  hash.Add(ball.y);
  const Vector3 net = NetSpawner::instance->NetPosition();
  hash.Add(net.x);
  hash.Add(net.y);
  return hash.h;
}

// In timer mode the home button stays on after the game's end: pressed in the second before the
// end's own change of screen, it wins, and the player lands on a live main menu.
TEST_F(BlastGameTest, HomeJustAfterATimedGameEndsLeadsToALiveMainMenu) {
  Settings::instance->timerModeOn = true;
  Goto(States::Game);
  AutoplayBot& bot = StartBot();
  ASSERT_TRUE(PlayToTheEnd());
  bot.active = false;
  scene->Frames(30);
  Press("Game.Home");
  ASSERT_TRUE(RunUntil(States::Main, 5 * 60));
  EXPECT_TRUE(WaitLive("Main.Play")) << "the main menu takes presses";
  scene->Frames(3 * 60);
  EXPECT_EQ(GameState::curGameState, States::Main) << "the end's own change of screen did not follow";
  EXPECT_TRUE(Live("Main.Play"));
}

// A basket's refill in the middle of a shot's pop (which fades the spent shell for a moment)
// leaves the whole clip at full alpha.
TEST_F(BlastGameTest, ARefillDuringAShotsPopLeavesEveryShellOpaque) {
  Goto(States::Game);
  BallController::instance->CheckShot();
  scene->Frames(5);  // the spent shell is half faded
  Ammo& ammo = *Ammo::instance;
  ASSERT_LT(ammo.ammoSlots.back()->color.a, 0.9f);
  ammo.ResetAmmo();
  scene->Frames(30);
  for (const Image* shell : ammo.ammoSlots) EXPECT_EQ(shell->color.a, 1);
}

// The tutorial shows the easy net in either difficulty; the bot aims at the net that is there.
TEST_F(BlastGameTest, TheBotFinishesTheTutorialInHardMode) {
  Settings::instance->hardModeOn = true;
  Goto(States::Tutorial);
  StartBot();
  for (int i = 0; i < 60 * 60 && UserSaveData::userSaveData->tutorialShown() == 0; ++i) scene->Frame();
  EXPECT_EQ(UserSaveData::userSaveData->tutorialShown(), 1) << "the tutorial basket within a minute";
}

TEST_F(BlastGameTest, ASeededBotGameIsTheSameGameEveryTime) {
  Goto(States::Game);
  StartBot();
  ASSERT_TRUE(PlayToTheEnd());
  int score = 0;
  const std::uint64_t hash = FinalStateHash(score);
  // The recorded value of this seeded game (seed 1, the bot from the first frame of the game).
  // It changes whenever the simulation changes (physics, tuning, the bot, the order of random
  // draws): update it deliberately, with the reason in the commit.
  constexpr std::uint64_t kRecorded = 16814373267551362134ull;
  EXPECT_EQ(hash, kRecorded) << "score " << score << ", frame " << Time::frameCount;
}

}  // namespace
