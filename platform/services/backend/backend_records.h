// The plain records of the game-backend requests and their answers. Each request names its
// answer type as Request::Result, so that clients and fakes can be written once for all six.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// Why a request failed. The game logs Report() and shows its screen's Failed status.
struct BackendError {
  enum class Code {
    NotLoggedIn,         // a request that needs a session came before a successful login
    SimulatedFailure,    // BackendOptions::failureRate chose this request to fail
    InvalidRequest,      // an argument out of range (empty custom id, bad name, ...)
    AccountNotFound,     // login without account creation for an unknown custom id
    UnknownFunction,     // no cloud function of that name
    NameNotAvailable,    // the display name belongs to another account, or none was free
    ServiceUnavailable,  // the backend cannot serve now (file missing, locked, busy)
    StorageError,        // the backend's file failed a read or a write
  };

  Code code = Code::ServiceUnavailable;
  std::string message;

  // "<code name>: <message>", the readable report the game logs.
  std::string Report() const;
  static const char* CodeName(Code code);
};

// The logged-in player as an entity, passed back with entity calls (cloud functions).
struct EntityKey {
  std::string id;
  std::string type;
  bool operator==(const EntityKey&) const = default;
};

struct StatisticValue {
  std::string statisticName;
  std::int32_t value = 0;
  bool operator==(const StatisticValue&) const = default;
};

// One statistic to post: the backend keeps the best (highest) value per player and name.
struct StatisticUpdate {
  std::string statisticName;
  std::int32_t value = 0;
  bool operator==(const StatisticUpdate&) const = default;
};

struct UserAccountInfo {
  std::string playerId;  // the service's id of the player (16 hex digits)
  std::string customId;  // the custom id the account was created with
  // The title display name; none until UpdateDisplayName has set one.
  std::optional<std::string> titleDisplayName;
  std::int64_t createdUnixSeconds = 0;
};

struct LeaderboardEntry {
  std::string displayName;
  std::string playerId;
  int position = 0;  // 0-based rank on the whole leaderboard
  std::int32_t statValue = 0;
  bool operator==(const LeaderboardEntry&) const = default;
};

// ---- answers

// The combined login info.
struct LoginResult {
  std::string playerId;
  bool newlyCreated = false;
  // Secrets: registered with Log::AddSecret when made, and left out of ToJson.
  std::string sessionTicket;
  std::string entityToken;
  EntityKey entity;
  UserAccountInfo accountInfo;
  std::vector<StatisticValue> playerStatistics;  // every statistic of the player, by name
};

struct ExecuteCloudFunctionResult {
  std::string functionName;
  // The function's result did not fit the answer; functionResult is then null.
  bool functionResultTooLarge = false;
  nlohmann::json functionResult;  // a JSON object when not too large
};

struct UpdateDisplayNameResult {
  std::string displayName;
};

struct UpdatePlayerStatisticsResult {};

struct GetLeaderboardResult {
  std::vector<LeaderboardEntry> leaderboard;  // best first
};

// ---- requests

struct LoginWithCustomIdRequest {
  using Result = LoginResult;
  std::string customId;       // 1 to 100 bytes
  bool createAccount = true;  // false: an unknown custom id gives AccountNotFound
};

struct ExecuteCloudFunctionRequest {
  using Result = ExecuteCloudFunctionResult;
  EntityKey entity;  // the logged-in entity, as LoginResult::entity; empty means that one too
  std::string functionName;
  nlohmann::json functionParameter;  // unused by the game's functions
};

struct UpdateDisplayNameRequest {
  using Result = UpdateDisplayNameResult;
  std::string displayName;  // 3 to 25 characters, no control characters; unique (ignoring ASCII case)
};

struct UpdatePlayerStatisticsRequest {
  using Result = UpdatePlayerStatisticsResult;
  std::vector<StatisticUpdate> statistics;  // 1 to 25 of them
};

// Leaderboards list the players that have the statistic and a display name; a player without a
// display name cannot be shown by name, so is left out and takes no position.
constexpr int MAX_LEADERBOARD_RESULTS = 20;

struct GetLeaderboardRequest {
  using Result = GetLeaderboardResult;
  std::string statisticName;
  int startPosition = 0;                     // 0-based, >= 0
  int maxResults = MAX_LEADERBOARD_RESULTS;  // >= 1; more than 20 gives 20
};

struct GetLeaderboardAroundPlayerRequest {
  using Result = GetLeaderboardResult;
  std::string statisticName;
  int maxResults = MAX_LEADERBOARD_RESULTS;  // >= 1; more than 20 gives 20
};

// The login answer as JSON for the log: everything except the session ticket and entity token.
nlohmann::json ToJson(const LoginResult& result);
nlohmann::json ToJson(const LeaderboardEntry& entry);
