/*
 * Decides where a continue button leads and starts that transition; without a GameManager the
 * press does nothing.
 */
#include "leaderboards/leaderboard_continue.h"

#include "flow/game_manager.h"
#include "leaderboards/backend_manager.h"

namespace LeaderboardContinue {

bool ForLeaderboards() { return BackendManager::instanceExists() && BackendManager::instance->requestLoadLeaderboard; }

GameState::States Target() {
  // The missing-manager test comes first because FinishState below needs the instance.
  if (!BackendManager::instanceExists() || ForLeaderboards()) return GameState::States::Main;
  return BackendManager::instance->FinishState();
}

void Go() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->StartSequence(gm->GameStateTransition(Target()));
}

}  // namespace LeaderboardContinue
