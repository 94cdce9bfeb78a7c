#include "scene/autoplay_session.h"

#include <cstdio>

#include "blast/autoplay_bot.h"
#include "blast/ball_collision.h"
#include "blast/ball_controller.h"
#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "progression/score.h"

using States = GameState::States;

bool AutoplaySession::SetBot(Scene& scene, bool on) {
  if (!BallController::instance) return false;
  if (!AutoplayBot::instance) scene.CreateGameObject("AutoplayBot").AddComponent<AutoplayBot>();
  AutoplayBot::instance->active = on;
  return true;
}

bool AutoplaySession::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const long limit = static_cast<long>(maxSeconds * 60);
  for (long i = 0; i < limit; ++i) {
    if (done()) return true;
    frame_();
  }
  return done();
}

bool AutoplaySession::PlayGame(Scene& scene, AutoplayGame& out, std::string& why, double maxSeconds) {
  GameManager* gm = GameManager::instance;
  if (!gm || !SetBot(scene, true)) {
    why = "the scene has no game to play";
    return false;
  }
  // Wait for a live screen to leave from (the splash, or the previous game's way to Restart).
  auto settled = [] {
    States s = GameState::curGameState;
    return (s == States::Main || s == States::Restart || s == States::SelectSkin) && GameManager::instance &&
           !GameManager::instance->waitingForVelmora;
  };
  if (!RunUntil(settled, 30)) {
    why = std::string("the game did not come to rest (state ") + GameState::Name(GameState::curGameState) + ")";
    return false;
  }
  RunUntil([] { return false; }, 0.5);  // the screen's own entry motion
  if (!gm->GotoForAutomation("Game", why)) return false;
  if (!RunUntil([] { return GameState::curGameState == States::Game; }, 5)) {
    why = "the game screen did not open";
    return false;
  }
  const double start = Time::time;
  const int shotsBefore = AutoplayBot::instance->shotsFired;
  BallCollision* bc = BallCollision::instance;
  bool ended = RunUntil([bc] { return bc && bc->gameOver; }, maxSeconds);
  const double length = Time::time - start;
  if (!ended) {
    why = "the game did not end within " + std::to_string(static_cast<int>(maxSeconds)) + " s";
    return false;
  }
  out.score = Score::instance ? Score::instance->CurrentScore() : 0;
  out.baskets = bc->stats.baskets;
  out.perfectBaskets = bc->stats.perfectBaskets;
  out.pickups = bc->stats.pickups;
  out.shots = AutoplayBot::instance->shotsFired - shotsBefore;
  out.seconds = length;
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
