// The save file: one SQLite database in WAL journal mode, schema version 1 in
// PRAGMA user_version, one table:
//
//   CREATE TABLE prefs (
//     key        TEXT PRIMARY KEY NOT NULL,              -- e.g. "<profile id> . coins"
//     type       INTEGER NOT NULL CHECK (type IN (1, 2)),  -- 1 = int, 2 = string
//     int_value  INTEGER,                                -- the value when type = 1 (32 bits)
//     text_value TEXT,                                   -- the value when type = 2 (UTF-8)
//     CHECK ((type = 1) = (int_value IS NOT NULL) AND (type = 2) = (text_value IS NOT NULL))
//   ) WITHOUT ROWID;
//
// Each Set/Delete is one autocommitted statement. synchronous = NORMAL: a commit survives a
// killed process without an fsync on the main thread; Save() checkpoints, which syncs, so
// values written before it survive a power loss too. A file whose user_version is not 1
// (or 0 with no tables: a new file) is not ours and is moved aside.
#include "platform/store/sqlite_preference_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/store/memory_preference_store.h"

namespace fs = std::filesystem;

struct SqlitePreferenceStore::Failure {
  int code = SQLITE_OK;
  std::string reason;
};

namespace {
constexpr int kSchemaVersion = 1;
constexpr int kTypeInt = 1;
constexpr int kTypeString = 2;
// Long enough for another instance to finish a write, short enough not to stall start-up.
constexpr int kBusyTimeoutMs = 250;
// Files SQLite keeps beside the database. They move aside with it, since its latest commits
// may be in them.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type INTEGER NOT NULL CHECK (type IN (1, 2)),"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((type = 1) = (int_value IS NOT NULL) AND (type = 2) = (text_value IS NOT NULL))"
    ") WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Resets a statement when a read or write is done with it, so no read transaction stays open
// (an open one would hold back checkpoints).
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() { sqlite3_reset(statement_); }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

// The text is only read during the step that follows, so SQLite need not copy it. An empty
// view may have no data pointer, which SQLite would bind as NULL instead of "".
bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                             SQLITE_UTF8) == SQLITE_OK;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += suffix;
  return result;
}

// "<file>.corrupt-<unix time>", with "-2", "-3", ... when that name is taken already.
fs::path AsidePath(const fs::path& path) {
  const fs::path base = WithSuffix(path, Str(".corrupt-", static_cast<long long>(std::time(nullptr))));
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = WithSuffix(base, Str("-", n));
  return candidate;
}

bool MoveAside(const fs::path& path, const fs::path& aside, std::string& error) {
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // Best effort: one left behind is dropped by SQLite when the fresh file is made.
  for (const char* suffix : kSidecars) {
    const fs::path sidecar = WithSuffix(path, suffix);
    if (fs::exists(fs::symlink_status(sidecar, ec))) fs::rename(sidecar, WithSuffix(aside, suffix), ec);
  }
  return true;
}

// A new file may go into a folder that does not exist yet.
void CreateFolderOf(const fs::path& path) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
}

// The integrity check reports one problem a line, possibly hundreds: the log gets the first few.
std::string OneLine(std::string_view text) {
  constexpr size_t kMaxLength = 240;
  std::string line;
  for (char c : text.substr(0, kMaxLength)) {
    if (c == '\n')
      line += "; ";
    else
      line += c;
  }
  if (text.size() > kMaxLength) line += "...";
  return line;
}

void LogTooLong(std::string_view key) {
  Log::Error(Str("PreferenceStore: not writing \"", key.substr(0, 64), "\": too long for the store"));
}
}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(fs::path path) : path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  for (sqlite3_stmt* statement : {upsert_, select_, exists_, delete_, deleteAll_}) sqlite3_finalize(statement);
  sqlite3_close(db_);  // the last connection checkpoints and removes the journal
}

std::unique_ptr<PreferenceStore> SqlitePreferenceStore::Open(const fs::path& path, OpenReport* report) {
  OpenReport local;
  OpenReport& out = report ? *report : local;
  out = OpenReport{};
  auto inMemory = [&](std::string_view reason) -> std::unique_ptr<PreferenceStore> {
    Log::Error(Str("PreferenceStore: cannot keep a save file at ", path.string(), " (", reason,
                   "); preferences are kept in memory until the game exits"));
    out.inMemory = true;
    return std::make_unique<MemoryPreferenceStore>();
  };

  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  const bool existed = fs::exists(status);
  if (existed && !fs::is_regular_file(status)) return inMemory("the path is not a file");
  if (!existed) CreateFolderOf(path);

  Failure failure;
  std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
  if (store->Connect(failure)) return store;
  store.reset();  // closed before its file moves
  if (!existed) return inMemory(failure.reason);
  // Locked by another process: the file may be fine, so it stays where it is.
  if (failure.code == SQLITE_BUSY || failure.code == SQLITE_LOCKED)
    return inMemory(Str("the file is in use: ", failure.reason));

  const fs::path aside = AsidePath(path);
  std::string moveError;
  if (!MoveAside(path, aside, moveError))
    return inMemory(Str(failure.reason, "; it could not be moved aside: ", moveError));
  Log::Warning(Str("PreferenceStore: save file ", path.string(), " is unusable (", failure.reason, "); moved it to ",
                   aside.string(), " and started a fresh one"));
  out.recovered = true;
  out.movedTo = aside;

  store.reset(new SqlitePreferenceStore(path));
  if (store->Connect(failure)) return store;
  return inMemory(failure.reason);
}

bool SqlitePreferenceStore::Connect(Failure& failure) {
  auto fail = [&](int code, std::string reason) {
    failure = Failure{code, std::move(reason)};
    return false;
  };
  auto sqliteError = [&](int code) { return fail(code, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)); };
  // Runs fixed start-up SQL and hands back the first column of its first row as text.
  auto query = [&](const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(statement);
      if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        result = text ? text : "";
        rc = SQLITE_OK;
      } else if (rc == SQLITE_DONE) {
        result.clear();
        rc = SQLITE_OK;
      }
    }
    if (rc != SQLITE_OK) sqliteError(rc);
    sqlite3_finalize(statement);
    return rc == SQLITE_OK;
  };

  const int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return sqliteError(rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite quietly opens a write-protected file read-only; every later write would fail.
  if (sqlite3_db_readonly(db_, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

  // Only reads until the file is known to be ours, so a file moved aside is as it was found.
  std::string text;
  if (!query("PRAGMA quick_check", text)) return false;  // the first read: "not a database" shows here
  if (text != "ok") return fail(SQLITE_CORRUPT, Str("integrity check: ", OneLine(text)));
  if (!query("PRAGMA user_version", text)) return false;
  const bool fresh = text == "0";
  if (fresh) {
    if (!query("SELECT count(*) FROM sqlite_master", text)) return false;
    if (text != "0") return fail(SQLITE_ERROR, "unknown schema: tables without a schema version");
  } else if (text != Str(kSchemaVersion)) {
    return fail(SQLITE_ERROR, Str("unknown schema version ", text));
  }

  if (!query("PRAGMA journal_mode = WAL", text)) return false;
  if (text != "wal") return fail(SQLITE_CANTOPEN, Str("no write-ahead journal possible (journal mode ", text, ")"));
  if (!query("PRAGMA synchronous = NORMAL", text)) return false;
  if (fresh) {
    if (const int created = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr); created != SQLITE_OK)
      return sqliteError(created);
  }
  return Prepare(failure);
}

bool SqlitePreferenceStore::Prepare(Failure& failure) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&upsert_, "INSERT OR REPLACE INTO prefs (key, type, int_value, text_value) VALUES (?1, ?2, ?3, ?4)"},
      {&select_, "SELECT type, int_value, text_value FROM prefs WHERE key = ?1"},
      {&exists_, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& [statement, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) != SQLITE_OK) {
      failure = Failure{SQLITE_ERROR, Str("unknown schema: ", sqlite3_errmsg(db_))};
      return false;
    }
  }
  return true;
}

void SqlitePreferenceStore::RunWrite(sqlite3_stmt* statement, std::string_view key, const char* what) {
  ResetOnExit reset(statement);
  if (sqlite3_step(statement) != SQLITE_DONE)
    Log::Error(
        Str("PreferenceStore: could not ", what, " \"", key, "\" in ", path_.string(), ": ", sqlite3_errmsg(db_)));
}

void SqlitePreferenceStore::SetInt(std::string_view key, std::int32_t value) {
  if (!BindText(upsert_, 1, key)) return LogTooLong(key);
  sqlite3_bind_int(upsert_, 2, kTypeInt);
  sqlite3_bind_int(upsert_, 3, value);
  sqlite3_bind_null(upsert_, 4);
  RunWrite(upsert_, key, "write");
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!BindText(upsert_, 1, key) || !BindText(upsert_, 4, value)) return LogTooLong(key);
  sqlite3_bind_int(upsert_, 2, kTypeString);
  sqlite3_bind_null(upsert_, 3);
  RunWrite(upsert_, key, "write");
}

std::int32_t SqlitePreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  ResetOnExit reset(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Log::Error(Str("PreferenceStore: could not read \"", key, "\": ", sqlite3_errmsg(db_)));
    return defaultValue;
  }
  if (sqlite3_column_int(select_, 0) != kTypeInt) return defaultValue;
  const sqlite3_int64 value = sqlite3_column_int64(select_, 1);
  // Only this store writes the file, but a value edited in by hand must not wrap around.
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return defaultValue;
  return static_cast<std::int32_t>(value);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  ResetOnExit reset(select_);
  BindText(select_, 1, key);
  const int rc = sqlite3_step(select_);
  if (rc != SQLITE_ROW) {
    if (rc != SQLITE_DONE) Log::Error(Str("PreferenceStore: could not read \"", key, "\": ", sqlite3_errmsg(db_)));
    return std::string(defaultValue);
  }
  if (sqlite3_column_int(select_, 0) != kTypeString) return std::string(defaultValue);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 2));
  const int size = sqlite3_column_bytes(select_, 2);  // after column_text: the size of that UTF-8
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
  ResetOnExit reset(exists_);
  BindText(exists_, 1, key);
  const int rc = sqlite3_step(exists_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE)
    Log::Error(Str("PreferenceStore: could not read \"", key, "\": ", sqlite3_errmsg(db_)));
  return rc == SQLITE_ROW;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
  BindText(delete_, 1, key);
  RunWrite(delete_, key, "delete");
}

void SqlitePreferenceStore::DeleteAll() {
  ResetOnExit reset(deleteAll_);
  if (sqlite3_step(deleteAll_) != SQLITE_DONE)
    Log::Error(Str("PreferenceStore: could not delete all keys in ", path_.string(), ": ", sqlite3_errmsg(db_)));
}

void SqlitePreferenceStore::Save() {
  const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  // Busy only means a reader elsewhere holds part of the journal back; it goes at a later checkpoint.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY)
    Log::Warning(Str("PreferenceStore: checkpoint of ", path_.string(), " failed: ", sqlite3_errmsg(db_)));
}
