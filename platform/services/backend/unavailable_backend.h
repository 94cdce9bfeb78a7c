// The client in use while no backend is installed (or none could start): every request fails
// with ServiceUnavailable, answered like any other, so the game shows its Failed screens.
#pragma once

#include "platform/services/backend/answer_channel.h"
#include "platform/services/backend/game_backend_client.h"

class UnavailableBackend final : public GameBackendClient {
 public:
  UnavailableBackend() = default;
  ~UnavailableBackend() override { answers_.Close(); }
  UnavailableBackend(const UnavailableBackend&) = delete;
  UnavailableBackend& operator=(const UnavailableBackend&) = delete;

  void LoginWithCustomId(const LoginWithCustomIdRequest& request, Callback<LoginResult> onSuccess,
                         ErrorCallback onError) override;
  void ExecuteCloudFunction(const ExecuteCloudFunctionRequest& request, Callback<ExecuteCloudFunctionResult> onSuccess,
                            ErrorCallback onError) override;
  void UpdateDisplayName(const UpdateDisplayNameRequest& request, Callback<UpdateDisplayNameResult> onSuccess,
                         ErrorCallback onError) override;
  void UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                              Callback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError) override;
  void GetLeaderboard(const GetLeaderboardRequest& request, Callback<GetLeaderboardResult> onSuccess,
                      ErrorCallback onError) override;
  void GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                  Callback<GetLeaderboardResult> onSuccess, ErrorCallback onError) override;

 private:
  void Refuse(ErrorCallback onError) const;

  AnswerChannel answers_;
};
