// What the continue buttons of the loading and name screens share: the state a continue leads
// to, read from the backend session.
#pragma once

#include "flow/game_state.h"

namespace LeaderboardContinue {
// The login was started from the leaderboard button (BackendManager::requestLoadLeaderboard).
bool ForLeaderboards();
// Main after a leaderboard login, else BackendManager's finish state (Main without a manager).
GameState::States Target();
// Starts GameManager's plain transition to Target().
void Go();
}  // namespace LeaderboardContinue
