/*
 * Converts states to names and back through one table indexed by enum value, so its order must
 * match States.
 */
#include "flow/game_state.h"

#include <cstring>
#include <iterator>

namespace {
const char* const kNames[] = {"SplashScreen", "Main",    "Game",        "Settings",          "SelectSkin",
                              "Restart",      "Tutorial", "Languages",  "LeaderboardName",   "Leaderboard",
                              "LeaderboardLoading", "LeaderboardSelect"};
}

const char* GameState::Name(States s) {
  int i = static_cast<int>(s);
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : "Unknown";
}

// Matches exactly, case included; on a miss out keeps its old value. name must not be null.
bool GameState::FromName(const char* name, States& out) {
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (std::strcmp(kNames[i], name) == 0) {
      out = static_cast<States>(i);
      return true;
    }
  return false;
}
