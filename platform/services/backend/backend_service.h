// The embedded backend's rules, served one request at a time on the backend's worker thread:
// checks the arguments and the session, runs the cloud functions and reads and writes the
// file through BackendDatabase. Synchronous; EmbeddedBackend puts it behind its queue.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/services/backend/backend_database.h"
#include "platform/services/backend/backend_outcome.h"
#include "platform/services/backend/backend_random.h"
#include "platform/services/backend/backend_records.h"

class BackendService {
 public:
  // A cloud function's result larger than this (as JSON text) is flagged as too large.
  static constexpr size_t MAX_FUNCTION_RESULT_BYTES = 64 * 1024;
  static constexpr const char* ENTITY_TYPE = "title_player_account";

  // seed drives player ids and generated names (never the session tickets).
  BackendService(const std::string& path, std::uint64_t seed);

  Outcome<LoginResult> Handle(const LoginWithCustomIdRequest& request);
  Outcome<ExecuteCloudFunctionResult> Handle(const ExecuteCloudFunctionRequest& request);
  Outcome<UpdateDisplayNameResult> Handle(const UpdateDisplayNameRequest& request);
  Outcome<UpdatePlayerStatisticsResult> Handle(const UpdatePlayerStatisticsRequest& request);
  Outcome<GetLeaderboardResult> Handle(const GetLeaderboardRequest& request);
  Outcome<GetLeaderboardResult> Handle(const GetLeaderboardAroundPlayerRequest& request);

 private:
  struct Session {
    std::string playerId;
    EntityKey entity;
  };
  using CloudFunction = Outcome<nlohmann::json> (BackendService::*)(const Session&, const nlohmann::json&);

  // "GetDisplayName": a name no account has yet, not stored.
  Outcome<nlohmann::json> GetDisplayName(const Session& session, const nlohmann::json& parameter);

  BackendDatabase database_;
  BackendRandom random_;
  // Tickets and tokens are secrets: drawn from the system, whatever the seed.
  BackendRandom secrets_;
  std::optional<Session> session_;
};
