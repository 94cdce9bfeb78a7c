// The six requests of GameBackendClient routed to one member template of the client, so that a
// client states once what it does with any request:
//
//   class QuietBackend final : public BackendClientOf<QuietBackend> {
//     friend BackendClientOf<QuietBackend>;
//     template <class Request>
//     void Submit(const Request&, Callback<typename Request::Result>, ErrorCallback onError);
//   };
#pragma once

#include <utility>

#include "platform/services/backend/game_backend_client.h"

template <class Client>
class BackendClientOf : public GameBackendClient {
 public:
  void LoginWithCustomId(const LoginWithCustomIdRequest& request, Callback<LoginResult> onSuccess,
                         ErrorCallback onError) final {
    Self().Submit(request, std::move(onSuccess), std::move(onError));
  }
  void ExecuteCloudFunction(const ExecuteCloudFunctionRequest& request, Callback<ExecuteCloudFunctionResult> onSuccess,
                            ErrorCallback onError) final {
    Self().Submit(request, std::move(onSuccess), std::move(onError));
  }
  void UpdateDisplayName(const UpdateDisplayNameRequest& request, Callback<UpdateDisplayNameResult> onSuccess,
                         ErrorCallback onError) final {
    Self().Submit(request, std::move(onSuccess), std::move(onError));
  }
  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                              Callback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError) final {
    Self().Submit(request, std::move(onSuccess), std::move(onError));
  }
  void GetLeaderboard(const GetLeaderboardRequest& request, Callback<GetLeaderboardResult> onSuccess,
                      ErrorCallback onError) final {
    Self().Submit(request, std::move(onSuccess), std::move(onError));
  }
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  Callback<GetLeaderboardResult> onSuccess, ErrorCallback onError) final {
    Self().Submit(request, std::move(onSuccess), std::move(onError));
  }

 private:
  Client& Self() { return static_cast<Client&>(*this); }
};
