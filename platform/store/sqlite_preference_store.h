// The game's saved preferences in one SQLite file. Every write is its own committed
// transaction (WAL journal), so a killed process loses nothing that was set before it died.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferenceStore final : public PreferenceStore {
 public:
  // What Open had to do to hand out a working store.
  struct OpenReport {
    bool recovered = false;         // the file was unusable and was moved aside
    std::filesystem::path movedTo;  // "<file>.corrupt-<unix time>" when recovered
    bool inMemory = false;          // no file could be written here: values last until exit
  };

  // Opens the store at path, creating the file (and its folder) when missing. Never fails:
  // a file that cannot be opened, is not a database, fails its integrity check or has a
  // schema this build does not know is moved aside (one warning line naming both paths) and
  // a fresh file is started; when no file can be written at path at all (a folder, an
  // unwritable place, a file another process keeps locked) the result is a memory store and
  // an error line. report, when given, tells which of these happened.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& path, OpenReport* report = nullptr);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  void SetInt(std::string_view key, std::int32_t value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;
  // Checkpoints the journal into the main file, which also makes every earlier write
  // survive a power loss (a commit alone survives a killed process).
  void Save() override;

  const std::filesystem::path& path() const { return path_; }

 private:
  struct Failure;

  explicit SqlitePreferenceStore(std::filesystem::path path);
  // Opens and checks the file and prepares the statements; false (with the reason) when the
  // file cannot serve as this game's store. The destructor cleans up either way.
  bool Connect(Failure& failure);
  bool Prepare(Failure& failure);
  void RunWrite(sqlite3_stmt* statement, std::string_view key, const char* what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  // Prepared once for the life of the store; keys and values are always bound parameters.
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* exists_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};
