/*
 * Writes a snapshot of the leaderboard session, the three screens' statuses and the visible rows
 * into a JSON state object. It only reads: the manager supplies ids, selection and shownRows, and
 * each screen singleton supplies its status. Missing objects yield defaults, so the keys are the
 * same at any moment.
 */
#include "leaderboards/leaderboard_automation.h"

#include "leaderboards/backend_manager.h"
#include "leaderboards/leaderboard_canvas.h"
#include "leaderboards/leaderboard_loading_screen.h"
#include "leaderboards/leaderboard_name_generation.h"

namespace {

template <class Screen>
nlohmann::json StatusOf() {
  // Becomes JSON null, which tells an absent screen apart from one that is still Loading.
  if (!Screen::instanceExists()) return nullptr;
  return LoadingStatusName(Screen::instance->loadingStatus());
}

}  // namespace

void WriteLeaderboardState(nlohmann::json& state) {
  const BackendManager* bm = BackendManager::instanceExists() ? BackendManager::instance : nullptr;
  state["displayName"] = bm ? bm->DisplayName : std::string();
  state["backend"] = {{"customId", bm ? bm->customBackendID : std::string()},
                      {"playerId", bm ? bm->backendPlayerID : std::string()},
                      {"authorised", bm && bm->authorised()}};
  state["loading"] = {{"login", StatusOf<LeaderboardLoadingScreen>()},
                      {"name", StatusOf<LeaderboardNameGeneration>()},
                      {"board", StatusOf<LeaderboardCanvas>()}};
  // Created as an array so that an empty table is written as [] and not as null.
  nlohmann::json rows = nlohmann::json::array();
  if (bm)
    for (const BackendManager::ShownRow& row : bm->shownRows())
      rows.push_back({{"rank", row.entry.position + 1},
                      {"name", row.entry.displayName},
                      {"score", row.entry.statValue},
                      {"highlight", row.highlight}});
  // Without a manager the blast board is reported as selected.
  state["leaderboard"] = {
      {"selected", LeaderboardTypeName(bm ? bm->selectedLeaderboard : LeaderboardType::BlastModeLeaderboard)},
      {"rows", rows}};
}
