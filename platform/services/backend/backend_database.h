// The embedded backend's SQLite file: accounts, display names and player statistics.
// One object is one connection, used from one thread (the backend's worker). Any number of
// connections, in this process or in others, may share the file: it is kept in WAL journal
// mode, waits out other writers (busy timeout) and makes every change in an immediate
// transaction. All SQL takes its values as bound parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/backend/backend_outcome.h"
#include "platform/services/backend/backend_records.h"

struct sqlite3;

class BackendDatabase {
 public:
  struct Account {
    std::string playerId;
    std::string customId;
    std::optional<std::string> displayName;
    std::int64_t createdUnixSeconds = 0;
    bool newlyCreated = false;  // made by this FindOrCreateAccount call
  };

  // Opens the file, creating it (and its folder) when missing; ":memory:" gives a private
  // in-memory database. When it cannot be opened (not a database, a schema of another
  // version, no permission) one error line is logged and every operation answers
  // ServiceUnavailable with the reason.
  explicit BackendDatabase(const std::string& path);
  ~BackendDatabase();
  BackendDatabase(const BackendDatabase&) = delete;
  BackendDatabase& operator=(const BackendDatabase&) = delete;

  bool isOpen() const { return db_ != nullptr; }

  // The account of customId; when there is none and create is set, a new one whose player id
  // is drawn from newPlayerId (again while the drawn id is taken).
  Outcome<Account> FindOrCreateAccount(std::string_view customId, bool create,
                                       const std::function<std::string()>& newPlayerId);
  // Whether any account has this display name, ignoring ASCII case.
  Outcome<bool> IsDisplayNameTaken(std::string_view displayName);
  // NameNotAvailable when another account has the name (ignoring ASCII case).
  Status SetDisplayName(std::string_view playerId, std::string_view displayName);

  // Every statistic of the player, by name.
  Outcome<std::vector<StatisticValue>> Statistics(std::string_view playerId);
  // All in one transaction; each value replaces the stored one only when higher.
  Status PostStatistics(std::string_view playerId, const std::vector<StatisticUpdate>& updates);

  // Up to count entries from start on (see GameBackendClient for the order and who is listed).
  Outcome<std::vector<LeaderboardEntry>> Leaderboard(std::string_view statisticName, int start, int count);
  // Up to count entries around the player's row; the top ones when the player is not listed.
  Outcome<std::vector<LeaderboardEntry>> LeaderboardAround(std::string_view statisticName, std::string_view playerId,
                                                           int count);

 private:
  struct Statements;

  bool Open(std::string& reason);
  BackendError Failure(int code, std::string_view doing) const;
  Outcome<std::optional<Account>> FindAccount(std::string_view customId);
  Outcome<std::vector<LeaderboardEntry>> Page(std::string_view statisticName, int start, int count);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  std::string openFailure_;  // why the file could not be opened
};
