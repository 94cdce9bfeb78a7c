// The game-backend service as the game sees it: a login under the profile's custom id, the
// cloud function that makes up display names, the display name, player statistics and two
// kinds of leaderboard pages.
//
// Contract shared by every implementation:
// - Each request has a success and an error callback (either may be empty). Exactly one of
//   them runs, on the main thread, from a MainThreadQueue::instance().Drain(); never inside the
//   call that made the request, whatever the implementation.
// - Every request but the login needs a session: one made before any successful login fails
//   with NotLoggedIn. Real backends serve requests in the order they were made, so a request
//   made right after LoginWithCustomId is served with that login's session once it has
//   succeeded; a failed login leaves the previous session in place. (ScriptedBackend leaves
//   order and sessions to its test.)
// - No callback runs after the client has been destroyed (answers still queued are dropped).
// Call from the main thread; callbacks may make further requests.
#pragma once

#include <functional>

#include "platform/services/backend/backend_records.h"

class GameBackendClient {
 public:
  template <class Result>
  using Callback = std::function<void(const Result&)>;
  using ErrorCallback = std::function<void(const BackendError&)>;

  virtual ~GameBackendClient() = default;

  // Signs in under the custom id (creating the account unless told not to) and answers the
  // combined login info: account info, statistics, the entity and the session.
  virtual void LoginWithCustomId(const LoginWithCustomIdRequest& request, Callback<LoginResult> onSuccess,
                                 ErrorCallback onError) = 0;
  // Runs a cloud function for the logged-in entity. The embedded backend knows "GetDisplayName",
  // which answers {"displayName": "<a free name>"} without storing it; other names give
  // UnknownFunction.
  virtual void ExecuteCloudFunction(const ExecuteCloudFunctionRequest& request,
                                    Callback<ExecuteCloudFunctionResult> onSuccess, ErrorCallback onError) = 0;
  virtual void UpdateDisplayName(const UpdateDisplayNameRequest& request, Callback<UpdateDisplayNameResult> onSuccess,
                                 ErrorCallback onError) = 0;
  // Posts statistics; a value lower than the player's best for that statistic changes nothing.
  virtual void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                      Callback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError) = 0;
  // Up to maxResults (at most 20) entries from startPosition on: highest value first; equal
  // values in the order they were reached (earlier first), then by player id.
  virtual void GetLeaderboard(const GetLeaderboardRequest& request, Callback<GetLeaderboardResult> onSuccess,
                              ErrorCallback onError) = 0;
  // Up to maxResults (at most 20) consecutive entries with the logged-in player's row in the
  // middle (pushed inwards at either end of the board); the top of the board when the player
  // is not on it (no such statistic, or no display name yet).
  virtual void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                          Callback<GetLeaderboardResult> onSuccess, ErrorCallback onError) = 0;

  // The client the game uses: the installed one, or one that fails every request with
  // ServiceUnavailable while none is installed.
  static GameBackendClient& Current();
  // Installs a client the caller keeps alive (the program's backend, a test's fake); nullptr
  // restores the unavailable one.
  static void Install(GameBackendClient* client);
};
