// BackendManager: posting high scores, the posting rule and the leaderboard rows.
#include <algorithm>
#include <string>

#include "leaderboards/backend_manager.h"
#include "leaderboards/leaderboard_canvas.h"
#include "leaderboards/leaderboard_position.h"
#include "platform/core/log.h"
#include "platform/services/backend/game_backend_client.h"
#include "platform/ui/graphic.h"
#include "progression/user_save_data.h"

namespace {

// The canvas may be missing from the scene; rows then still load and only the status display is
// skipped.
void SetBoardScreen(LoadingStatus status) {
  if (LeaderboardCanvas::instanceExists()) LeaderboardCanvas::instance->SetLoadingStatus(status);
}

void ShowText(Text* text, bool on) {
  if (text) text->gameObject().SetActive(on);
}

void SetText(Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

void SetColour(Text* text, Color colour) {
  if (text) text->color = colour;
}

}  // namespace

// --- posting ----------------------------------------------------------------------------------

void BackendManager::UpdateHighscoreLeaderboard(int score, LeaderboardType type) {
  Log::Info("UpdateHighscoreLeaderboard Test");
  Log::Info("UpdateHighscoreLeaderboard");
  // A score that arrives before the session is authorised is dropped: nothing here queues or
  // retries it.
  if (!isBackendAuthorised()) {
    Log::Info("!isBackendAuthorised");
    return;
  }
  Log::Info(Str("UpdatePlayerStatistics: ", score));
  UpdatePlayerStatisticsRequest request;
  // The score goes out under the same statistic name that LoadRows reads for this type, so posting
  // and showing stay on one board. It is not compared with an earlier score here.
  request.statistics.push_back({StatisticName(type), score});
  GameBackendClient::Current().UpdatePlayerStatistics(
      request, [](const UpdatePlayerStatisticsResult&) { Log::Info("Leaderboard update successfully"); },
      [](const BackendError& e) { OnError(e); });
}

bool BackendManager::isBackendAuthorised() { return CheckAuthorised(true); }
bool BackendManager::authorised() const { return CheckAuthorised(false); }

// Three conditions must hold in turn: a custom id, its match with the save's player id, and a
// display name. The first that fails ends the check and, when logging is on, gives its reason. The
// silent form lets the automation state query this without filling the log.
bool BackendManager::CheckAuthorised(bool logLines) const {
  auto log = [logLines](const std::string& line) {
    if (logLines) Log::Info(line);
  };
  if (customBackendID.empty()) {
    log("backend unauthorised - null backend id");
    return false;
  }
  // Without save data the id becomes empty, which cannot match because an empty customBackendID
  // has already returned above. Missing save data therefore means unauthorised.
  const std::string playerID = UserSaveData::userSaveData ? UserSaveData::userSaveData->playerID() : std::string();
  if (customBackendID != playerID) {
    log("backend id - " + customBackendID);
    log("velmora id - " + playerID);
    log("backend unauthorised - does not matcg velmora id");
    return false;
  }
  if (DisplayName.empty()) {
    log("backend unauthorised - null display name");
    return false;
  }
  log("backend authorised");
  return true;
}

// --- showing a leaderboard --------------------------------------------------------------------

void BackendManager::SetLeaderboardGameMode(GameMode::Modes mode) { selectedLeaderboard = LeaderboardOf(mode); }

// The board must be selected first, since LoadRows takes its statistic name from
// selectedLeaderboard and the banner reads it too.
void BackendManager::LoadLeaderboard(GameMode::Modes mode) {
  SetLeaderboardGameMode(mode);
  // The login's request may still be out for the other board: this one replaces it.
  LoadRows(RowsKind::AroundPlayer, true);
  if (LeaderboardCanvas::instanceExists()) LeaderboardCanvas::instance->UpdateBanner(selectedLeaderboard);
  RequestTransition(GameState::States::Leaderboard);
}

void BackendManager::OnLoadBulletLeaderboard() {
  // Read before LoadLeaderboard requests its transition, so that the back button returns to the
  // state the player came from.
  backButtonState = GameState::curGameState;
  LoadLeaderboard(GameMode::Modes::BulletMode);
}

void BackendManager::OnLoadTargetLeaderboard() {
  backButtonState = GameState::curGameState;
  LoadLeaderboard(GameMode::Modes::TargetMode);
}

// The two result buttons keep the selected board and change only which rows are asked for. They
// pass no supersede, so a press while a request is out does nothing.
void BackendManager::OnTopResultButtonClick() { LoadRows(RowsKind::Top, false); }
void BackendManager::OnYourResultButtonClick() { LoadRows(RowsKind::AroundPlayer, false); }
void BackendManager::OnBackButton() { RequestTransition(backButtonState); }

// --- rows -------------------------------------------------------------------------------------

void BackendManager::LoadRows(RowsKind kind, bool supersede) {
  if (isLoadingLeaderboard && !supersede) return;
  isLoadingLeaderboard = true;
  // Each request takes a new number and its callbacks compare it with the latest. If request 4 is
  // out when the other board starts request 5, the answer to 4 is ignored whichever arrives first,
  // so it neither fills rows nor clears isLoadingLeaderboard while 5 is pending.
  const unsigned request = ++rowsRequest_;
  SetBoardScreen(LoadingStatus::Loading);
  // Rows of the previous board or view must not stay visible under the new request; if it fails,
  // the table stays empty.
  HideRows();

  auto onSuccess = Guarded<GetLeaderboardResult>([this, request](const GetLeaderboardResult& r) {
    if (request == rowsRequest_) OnRowsLoaded(r);
  });
  auto onError = Guarded<BackendError>([this, request](const BackendError& e) {
    if (request == rowsRequest_) OnLeaderboardsLoadError(e);
  });
  const std::string statistic = StatisticName(selectedLeaderboard);
  if (kind == RowsKind::Top) {
    GetLeaderboardRequest top;
    top.statisticName = statistic;
    // Positions count from 0, so this starts at the first place.
    top.startPosition = 0;
    top.maxResults = MAX_LEADERBOARD_RESULTS;
    GameBackendClient::Current().GetLeaderboard(top, std::move(onSuccess), std::move(onError));
  } else {
    GetLeaderboardAroundPlayerRequest around;
    around.statisticName = statistic;
    around.maxResults = MAX_LEADERBOARD_RESULTS;
    GameBackendClient::Current().GetLeaderboardAroundPlayer(around, std::move(onSuccess), std::move(onError));
  }
}

void BackendManager::OnRowsLoaded(const GetLeaderboardResult& result) {
  isLoadingLeaderboard = false;
  SetBoardScreen(LoadingStatus::Loaded);
  HideRows();
  // Limited by both sides: 10 entries with 8 rows show 8, while 3 entries leave the other 5 rows
  // hidden by HideRows. An unset row slot loses its entry; the entry does not move on to the next
  // slot.
  const size_t count = std::min(result.leaderboard.size(), leaderboardPositions.size());
  for (size_t i = 0; i < count; ++i)
    if (LeaderboardPosition* row = leaderboardPositions[i]) ShowRow(*row, result.leaderboard[i]);
}

void BackendManager::OnLeaderboardsLoadError(const BackendError& error) {
  Log::Info("Error logging in/connecting to leaderboards");
  Log::Warning(error.Report());
  // Cleared on failure as well, otherwise the result buttons would stay blocked until a
  // superseding load.
  isLoadingLeaderboard = false;
  SetBoardScreen(LoadingStatus::Failed);
}

void BackendManager::HideRows() {
  for (LeaderboardPosition* row : leaderboardPositions)
    if (row) row->gameObject().SetActive(false);
  // shownRows_ mirrors the visible table, so it is emptied together with the rows.
  shownRows_.clear();
}

void BackendManager::ShowRow(LeaderboardPosition& row, const LeaderboardEntry& entry) {
  row.gameObject().SetActive(true);
  SetText(row.usernameText, entry.displayName);
  SetText(row.scoreText, std::to_string(entry.statValue));
  // Position 0 is rank 1, shown as "1."; position 98 gives "99." and position 99 gives "NO. 100"
  // in the other label.
  const int rank = entry.position + 1;
  const bool low = rank >= 100;
  // Rows are reused, so both labels are switched every time; a row that last showed rank 120 would
  // otherwise keep its old label beside the new one.
  ShowText(row.defaultPositionText, !low);
  ShowText(row.lowPositionText, low);
  if (low)
    SetText(row.lowPositionText, "NO. " + std::to_string(rank));
  else
    SetText(row.defaultPositionText, std::to_string(rank) + ".");

  // The player's own row is recognised by backendPlayerID, not by customBackendID, which only the
  // authorisation check uses.
  const bool own = entry.playerId == backendPlayerID;
  const Color name = own ? highlightNameColour : defaultNameColour;
  SetColour(row.usernameText, name);
  SetColour(row.defaultPositionText, name);
  SetColour(row.lowPositionText, name);
  SetColour(row.scoreText, own ? highlightScoreColour : defaultScoreColour);
  shownRows_.push_back({entry, own});
}
