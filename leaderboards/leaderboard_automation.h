// The leaderboards' part of the automation state line:
//   displayName, backend {customId, playerId, authorised},
//   loading {login, name, board} ("Loading" / "Failed" / "Loaded"; null without the screen),
//   leaderboard {selected, rows: [{rank, name, score, highlight}]} (the rows shown, top first).
#pragma once

#include <nlohmann/json.hpp>

// Adds the fields above to the state object.
void WriteLeaderboardState(nlohmann::json& state);
