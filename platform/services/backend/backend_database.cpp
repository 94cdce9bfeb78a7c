// Schema version 1 (PRAGMA user_version):
//
//   accounts (player_id TEXT PRIMARY KEY, custom_id TEXT UNIQUE NOT NULL,
//             display_name TEXT UNIQUE COLLATE NOCASE (NULL until set), created_at INTEGER)
//   statistics (player_id, name, value INTEGER, reached_seq INTEGER, reached_at INTEGER,
//               PRIMARY KEY (player_id, name))
//
// reached_seq orders equal values by when they were reached: it is one more than the largest
// in the file, taken inside the writing transaction, so it is a total order across every
// process that shares the file (wall clocks may tie or run backwards).
#include "platform/services/backend/backend_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "platform/core/log.h"

namespace {
// Must equal the user_version that CREATE_SCHEMA sets; otherwise a file made by this code would be
// refused the next time it is opened.
constexpr int SCHEMA_VERSION = 1;
// Off the main thread, so it may wait a while for another process's write.
constexpr int BUSY_TIMEOUT_MS = 5000;
// Drawing a taken 16-digit id even once is unlikely; this many in a row means a broken source.
constexpr int PLAYER_ID_ATTEMPTS = 32;

// UNIQUE still lets many accounts have a NULL display name. The columns of statistics_rank follow
// the ORDER BY of the leaderboard page, so rows can be read in rank order, and statistics_seq lets
// the largest reached_seq be found without a scan. Open runs all of this in one transaction, so
// another process sees either no tables or the full schema with its version.
constexpr const char* CREATE_SCHEMA =
    "CREATE TABLE accounts ("
    " player_id TEXT PRIMARY KEY NOT NULL,"
    " custom_id TEXT NOT NULL UNIQUE,"
    " display_name TEXT UNIQUE COLLATE NOCASE,"
    " created_at INTEGER NOT NULL"
    ") WITHOUT ROWID;"
    "CREATE TABLE statistics ("
    " player_id TEXT NOT NULL REFERENCES accounts (player_id),"
    " name TEXT NOT NULL,"
    " value INTEGER NOT NULL,"
    " reached_seq INTEGER NOT NULL,"
    " reached_at INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, name)"
    ") WITHOUT ROWID;"
    "CREATE INDEX statistics_rank ON statistics (name, value DESC, reached_seq, player_id);"
    "CREATE INDEX statistics_seq ON statistics (reached_seq);"
    "PRAGMA user_version = 1;";

// Players listed on a board: those with the statistic and a display name.
#define LISTED \
  "FROM statistics s JOIN accounts a ON a.player_id = s.player_id WHERE s.name = ?1 AND a.display_name <> ''"

// One use of a prepared statement; resets it and its bindings when done, so no read stays open.
class Query {
 public:
  // Borrows the statement, which Statements finalizes. A statement has one set of bindings and one
  // cursor, so two Query objects must not use the same one at once.
  explicit Query(sqlite3_stmt* statement) : statement_(statement) {}
  ~Query() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // An empty view may have no data pointer, which SQLite would bind as NULL instead of "".
  Query& Text(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view need not outlive
    // it.
    sqlite3_bind_text64(statement_, index, text.data() ? text.data() : "", text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
  }
  Query& Int(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
  }
  int Step() { return sqlite3_step(statement_); }

  std::int64_t IntAt(int column) const { return sqlite3_column_int64(statement_, column); }
  std::optional<std::string> OptionalTextAt(int column) const {
    // The text is fetched before its byte count because the fetch may convert the value and change
    // its length. The pointer lasts only until the next step or reset, so the bytes are copied
    // into a string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    if (!text) return std::nullopt;
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
  }
  std::string TextAt(int column) const { return OptionalTextAt(column).value_or(""); }

 private:
  sqlite3_stmt* statement_;
};

// Rolls back unless committed.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) {}
  ~Transaction() {
    if (active_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // A writing transaction takes the write lock at once, so two writers never deadlock
  // upgrading their read locks.
  int Begin(bool write) {
    const int rc = sqlite3_exec(db_, write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
    // Stays false when BEGIN fails, so the destructor does not roll back a transaction that was
    // never opened.
    active_ = rc == SQLITE_OK;
    return rc;
  }
  int Commit() {
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A failed COMMIT can leave the transaction open, for example when the file is busy. Keeping
    // active_ set lets the destructor roll it back, so the connection can begin another one.
    if (rc == SQLITE_OK) active_ = false;
    return rc;
  }

 private:
  sqlite3* db_;
  bool active_ = false;
};

// Wall-clock seconds, stored for information; ranking relies on reached_seq instead.
std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }
}  // namespace

// The statements prepared once by Open and reused through Query until the connection closes.
struct BackendDatabase::Statements {
  sqlite3_stmt* findAccount = nullptr;
  sqlite3_stmt* playerIdTaken = nullptr;
  sqlite3_stmt* insertAccount = nullptr;
  sqlite3_stmt* nameTaken = nullptr;
  sqlite3_stmt* setName = nullptr;
  sqlite3_stmt* statistics = nullptr;
  sqlite3_stmt* postStatistic = nullptr;
  sqlite3_stmt* page = nullptr;
  sqlite3_stmt* listedRow = nullptr;
  sqlite3_stmt* listedCount = nullptr;
  sqlite3_stmt* rankOf = nullptr;

  // Finalizing a null pointer does nothing, so a set that was only partly prepared when Open
  // failed can be destroyed too.
  ~Statements() {
    for (sqlite3_stmt* s : {findAccount, playerIdTaken, insertAccount, nameTaken, setName, statistics, postStatistic,
                            page, listedRow, listedCount, rankOf})
      sqlite3_finalize(s);
  }
};

// Does not report failure to the caller: it leaves db_ null and keeps the reason in openFailure_,
// which Failure puts into the error of later requests.
BackendDatabase::BackendDatabase(const std::string& path) : path_(path) {
  if (Open(openFailure_)) return;
  // Statements go first because sqlite3_close refuses to close a connection that still has some.
  // The close is needed even after a failed open, since SQLite usually hands out a handle then as
  // well.
  statements_.reset();
  sqlite3_close(db_);
  db_ = nullptr;
  Log::Error(Str("EmbeddedBackend: cannot use ", path_, " (", openFailure_, "); every backend request will fail"));
}

BackendDatabase::~BackendDatabase() {
  statements_.reset();  // finalized before the connection closes
  // After a failed open db_ is null, and closing null does nothing.
  sqlite3_close(db_);
}

// Opens the file, sets the connection up, creates or checks the schema, then prepares the
// statements. On failure it fills reason and returns false, leaving the half-open connection for
// the constructor to close.
bool BackendDatabase::Open(std::string& reason) {
  if (path_.empty()) {
    reason = "no file given";
    return false;
  }
  if (path_ != ":memory:") {
    const std::filesystem::path file(path_);
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, opening the file fails next
    // and gives the reason.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  }
  // SQLITE_OPEN_NOMUTEX turns off SQLite's own locking of the connection, so two threads must not
  // use this object at the same time.
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](std::string why) {
    reason = std::move(why);
    return false;
  };
  // SQLite leaves the handle null when it cannot allocate one; the text then has to come from the
  // code alone.
  if (rc != SQLITE_OK) return fail(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  // SQLite may fall back to read-only access on a write-protected file and still report success,
  // so this is asked separately.
  if (sqlite3_db_readonly(db_, "main") == 1) return fail("the file is read-only");

  // Fixed set-up SQL: no values in it. The journal mode belongs to the file: the first opener sets it.
  std::string journal;
  auto keepMode = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) = values[0] ? values[0] : "";
    return 0;
  };
  // Switching to WAL needs the file to itself and does not wait through the busy handler, so
  // an opener that races another (two processes starting on a new file) tries again here.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(BUSY_TIMEOUT_MS);
  while ((rc = sqlite3_exec(db_, "PRAGMA journal_mode = WAL", keepMode, &journal, nullptr)) == SQLITE_BUSY &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // foreign_keys is a setting of the connection, not of the file, and has no effect inside a
  // transaction, so it is set on each open and before the schema check. PostStatistics depends on
  // it to notice an unknown player.
  if (rc != SQLITE_OK || sqlite3_exec(db_, "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON", nullptr, nullptr,
                                      nullptr) != SQLITE_OK)
    return fail(Str("setting the journal: ", sqlite3_errmsg(db_)));
  // Without WAL, readers in other processes would block writers; it still works, only slower.
  if (journal != "wal" && path_ != ":memory:")
    Log::Warning(Str("EmbeddedBackend: ", path_, " is in journal mode ", journal, ", not WAL"));

  // Two processes may find a new file at once: the check and the creation share one write lock.
  Transaction transaction(db_);
  if (transaction.Begin(true) != SQLITE_OK) return fail(Str("checking the schema: ", sqlite3_errmsg(db_)));
  // -1 means the value could not be read, which must differ from 0, the version of a new file.
  int version = -1;
  int tables = -1;
  {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_,
                            "SELECT (SELECT user_version FROM pragma_user_version),"
                            " (SELECT count(*) FROM sqlite_master)",
                            -1, &statement, nullptr);
    if (rc == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      version = sqlite3_column_int(statement, 0);
      tables = sqlite3_column_int(statement, 1);
    }
    // Finalized before the commit on success and failure alike; the pointer is still null if
    // preparing failed.
    sqlite3_finalize(statement);
  }
  if (version < 0) return fail(Str("reading the schema: ", sqlite3_errmsg(db_)));
  // Version 0 with no entries is a new file, and version 0 with entries belongs to something else.
  // Version 1 passes all three tests and is used as it is, while version 2 would be refused. The
  // count covers indexes and views as well as tables.
  if (version == 0 && tables == 0) {
    if (sqlite3_exec(db_, CREATE_SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK)
      return fail(Str("creating the schema: ", sqlite3_errmsg(db_)));
  } else if (version == 0) {
    return fail("the file holds tables of another program");
  } else if (version != SCHEMA_VERSION) {
    return fail(Str("unknown schema version ", version));
  }
  // Also runs when nothing was created, because the write lock has to be released either way.
  if (transaction.Commit() != SQLITE_OK) return fail(Str("creating the schema: ", sqlite3_errmsg(db_)));

  // Preparing resolves table and column names, so it has to come after the schema exists.
  statements_ = std::make_unique<Statements>();
  // The upsert keeps a player's best value. If the largest reached_seq in the file is 7 and the
  // player holds 50, posting 60 stores 60 with sequence 8, while posting 50 or 40 changes nothing,
  // so an equal score keeps its earlier place. In the listed queries a NULL display name fails the
  // comparison, which leaves out accounts that have not set one.
  const std::pair<sqlite3_stmt**, const char*> sql[] = {
      {&statements_->findAccount,
       "SELECT player_id, custom_id, display_name, created_at FROM accounts WHERE custom_id = ?1"},
      {&statements_->playerIdTaken, "SELECT 1 FROM accounts WHERE player_id = ?1"},
      {&statements_->insertAccount,
       "INSERT INTO accounts (player_id, custom_id, display_name, created_at) VALUES (?1, ?2, NULL, ?3)"},
      {&statements_->nameTaken, "SELECT 1 FROM accounts WHERE display_name = ?1"},
      {&statements_->setName, "UPDATE accounts SET display_name = ?2 WHERE player_id = ?1"},
      {&statements_->statistics, "SELECT name, value FROM statistics WHERE player_id = ?1 ORDER BY name"},
      {&statements_->postStatistic,
       "INSERT INTO statistics (player_id, name, value, reached_seq, reached_at)"
       " VALUES (?1, ?2, ?3, (SELECT coalesce(max(reached_seq), 0) + 1 FROM statistics), ?4)"
       " ON CONFLICT (player_id, name) DO UPDATE SET"
       " value = excluded.value, reached_seq = excluded.reached_seq, reached_at = excluded.reached_at"
       " WHERE excluded.value > statistics.value"},
      {&statements_->page, "SELECT a.display_name, s.player_id, s.value " LISTED
                           " ORDER BY s.value DESC, s.reached_seq, s.player_id LIMIT ?2 OFFSET ?3"},
      {&statements_->listedRow, "SELECT s.value, s.reached_seq " LISTED " AND s.player_id = ?2"},
      {&statements_->listedCount, "SELECT count(*) " LISTED},
      // Rows ranked before (value ?2, reached ?3, player ?4).
      {&statements_->rankOf,
       "SELECT count(*) " LISTED
       " AND (s.value > ?2 OR (s.value = ?2 AND (s.reached_seq < ?3 OR (s.reached_seq = ?3 AND s.player_id < ?4))))"},
  };
  for (const auto& [statement, text] : sql) {
    // A version number alone does not prove that the columns exist; a file with a different layout
    // fails here, when it is opened, rather than at a request.
    if (sqlite3_prepare_v3(db_, text, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK)
      return fail(Str("unknown schema: ", sqlite3_errmsg(db_)));
  }
  return true;
}
#undef LISTED

// Callers pass the result code straight from the failed call and return this value at once. It is
// built before their Query and Transaction objects are destroyed, so sqlite3_errmsg still
// describes that failure and not the later reset or rollback.
BackendError BackendDatabase::Failure(int code, std::string_view doing) const {
  if (!db_) return {BackendError::Code::ServiceUnavailable, Str("the backend file cannot be used: ", openFailure_)};
  // The low byte is the primary code. SQLITE_BUSY_SNAPSHOT, 517, reduces to 5, which is
  // SQLITE_BUSY.
  const int primary = code & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
    Log::Warning(Str("EmbeddedBackend: ", path_, " stayed busy while ", doing));
    return {BackendError::Code::ServiceUnavailable, Str("the backend file is busy; try again")};
  }
  const std::string message = Str("could not finish ", doing, ": ", sqlite3_errmsg(db_));
  Log::Error(Str("EmbeddedBackend: ", path_, ": ", message));
  return {BackendError::Code::StorageError, message};
}

// Needs an open database, because it uses statements_ without testing db_; FindOrCreateAccount
// tests it first. An account that does not exist is a success with an empty optional, so callers
// can tell it from a read error.
Outcome<std::optional<BackendDatabase::Account>> BackendDatabase::FindAccount(std::string_view customId) {
  Query query(statements_->findAccount);
  query.Text(1, customId);
  const int rc = query.Step();
  if (rc == SQLITE_DONE) return std::optional<Account>();
  if (rc != SQLITE_ROW) return Failure(rc, "reading an account");
  return std::optional<Account>(Account{query.TextAt(0), query.TextAt(1), query.OptionalTextAt(2), query.IntAt(3)});
}

// Searches without a lock, and only if that finds nothing takes the write lock, searches again and
// inserts. Two processes logging in with the same new custom id therefore end up with the same
// account, instead of one failing on the UNIQUE column.
Outcome<BackendDatabase::Account> BackendDatabase::FindOrCreateAccount(
    std::string_view customId, bool create, const std::function<std::string()>& newPlayerId) {
  if (!db_) return Failure(SQLITE_CANTOPEN, "logging in");
  // Most logins find their account: no write lock for them.
  auto found = FindAccount(customId);
  if (!found.ok()) return found.error();
  if (found.value()) return *found.value();
  if (!create) return BackendError{BackendError::Code::AccountNotFound, "no account has this custom id"};

  Transaction transaction(db_);
  if (const int rc = transaction.Begin(true); rc != SQLITE_OK) return Failure(rc, "creating an account");
  found = FindAccount(customId);  // another connection may have made it meanwhile
  if (!found.ok()) return found.error();
  if (found.value()) return *found.value();

  Account account{"", std::string(customId), std::nullopt, Now(), true};
  // A taken id leaves playerId empty and leads to another draw. The write lock is already held, so
  // an id found free here cannot be taken by another process before the insert.
  for (int attempt = 0; attempt < PLAYER_ID_ATTEMPTS && account.playerId.empty(); ++attempt) {
    std::string id = newPlayerId();
    // Declared inside the loop so that the statement is reset before the next attempt binds it
    // again.
    Query taken(statements_->playerIdTaken);
    taken.Text(1, id);
    const int rc = taken.Step();
    if (rc == SQLITE_DONE)
      account.playerId = std::move(id);
    else if (rc != SQLITE_ROW)
      return Failure(rc, "creating an account");
  }
  if (account.playerId.empty())
    return BackendError{BackendError::Code::StorageError, "could not find a free player id"};
  {
    Query insert(statements_->insertAccount);
    insert.Text(1, account.playerId).Text(2, account.customId).Int(3, account.createdUnixSeconds);
    if (const int rc = insert.Step(); rc != SQLITE_DONE) return Failure(rc, "creating an account");
  }
  if (const int rc = transaction.Commit(); rc != SQLITE_OK) return Failure(rc, "creating an account");
  return account;
}

// The comparison uses the column's NOCASE collation, so "anna" finds "Anna"; only ASCII letters
// are folded. The answer can be out of date by the time a name is saved, and the UNIQUE constraint
// met in SetDisplayName has the final say.
Outcome<bool> BackendDatabase::IsDisplayNameTaken(std::string_view displayName) {
  if (!db_) return Failure(SQLITE_CANTOPEN, "looking up a display name");
  Query query(statements_->nameTaken);
  query.Text(1, displayName);
  const int rc = query.Step();
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return Failure(rc, "looking up a display name");
}

Status BackendDatabase::SetDisplayName(std::string_view playerId, std::string_view displayName) {
  if (!db_) return Failure(SQLITE_CANTOPEN, "saving a display name");
  Transaction transaction(db_);
  if (const int rc = transaction.Begin(true); rc != SQLITE_OK) return Failure(rc, "saving a display name");
  {
    // The block ends before the commit so that the statement is reset by then. On an early return
    // the statement is reset first and the transaction rolled back after it.
    Query update(statements_->setName);
    update.Text(1, playerId).Text(2, displayName);
    const int rc = update.Step();
    // Open does not turn on extended result codes, so the plain code is what a step gives; the
    // extended one is accepted as well.
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT)
      return BackendError{BackendError::Code::NameNotAvailable, "another player has this display name"};
    if (rc != SQLITE_DONE) return Failure(rc, "saving a display name");
    // An UPDATE that matches no row still finishes with SQLITE_DONE, so the row count is what
    // reveals a missing account. Saving the name the player already has counts as one row.
    if (sqlite3_changes(db_) == 0)
      return BackendError{BackendError::Code::AccountNotFound, "the logged-in account is not in the backend file"};
  }
  if (const int rc = transaction.Commit(); rc != SQLITE_OK) return Failure(rc, "saving a display name");
  return Done();
}

// An unknown player gives an empty list, not an error.
Outcome<std::vector<StatisticValue>> BackendDatabase::Statistics(std::string_view playerId) {
  if (!db_) return Failure(SQLITE_CANTOPEN, "reading statistics");
  std::vector<StatisticValue> values;
  Query query(statements_->statistics);
  query.Text(1, playerId);
  int rc;
  while ((rc = query.Step()) == SQLITE_ROW)
    values.push_back({query.TextAt(0), static_cast<std::int32_t>(query.IntAt(1))});
  // A loop that stops on anything but SQLITE_DONE was cut short, so the rows collected so far are
  // discarded.
  if (rc != SQLITE_DONE) return Failure(rc, "reading statistics");
  return values;
}

// All updates are stored or none: if the third fails, returning rolls back the first two. Each
// accepted update takes its own reached_seq, because the statement looks up the maximum again.
// When a statistic is listed twice, the larger value remains.
Status BackendDatabase::PostStatistics(std::string_view playerId, const std::vector<StatisticUpdate>& updates) {
  if (!db_) return Failure(SQLITE_CANTOPEN, "posting statistics");
  Transaction transaction(db_);
  if (const int rc = transaction.Begin(true); rc != SQLITE_OK) return Failure(rc, "posting statistics");
  const std::int64_t now = Now();
  for (const auto& update : updates) {
    Query post(statements_->postStatistic);
    post.Text(1, playerId).Text(2, update.statisticName).Int(3, update.value).Int(4, now);
    const int rc = post.Step();
    // A clash on (player_id, name) is handled by the upsert, so what arrives here is taken as the
    // foreign key rejecting a player without an account.
    if ((rc & 0xFF) == SQLITE_CONSTRAINT)
      return BackendError{BackendError::Code::AccountNotFound, "the logged-in account is not in the backend file"};
    if (rc != SQLITE_DONE) return Failure(rc, "posting statistics");
  }
  if (const int rc = transaction.Commit(); rc != SQLITE_OK) return Failure(rc, "posting statistics");
  return Done();
}

// Opens no transaction itself: alone, its single SELECT sees one state of the file, and under
// LeaderboardAround it reads from that method's snapshot. A start past the end gives an empty
// list.
Outcome<std::vector<LeaderboardEntry>> BackendDatabase::Page(std::string_view statisticName, int start, int count) {
  std::vector<LeaderboardEntry> entries;
  Query query(statements_->page);
  query.Text(1, statisticName).Int(2, count).Int(3, start);
  int rc;
  while ((rc = query.Step()) == SQLITE_ROW) {
    // Positions count from 0, using the size before the row is added: with start 20, the third row
    // gets 20 + 2 = 22.
    entries.push_back({query.TextAt(0), query.TextAt(1), start + static_cast<int>(entries.size()),
                       static_cast<std::int32_t>(query.IntAt(2))});
  }
  if (rc != SQLITE_DONE) return Failure(rc, "reading a leaderboard");
  return entries;
}

Outcome<std::vector<LeaderboardEntry>> BackendDatabase::Leaderboard(std::string_view statisticName, int start,
                                                                    int count) {
  if (!db_) return Failure(SQLITE_CANTOPEN, "reading a leaderboard");
  return Page(statisticName, start, count);
}

Outcome<std::vector<LeaderboardEntry>> BackendDatabase::LeaderboardAround(std::string_view statisticName,
                                                                          std::string_view playerId, int count) {
  if (!db_) return Failure(SQLITE_CANTOPEN, "reading a leaderboard");
  // One snapshot for the rank, the total and the page, whatever other processes write meanwhile.
  Transaction transaction(db_);
  // A plain BEGIN takes no lock yet; the first SELECT fixes the snapshot. There is no commit,
  // since nothing is written and the rollback on return simply ends the read, after Page has run.
  if (const int rc = transaction.Begin(false); rc != SQLITE_OK) return Failure(rc, "reading a leaderboard");

  std::int64_t value = 0;
  std::int64_t reached = 0;
  {
    Query row(statements_->listedRow);
    row.Text(1, statisticName).Text(2, playerId);
    const int rc = row.Step();
    // The player has no such statistic or no display name, so there is no place to centre on and
    // the top of the board is returned.
    if (rc == SQLITE_DONE) return Page(statisticName, 0, count);
    if (rc != SQLITE_ROW) return Failure(rc, "reading a leaderboard");
    value = row.IntAt(0);
    reached = row.IntAt(1);
  }
  std::int64_t rank = 0;
  std::int64_t total = 0;
  {
    Query before(statements_->rankOf);
    // Counts the rows ahead of the player, which is the rank counted from 0. The conditions must
    // mirror the ORDER BY of the page query, down to the player id as last tie-break, or the
    // window would miss the player.
    before.Text(1, statisticName).Int(2, value).Int(3, reached).Text(4, playerId);
    if (const int rc = before.Step(); rc != SQLITE_ROW) return Failure(rc, "reading a leaderboard");
    rank = before.IntAt(0);
  }
  {
    Query all(statements_->listedCount);
    all.Text(1, statisticName);
    if (const int rc = all.Step(); rc != SQLITE_ROW) return Failure(rc, "reading a leaderboard");
    total = all.IntAt(0);
  }
  // The player in the middle (one more row below than above for an even count), the window
  // pushed inwards where the board ends.
  const std::int64_t start = std::max<std::int64_t>(0, std::min<std::int64_t>(rank - (count - 1) / 2, total - count));
  // With 10 rows and count 4, rank 5 gives 5 - 1 = 4, so rows 4 to 7. Rank 9 gives the smaller of
  // 8 and 6, so rows 6 to 9, and rank 0 gives -1, raised to 0. On a board of 3 rows the start is
  // also 0 and fewer than count rows come back.
  return Page(statisticName, static_cast<int>(start), count);
}
