/*
 * Turns backend errors and answers into text and JSON: Report puts the name that CodeName gives a
 * code before the error's message, and the ToJson overloads copy records field by field into JSON
 * objects.
 */
#include "platform/services/backend/backend_records.h"

std::string BackendError::Report() const { return std::string(CodeName(code)) + ": " + message; }

const char* BackendError::CodeName(Code code) {
  // There is no default case, so a compiler that checks enum switches can point out a code added
  // without a name; "Unknown" is reached only by a value that is no enumerator.
  switch (code) {
    case Code::NotLoggedIn:
      return "NotLoggedIn";
    case Code::SimulatedFailure:
      return "SimulatedFailure";
    case Code::InvalidRequest:
      return "InvalidRequest";
    case Code::AccountNotFound:
      return "AccountNotFound";
    case Code::UnknownFunction:
      return "UnknownFunction";
    case Code::NameNotAvailable:
      return "NameNotAvailable";
    case Code::ServiceUnavailable:
      return "ServiceUnavailable";
    case Code::StorageError:
      return "StorageError";
  }
  return "Unknown";
}

// Field names as in the records, so a log line reads like the code.
nlohmann::json ToJson(const LoginResult& result) {
  // Made an array explicitly: a default json is null, and a player without statistics should give
  // [].
  nlohmann::json statistics = nlohmann::json::array();
  for (const auto& s : result.playerStatistics)
    statistics.push_back({{"statisticName", s.statisticName}, {"value", s.value}});
  const auto& account = result.accountInfo;
  // A missing display name is written as null, so its key is present for every account.
  return {
      {"playerId", result.playerId},
      {"newlyCreated", result.newlyCreated},
      {"entity", {{"id", result.entity.id}, {"type", result.entity.type}}},
      {"accountInfo",
       {{"playerId", account.playerId},
        {"customId", account.customId},
        {"titleDisplayName", account.titleDisplayName ? nlohmann::json(*account.titleDisplayName) : nlohmann::json()},
        {"createdUnixSeconds", account.createdUnixSeconds}}},
      {"playerStatistics", statistics},
  };
}

nlohmann::json ToJson(const LeaderboardEntry& entry) {
  return {{"displayName", entry.displayName},
          {"playerId", entry.playerId},
          {"position", entry.position},
          {"statValue", entry.statValue}};
}
