/*
 * Checks that the static PlayerPrefs calls go to whichever store is installed, and to a built-in
 * memory store when none is. Values are written through one side and read through the other, so
 * each check shows where the data really went. Install takes a plain pointer without owning the
 * store, so a test must uninstall its store before that store is destroyed. The built-in store
 * lasts for the whole process, so it is emptied before each test.
 */
#include "platform/store/player_prefs.h"

#include <gtest/gtest.h>

#include "platform/store/memory_preference_store.h"
#include "platform/store/sqlite_preference_store.h"
#include "tests/store/temp_folder.h"

namespace {

class PlayerPrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Uninstalling first makes DeleteAll clear the built-in store and not a store that is still
    // installed.
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::DeleteAll();
  }
  void TearDown() override { PlayerPrefs::Install(nullptr); }
};

TEST_F(PlayerPrefsTest, ForwardsEveryCallToTheInstalledStore) {
  MemoryPreferenceStore store;
  PlayerPrefs::Install(&store);
  EXPECT_EQ(&PlayerPrefs::Current(), &store);

  PlayerPrefs::SetInt("p1 . coins", 12);
  PlayerPrefs::SetString("p1 . name", "Ana");
  EXPECT_EQ(store.GetInt("p1 . coins", -1), 12);
  EXPECT_EQ(store.GetString("p1 . name", ""), "Ana");

  store.SetInt("p1 . best", 40);
  EXPECT_EQ(PlayerPrefs::GetInt("p1 . best"), 40);
  EXPECT_TRUE(PlayerPrefs::HasKey("p1 . best"));
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 3), 3);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  // The key exists but holds an int, so reading it as a string gives the default and not "12".
  EXPECT_EQ(PlayerPrefs::GetString("p1 . coins", "x"), "x");

  PlayerPrefs::DeleteKey("p1 . best");
  EXPECT_FALSE(store.HasKey("p1 . best"));
  PlayerPrefs::Save();
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(store.HasKey("p1 . coins"));
}

TEST_F(PlayerPrefsTest, UninstallingReturnsToTheBuiltInMemoryStore) {
  PlayerPrefs::SetInt("p1 . coins", 1);  // nothing installed yet: the built-in store answers
  MemoryPreferenceStore store;
  PlayerPrefs::Install(&store);
  EXPECT_FALSE(PlayerPrefs::HasKey("p1 . coins"));
  PlayerPrefs::SetInt("p1 . coins", 2);

  PlayerPrefs::Install(nullptr);
  // The built-in store kept its 1 while the other store was installed, so switching stores neither
  // copies nor clears values.
  EXPECT_EQ(PlayerPrefs::GetInt("p1 . coins"), 1);
  PlayerPrefs::SetInt("p1 . coins", 3);
  EXPECT_EQ(store.GetInt("p1 . coins", -1), 2);
}

TEST_F(PlayerPrefsTest, WritesThroughToTheSaveFile) {
  TempFolder folder;
  {
    auto store = SqlitePreferenceStore::Open(folder / "prefs.db");
    PlayerPrefs::Install(store.get());
    PlayerPrefs::SetInt("p1 . coins", 250);
    PlayerPrefs::SetString("p1 . name", "Kai");
    // Must come before the block ends, because the store is destroyed there and PlayerPrefs would
    // keep pointing at it.
    PlayerPrefs::Install(nullptr);
  }
  auto store = SqlitePreferenceStore::Open(folder / "prefs.db");
  EXPECT_EQ(store->GetInt("p1 . coins", -1), 250);
  EXPECT_EQ(store->GetString("p1 . name", ""), "Kai");
}

}  // namespace
