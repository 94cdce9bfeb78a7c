/*
 * Passes each request kind, with both of its callbacks, to the same Record call, so the methods
 * differ only in their types. Nothing is answered here: answers come when a test calls Answer or
 * Fail for a request type, which takes the oldest one waiting.
 */
#include "platform/services/backend/scripted_backend.h"

void ScriptedBackend::LoginWithCustomId(const LoginWithCustomIdRequest& request, Callback<LoginResult> onSuccess,
                                        ErrorCallback onError) {
  // The callbacks arrive by value, so moving them on spares a copy of what they captured.
  Record(request, std::move(onSuccess), std::move(onError));
}

void ScriptedBackend::ExecuteCloudFunction(const ExecuteCloudFunctionRequest& request,
                                           Callback<ExecuteCloudFunctionResult> onSuccess, ErrorCallback onError) {
  Record(request, std::move(onSuccess), std::move(onError));
}

void ScriptedBackend::UpdateDisplayName(const UpdateDisplayNameRequest& request,
                                        Callback<UpdateDisplayNameResult> onSuccess, ErrorCallback onError) {
  Record(request, std::move(onSuccess), std::move(onError));
}

void ScriptedBackend::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                             Callback<UpdatePlayerStatisticsResult> onSuccess, ErrorCallback onError) {
  Record(request, std::move(onSuccess), std::move(onError));
}

void ScriptedBackend::GetLeaderboard(const GetLeaderboardRequest& request, Callback<GetLeaderboardResult> onSuccess,
                                     ErrorCallback onError) {
  Record(request, std::move(onSuccess), std::move(onError));
}

void ScriptedBackend::GetLeaderboardAroundPlayer(const GetLeaderboardAroundPlayerRequest& request,
                                                 Callback<GetLeaderboardResult> onSuccess, ErrorCallback onError) {
  // Both leaderboard requests share one result type, so the request type is what keeps their
  // waiting queues apart.
  Record(request, std::move(onSuccess), std::move(onError));
}
