#include "scene/autoplay_session.h"

#include <cstdio>

#include "blast/autoplay_bot.h"
#include "blast/ball_collision.h"
#include "blast/ball_controller.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/game_reward.h"
#include "progression/score.h"
#include "scene/tuning.h"
#include "target/target_autoplay_bot.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"

using States = GameState::States;

namespace {
constexpr int kStuckFrames = 8 * 60;  // a ball that has not moved for 8 s will not move again
}  // namespace

bool AutoplaySession::ModeFromName(const std::string& name, AutoplayMode& mode) {
  if (name == "blast") {
    mode = AutoplayMode::Blast;
  } else if (name == "target") {
    mode = AutoplayMode::Target;
  } else {
    return false;
  }
  return true;
}

bool AutoplaySession::SetBot(Scene& scene, bool on, InputSystem* input) {
  bool any = false;
  if (BallController::instance) {
    if (!AutoplayBot::instance) scene.CreateGameObject("AutoplayBot").AddComponent<AutoplayBot>();
    AutoplayBot::instance->active = on;
    any = true;
  }
  if (TargetController::instance && (input || TargetAutoplayBot::instance)) {
    if (!TargetAutoplayBot::instance)
      scene.CreateGameObject("TargetAutoplayBot").AddComponentWith<TargetAutoplayBot>([](TargetAutoplayBot& bot) {
        bot.rimHalfWidth = Tuning::kEasyNet.rimHalfWidth;
        bot.hardRimHalfWidth = Tuning::kHardNet.rimHalfWidth;
        bot.rimHeight = Tuning::kRimHeight;
        bot.rimRadius = Tuning::kRimRadius;
        bot.powerUpScale = Tuning::kPowerUpNetScale;
        bot.netRestScale = Tuning::kNetRestScale;
      });
    if (input) TargetAutoplayBot::instance->SetInputSystem(input);
    TargetAutoplayBot::instance->active = on;
    any = true;
  }
  return any;
}

bool AutoplaySession::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const long limit = static_cast<long>(maxSeconds * 60);
  for (long i = 0; i < limit; ++i) {
    if (done()) return true;
    frame_();
  }
  return done();
}

bool AutoplaySession::Settle(double maxSeconds) {
  // The restart screen is at rest once the reward bar has counted the game's coins: a full bar
  // still leads on to the skin screen, which would cut a game started before it short.
  auto atRest = [] {
    States s = GameState::curGameState;
    if (!(s == States::Main || s == States::Restart || s == States::SelectSkin) || !GameManager::instance ||
        GameManager::instance->waitingForVelmora)
      return false;
    const GameReward* bar = GameReward::instance;
    return !bar || (!bar->IsCounting() && !(s == States::Restart && bar->getReward));
  };
  int restFrames = 0;
  auto settled = [&] {
    restFrames = atRest() ? restFrames + 1 : 0;
    return restFrames >= 30;  // half a second at rest: the screen's own entry motion is over too
  };
  return RunUntil(settled, maxSeconds);
}

bool AutoplaySession::PlayGame(Scene& scene, AutoplayGame& out, std::string& why, double maxSeconds) {
  GameManager* gm = GameManager::instance;
  const bool target = mode_ == AutoplayMode::Target;
  if (!gm || !SetBot(scene, true, input_) || (target ? !TargetAutoplayBot::instance : !AutoplayBot::instance)) {
    why = target ? "the scene has no Target game to play (or no input system for the bot's finger)"
                 : "the scene has no game to play";
    return false;
  }
  // Wait for a live screen to leave from (the splash, or the previous game's way to Restart).
  if (!Settle(30)) {
    why = std::string("the game did not come to rest (state ") + GameState::Name(GameState::curGameState) + ")";
    return false;
  }
  // The mode as its button in the mode chooser sets it.
  GameMode::curGameMode = target ? GameMode::Modes::TargetMode : GameMode::Modes::BulletMode;
  if (!gm->GotoForAutomation("Game", why)) return false;
  if (!RunUntil([] { return GameState::curGameState == States::Game; }, 5)) {
    why = "the game screen did not open";
    return false;
  }
  const double start = Time::time;
  const std::string limit = "the game did not end within " + std::to_string(static_cast<int>(maxSeconds)) + " s";
  if (target) {
    TargetAutoplayBot& bot = *TargetAutoplayBot::instance;
    bot.ResetStats();
    TargetModeBallCollision* ball = TargetModeBallCollision::instance;
    // A ball that has come to rest where the sight cannot reach it (wedged between a rim and a
    // wall with the clip empty) never lands: the bot leaves such a game by the home button.
    Vector2 last;
    int still = 0;
    auto over = [&] {
      if (!ball || ball->gameOver) return true;
      const Vector2 p = ball->ballRB->position();
      still = ball->ballRB->simulated() && (p - last).sqrMagnitude() < 1e-8f ? still + 1 : 0;
      last = p;
      return still >= kStuckFrames;
    };
    if (!RunUntil(over, maxSeconds)) {
      why = limit;
      return false;
    }
    if (ball && !ball->gameOver) {
      Log::Warning(Str("autoplay: the ball lies still at (", last.x, ", ", last.y,
                       ") out of the sight's reach; leaving the game by the home button"));
      gm->DisableCurStateInteraction();
      gm->StartSequence(gm->GameStateTransitionVelmoraCheck(States::Main));
    }
    out.baskets = bot.stats.baskets;
    out.perfectBaskets = bot.stats.perfectBaskets;
    out.pickups = bot.stats.pickups;
    out.shots = bot.stats.kicks;
  } else {
    const int shotsBefore = AutoplayBot::instance->shotsFired;
    BallCollision* bc = BallCollision::instance;
    if (!RunUntil([bc] { return bc && bc->gameOver; }, maxSeconds)) {
      why = limit;
      return false;
    }
    out.baskets = bc->stats.baskets;
    out.perfectBaskets = bc->stats.perfectBaskets;
    out.pickups = bc->stats.pickups;
    out.shots = AutoplayBot::instance->shotsFired - shotsBefore;
  }
  out.score = Score::instance ? Score::instance->CurrentScore() : 0;
  out.seconds = Time::time - start;
  // Let the flow carry on to the restart screen before the next game starts.
  RunUntil([] { return GameState::curGameState != States::Game; }, 10);
  return true;
}

std::string AutoplaySession::Line(int index, const AutoplayGame& g) {
  char line[200];
  std::snprintf(line, sizeof line, "game %d: score %d baskets %d perfect %d shots %d pickups %d length %.1fs", index,
                g.score, g.baskets, g.perfectBaskets, g.shots, g.pickups, g.seconds);
  return line;
}

std::string AutoplaySession::Summary(const std::vector<AutoplayGame>& games) {
  double score = 0, baskets = 0, perfect = 0, shots = 0, pickups = 0, seconds = 0;
  for (const auto& g : games) {
    score += g.score;
    baskets += g.baskets;
    perfect += g.perfectBaskets;
    shots += g.shots;
    pickups += g.pickups;
    seconds += g.seconds;
  }
  const double n = games.empty() ? 1 : static_cast<double>(games.size());
  char line[256];
  std::snprintf(line, sizeof line,
                "summary: games %zu mean score %.2f baskets/game %.2f perfect share %.2f shots/game %.1f "
                "pickups/game %.2f mean length %.1fs",
                games.size(), score / n, baskets / n, baskets > 0 ? perfect / baskets : 0.0, shots / n, pickups / n,
                seconds / n);
  return line;
}
