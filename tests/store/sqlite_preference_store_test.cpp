// The save file itself: persistence, the file format, and recovery from bad files.
#include "platform/store/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "tests/store/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs SQL on the file through a connection of its own, as another program would.
void Sql(const fs::path& file, const char* sql) {
  // Must be called while no store holds a lock on the file. The ASSERT ends only this helper, not
  // the calling test.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Returns the first column of the first row as text, so the query must give a value there that is
// not NULL. A failed open, a bad statement or an empty result leaves "<error>", which then shows
// up in the caller's comparison.
std::string SqlText(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* statement = nullptr;
  std::string result = "<error>";
  if (sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
      sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
    result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  // The statement goes first, because sqlite3_close refuses to close a connection that still has
  // one. Both calls accept null, so the failure paths need no branches.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return result;
}

class SqlitePreferenceStoreTest : public testing::Test {
 protected:
  TempFolder folder;
  fs::path file = folder / "prefs.db";
  SqlitePreferenceStore::OpenReport report;

  // Every open fills the same report, so it describes the latest open only. The returned store
  // must be released before the file is changed from outside.
  std::unique_ptr<PreferenceStore> Open() { return SqlitePreferenceStore::Open(file, &report); }
  std::vector<fs::path> Listing() const {
    std::vector<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder.path())) names.push_back(entry.path().filename());
    return names;
  }
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
  // Includes both int limits, zero and a key with odd spacing. The defaults used on reading, 7 and
  // "default", are not among the values, so a missing row cannot pass.
  const std::pair<const char*, std::int32_t> ints[] = {
      {"p1 . coins", 1234}, {"p1 . min", INT32_MIN}, {"p1 . max", INT32_MAX}, {"p1 . zero", 0}, {"p 1 . . x", -1}};
  const std::pair<const char*, const char*> strings[] = {
      {"p1 . name", "Zoë \"Z\" O'Neil"}, {"p1 . lang", "ไทย"}, {"p1 . empty", ""}, {"p1 . emoji", "🎯🏀"}};
  {
    auto store = Open();
    for (const auto& [key, value] : ints) store->SetInt(key, value);
    for (const auto& [key, value] : strings) store->SetString(key, value);
    store->SetInt("p1 . deleted", 5);
    store->DeleteKey("p1 . deleted");
  }
  auto store = Open();
  EXPECT_FALSE(report.recovered);
  EXPECT_FALSE(report.inMemory);
  for (const auto& [key, value] : ints) EXPECT_EQ(store->GetInt(key, 7), value) << key;
  for (const auto& [key, value] : strings) EXPECT_EQ(store->GetString(key, "default"), value) << key;
  EXPECT_FALSE(store->HasKey("p1 . deleted"));

  store->DeleteAll();
  // Closed before the reopen: in a plain assignment the new store would be opened while the old
  // connection still had the file.
  store.reset();
  store = Open();
  EXPECT_FALSE(store->HasKey("p1 . coins"));
}

TEST_F(SqlitePreferenceStoreTest, FileUsesWalAndRecordsItsSchemaVersion) {
  // The temporary store is closed at the end of this statement, so the queries below see what is
  // left in the file. WAL mode is recorded in the database file, so a new connection reports it
  // too.
  Open()->SetInt("p1 . coins", 3);
  EXPECT_EQ(SqlText(file, "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(SqlText(file, "PRAGMA user_version"), "1");
  // The query joins the type column and the value, so "1:3" means that an int is stored as type 1
  // with the value 3.
  EXPECT_EQ(SqlText(file, "SELECT type || ':' || int_value FROM prefs WHERE key = 'p1 . coins'"), "1:3");
}

TEST_F(SqlitePreferenceStoreTest, EveryWriteSurvivesAKilledProcess) {
  // The child opens its own store after the fork, because an SQLite connection must not be carried
  // across one.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqlitePreferenceStore::Open(file);
    store->SetInt("p1 . coins", 77);
    store->SetString("p1 . name", "Kai");
    store->SetInt("p1 . coins", 78);
    kill(getpid(), SIGKILL);  // no destructor, no close, no checkpoint
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Proves that the child died from the signal. Had it reached _exit, the writes could owe their
  // survival to a normal end.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = Open();
  EXPECT_FALSE(report.recovered);
  // 78 is the last of the two writes to this key, so even the write just before the kill was
  // already in the file or its log.
  EXPECT_EQ(store->GetInt("p1 . coins", -1), 78);
  EXPECT_EQ(store->GetString("p1 . name", ""), "Kai");
}

TEST_F(SqlitePreferenceStoreTest, CreatesAMissingFileAndFolder) {
  // Two folder levels are missing, so Open must create the whole path and not just the last
  // folder.
  file = folder / "data" / "kickback" / "prefs.db";
  Open()->SetInt("p1 . coins", 9);
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(Open()->GetInt("p1 . coins", -1), 9);
}

// SQLite takes a file of zero length as a new, empty database. It must therefore not count as
// damaged: nothing is moved aside and nothing is logged.
TEST_F(SqlitePreferenceStoreTest, AnEmptyFileBecomesAFreshStoreWithoutRecovery) {
  WriteFile(file, "");
  LogCapture log;
  Open()->SetInt("p1 . coins", 1);
  EXPECT_FALSE(report.recovered);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(Open()->GetInt("p1 . coins", -1), 1);
}

TEST_F(SqlitePreferenceStoreTest, AnIntOutOfRangeInTheFileGivesTheDefault) {
  Open()->SetInt("p1 . coins", 1);
  // 1 << 40 is 1099511627776, far above INT32_MAX. Its low 32 bits are all zero, so a plain cast
  // would give 0, while the test expects the default -1.
  Sql(file, "UPDATE prefs SET int_value = 1 << 40 WHERE key = 'p1 . coins'");
  EXPECT_EQ(Open()->GetInt("p1 . coins", -1), -1);
}

// Each fixture spoils a file that held "old . coins" in its own way.
struct BadFile {
  // The name ends up in the test name. spoil gets the path of a closed, valid store file and
  // changes it in place or replaces it.
  const char* name;
  std::function<void(const fs::path&)> spoil;
};
void PrintTo(const BadFile& value, std::ostream* out) { *out << value.name; }

const BadFile kBadFiles[] = {
    {"GarbageBytes",
     [](const fs::path& file) {
       std::string bytes(8192, '\0');
       // A fixed formula, so each run gets the same bytes. They start with 13 and 151, which is
       // not how an SQLite file begins.
       for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919 + 13) % 251);
       WriteFile(file, bytes);
     }},
    {"TextFile", [](const fs::path& file) { WriteFile(file, "coins=100\nname=Ana\n"); }},
    {"TruncatedDatabase", [](const fs::path& file) { fs::resize_file(file, 1500); }},
    {"DamagedPage",
     [](const fs::path& file) {
       // Opened for reading and writing because that keeps the existing content, while writing
       // alone would empty the file.
       std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
       // Byte 8292, which lies in the third page at SQLite's default page size of 4096. The 2000
       // bytes end inside that page, so the header and the first page stay valid and a check of
       // the header alone would not notice the damage.
       bytes.seekp(2 * 4096 + 100);
       const std::string junk(2000, '\x5a');
       bytes.write(junk.data(), static_cast<std::streamsize>(junk.size()));
     }},
    {"ForeignDatabase",
     [](const fs::path& file) {
       // A valid SQLite database with a table of another name: nothing in it is damaged, but it is
       // not a store of this kind and must not be written into.
       fs::remove(file);
       Sql(file, "CREATE TABLE settings (name TEXT, value TEXT)");
     }},
    {"OurTableWithoutVersion", [](const fs::path& file) { Sql(file, "PRAGMA user_version = 0"); }},
    {"NewerSchemaVersion", [](const fs::path& file) { Sql(file, "PRAGMA user_version = 2"); }},
    {"VersionWithoutTable", [](const fs::path& file) { Sql(file, "DROP TABLE prefs; CREATE TABLE other (x)"); }},
};

// Combines the fixture above with a parameter, so each bad file gets the same folder, report and
// Open().
class RecoveryTest : public SqlitePreferenceStoreTest, public testing::WithParamInterface<BadFile> {};

TEST_P(RecoveryTest, MovesTheBadFileAsideAndStartsFresh) {
  {
    auto store = Open();
    // Enough rows for several pages, so that damage past the first page hits data.
    for (int i = 0; i < 400; ++i) store->SetString(Str("old . filler ", i), std::string(40, 'f'));
    // The marker that must be gone after recovery. Leaving this block closes the store, which
    // moves the WAL content into the main file, so spoil works on the complete data.
    store->SetInt("old . coins", 5);
  }
  GetParam().spoil(file);
  // Read after the spoiling and before the reopen, so the comparison below shows whether Open
  // wrote to the bad file before moving it.
  const std::string badBytes = ReadFile(file);

  LogCapture log;
  auto store = Open();
  ASSERT_TRUE(report.recovered);
  EXPECT_FALSE(report.inMemory);
  EXPECT_EQ(report.movedTo.parent_path(), file.parent_path());
  // A match at position 0 means that the new name starts with the old file name, and the line
  // above checks that it stays in the same folder, where a user can find it.
  EXPECT_EQ(report.movedTo.filename().string().rfind("prefs.db.corrupt-", 0), 0u) << report.movedTo;
  EXPECT_TRUE(ReadFile(report.movedTo) == badBytes) << "the bad file was changed before it was moved";
  // Recovery logs exactly one line, and that line names both the original path and the new one.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(file.string()), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(report.movedTo.string()), std::string::npos) << log.lines()[0];
  EXPECT_EQ(log.lines()[0].find('\n'), std::string::npos);

  EXPECT_FALSE(store->HasKey("old . coins"));
  store->SetInt("new . coins", 6);
  store.reset();
  store = Open();
  // The replacement file must itself be valid: a second open finds nothing to recover and still
  // has the new value.
  EXPECT_FALSE(report.recovered);
  EXPECT_EQ(store->GetInt("new . coins", -1), 6);
}

INSTANTIATE_TEST_SUITE_P(BadFiles, RecoveryTest, testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// Two recoveries so close together could get the same name from a clock, and the second move would
// then overwrite the first file. The names must differ and both contents must survive.
TEST_F(SqlitePreferenceStoreTest, RecoveriesInOneSecondKeepEveryBadFile) {
  LogCapture log;
  WriteFile(file, "first bad file");
  Open();
  // Copied now, because the next Open() overwrites the report.
  const fs::path first = report.movedTo;
  WriteFile(file, "second bad file");
  Open();
  ASSERT_TRUE(report.recovered);
  EXPECT_NE(report.movedTo, first);
  EXPECT_EQ(ReadFile(first), "first bad file");
  EXPECT_EQ(ReadFile(report.movedTo), "second bad file");
}

TEST_F(SqlitePreferenceStoreTest, RecoveryWarnsAndTheMemoryFallbackIsAnError) {
  std::vector<LogLevel> levels;
  // The sink refers to the local vector, so the previous sink has to be put back before this test
  // ends.
  Log::Sink previous = Log::SetSink([&](LogLevel level, const std::string&) { levels.push_back(level); });
  WriteFile(file, "not a database at all");
  Open();
  // The recovery left a fresh database at this path. A folder in its place cannot be opened as a
  // file, so the next Open() has to use memory.
  fs::remove(file);
  fs::create_directory(file);
  Open();
  Log::SetSink(std::move(previous));
  // Exactly one message per open. Losing an old file is a warning because saving still works,
  // while the memory fallback is an error because nothing will be kept.
  EXPECT_EQ(levels, (std::vector<LogLevel>{LogLevel::Warning, LogLevel::Error}));
}

// No file can be kept at these paths; the game still gets a working store.
struct Unwritable {
  // make prepares the obstacle inside the folder and returns the path to open. It must leave
  // exactly one entry at the top of the folder, which the test counts at the end.
  const char* name;
  std::function<fs::path(const TempFolder&)> make;
};
void PrintTo(const Unwritable& value, std::ostream* out) { *out << value.name; }

const Unwritable kUnwritable[] = {
    {"PathIsAFolder",
     [](const TempFolder& folder) {
       // The inner folder makes prefs.db a folder with content, so a simple remove could not clear
       // it away.
       fs::create_directories(folder / "prefs.db" / "inside");
       return folder / "prefs.db";
     }},
    {"FolderIsAFile",
     [](const TempFolder& folder) {
       // The parent of the database path is a regular file, so the folder can neither be created
       // nor entered.
       WriteFile(folder / "data", "a file where the data folder should be");
       return folder / "data" / "prefs.db";
     }},
};

class UnwritableTest : public testing::TestWithParam<Unwritable> {};

TEST_P(UnwritableTest, FallsBackToMemory) {
  TempFolder folder;
  const fs::path path = GetParam().make(folder);
  SqlitePreferenceStore::OpenReport report;
  LogCapture log;
  auto store = SqlitePreferenceStore::Open(path, &report);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(report.inMemory);
  // A path that cannot be used is not a damaged file, so nothing may be moved aside. The single
  // log line that names the path tells the user why progress is not kept.
  EXPECT_FALSE(report.recovered);
  EXPECT_EQ(log.Count(path.string()), 1);
  store->SetInt("p1 . coins", 4);
  store->SetString("p1 . name", "Ana");
  EXPECT_EQ(store->GetInt("p1 . coins", -1), 4);
  EXPECT_EQ(store->GetString("p1 . name", ""), "Ana");
  // Whatever was at the path is left alone.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

INSTANTIATE_TEST_SUITE_P(Paths, UnwritableTest, testing::ValuesIn(kUnwritable),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(SqlitePreferenceStoreTest, AGoodFileInAReadOnlyFolderIsKeptAndMemoryUsed) {
  Open()->SetInt("p1 . coins", 8);
  // The folder can still be listed and entered, but no file can be created in it, and a WAL
  // database needs its side files next to it.
  fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores permission bits, so the folder would stay writable and the case could not be
  // tested.
  if (access(folder.path().c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user (root)";
  LogCapture log;
  auto store = Open();
  EXPECT_TRUE(report.inMemory);
  EXPECT_FALSE(report.recovered);
  store->SetInt("p1 . coins", 9);
  EXPECT_EQ(store->GetInt("p1 . coins", -1), 9);
  // Write permission is needed again for the reopen, and for removing the folder when the test
  // ends. The 8 below shows that the 9 went only to memory.
  fs::permissions(folder.path(), fs::perms::owner_all);
  EXPECT_EQ(Open()->GetInt("p1 . coins", -1), 8);
}

TEST_F(SqlitePreferenceStoreTest, AFileLockedByAnotherProgramIsNotMovedAside) {
  Open()->SetInt("p1 . coins", 8);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // WAL mode normally lets readers in beside a writer, so a plain transaction would not be enough.
  // The exclusive locking mode set before it keeps every other connection out.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM prefs;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  LogCapture log;
  auto store = Open();
  // Being locked says nothing about the content. Moving the file aside would take good data away
  // from the program that is using it, so the store falls back to memory.
  EXPECT_TRUE(report.inMemory);
  EXPECT_FALSE(report.recovered);
  EXPECT_TRUE(log.Contains("in use"));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  // In exclusive locking mode the COMMIT alone does not give up the lock; closing the connection
  // does. Only then can the next open read the untouched 8.
  sqlite3_close(other);

  EXPECT_EQ(Open()->GetInt("p1 . coins", -1), 8);
  EXPECT_FALSE(report.recovered);
}

}  // namespace
