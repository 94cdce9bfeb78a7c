#include "platform/services/backend/unavailable_backend.h"

void UnavailableBackend::Refuse(ErrorCallback onError) const {
  answers_.Fail(std::move(onError), {BackendError::Code::ServiceUnavailable, "no game backend is available"});
}

void UnavailableBackend::LoginWithCustomId(const LoginWithCustomIdRequest&, Callback<LoginResult>,
                                           ErrorCallback onError) {
  Refuse(std::move(onError));
}
void UnavailableBackend::ExecuteCloudFunction(const ExecuteCloudFunctionRequest&, Callback<ExecuteCloudFunctionResult>,
                                              ErrorCallback onError) {
  Refuse(std::move(onError));
}
void UnavailableBackend::UpdateDisplayName(const UpdateDisplayNameRequest&, Callback<UpdateDisplayNameResult>,
                                           ErrorCallback onError) {
  Refuse(std::move(onError));
}
void UnavailableBackend::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest&,
                                                Callback<UpdatePlayerStatisticsResult>, ErrorCallback onError) {
  Refuse(std::move(onError));
}
void UnavailableBackend::GetLeaderboard(const GetLeaderboardRequest&, Callback<GetLeaderboardResult>,
                                        ErrorCallback onError) {
  Refuse(std::move(onError));
}
void UnavailableBackend::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest&,
                                                    Callback<GetLeaderboardResult>, ErrorCallback onError) {
  Refuse(std::move(onError));
}
