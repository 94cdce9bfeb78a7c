// The semantics every PreferenceStore keeps, checked on each implementation.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/store/memory_preference_store.h"
#include "platform/store/sqlite_preference_store.h"
#include "tests/store/temp_folder.h"

namespace {

// One way to make a store. The factory gets the test's folder, so a store that needs a file keeps
// it there and no test sees another's data.
struct Implementation {
  const char* name;
  std::function<std::unique_ptr<PreferenceStore>(const TempFolder&)> make;
};
void PrintTo(const Implementation& value, std::ostream* out) { *out << value.name; }

// A new implementation is added here and then runs every test of the suite. The name becomes part
// of the test name, so it may hold only letters and digits.
const Implementation kImplementations[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<MemoryPreferenceStore>(); }},
    {"Sqlite", [](const TempFolder& folder) { return SqlitePreferenceStore::Open(folder / "prefs.db"); }},
};

class PreferenceStoreTest : public testing::TestWithParam<Implementation> {
 protected:
  TempFolder folder;
  // Built after folder, because members are initialised in declaration order, and destroyed before
  // it, so the database is closed before its folder goes away.
  std::unique_ptr<PreferenceStore> store = GetParam().make(folder);
};

TEST_P(PreferenceStoreTest, IntsRoundTrip) {
  // The limits of the range and their neighbours catch a store that narrows or shifts values. The
  // default 7 is not in the list, so a lost value cannot pass as a match.
  const std::int32_t values[] = {0, 1, -1, 42, INT32_MIN, INT32_MAX, INT32_MIN + 1, INT32_MAX - 1};
  for (std::int32_t value : values) {
    store->SetInt("p1 . coins", value);
    EXPECT_EQ(store->GetInt("p1 . coins", 7), value);
  }
}

TEST_P(PreferenceStoreTest, StringsRoundTrip) {
  // The samples hold quotes and a whole SQL statement, LIKE wildcards and a bind marker, control
  // characters, several scripts and a long text. All must come back byte for byte.
  const std::string values[] = {
      "",
      "plain",
      "it's \"quoted\"; DROP TABLE prefs; --",
      "back\\slash % _ ?1",
      "line\nbreak\ttab",
      "Ünïcødé ✓ 日本語 العربية हिन्दी ไทย 🎯",
      std::string(10000, 'x'),
  };
  for (const std::string& value : values) {
    store->SetString("p1 . name", value);
    EXPECT_EQ(store->GetString("p1 . name", "default"), value);
  }
  // The data pointer of such a view is null, and SQLite binds a null text pointer as NULL, so a
  // store that passes it on unchecked would lose the difference between "" and no value.
  store->SetString("p1 . empty", std::string_view());  // a view with no data is still ""
  EXPECT_TRUE(store->HasKey("p1 . empty"));
  EXPECT_EQ(store->GetString("p1 . empty", "default"), "");
}

TEST_P(PreferenceStoreTest, MissingKeysAndOtherTypesGiveTheDefault) {
  EXPECT_EQ(store->GetInt("missing", 5), 5);
  EXPECT_EQ(store->GetString("missing", "none"), "none");
  EXPECT_FALSE(store->HasKey("missing"));

  // Values are not converted between types: "12" read as an int gives -3, not 12. HasKey ignores
  // the type, so it is true for both keys.
  store->SetString("p1 . best", "12");
  EXPECT_EQ(store->GetInt("p1 . best", -3), -3);
  store->SetInt("p1 . level", 4);
  EXPECT_EQ(store->GetString("p1 . level", "none"), "none");
  EXPECT_TRUE(store->HasKey("p1 . best"));
  EXPECT_TRUE(store->HasKey("p1 . level"));
}

// A key holds one value of one type. Writing the other type replaces the old value, so after
// "gold" the int 3 must not show through.
TEST_P(PreferenceStoreTest, OverwriteChangesType) {
  store->SetInt("p1 . skin", 3);
  store->SetString("p1 . skin", "gold");
  EXPECT_EQ(store->GetString("p1 . skin", ""), "gold");
  EXPECT_EQ(store->GetInt("p1 . skin", -1), -1);
  store->SetInt("p1 . skin", 9);
  EXPECT_EQ(store->GetInt("p1 . skin", -1), 9);
  EXPECT_EQ(store->GetString("p1 . skin", "none"), "none");
}

TEST_P(PreferenceStoreTest, KeysMatchExactly) {
  const char* keys[] = {"p1 . coins", "p1.coins", "p1 . coins ", "P1 . coins", "", "p2 . coins"};
  // Each key gets its own number, 0 to 5. If case were ignored, "P1 . coins" would overwrite the
  // first key and that one would read 3 where 0 is expected. The empty string is a key like the
  // others.
  for (int i = 0; const char* key : keys) store->SetInt(key, i++);
  for (int i = 0; const char* key : keys) EXPECT_EQ(store->GetInt(key, -1), i++) << '"' << key << '"';
}

TEST_P(PreferenceStoreTest, DeleteKeyAndDeleteAll) {
  store->SetInt("p1 . coins", 10);
  store->SetString("p1 . name", "Ana");
  store->SetInt("p2 . coins", 20);

  // Deleting takes only the exact key: the other p1 key and the same name under p2 must survive.
  store->DeleteKey("p1 . coins");
  store->DeleteKey("never set");  // harmless
  EXPECT_FALSE(store->HasKey("p1 . coins"));
  EXPECT_EQ(store->GetInt("p1 . coins", -1), -1);
  EXPECT_EQ(store->GetString("p1 . name", ""), "Ana");
  EXPECT_EQ(store->GetInt("p2 . coins", -1), 20);

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("p1 . name"));
  EXPECT_FALSE(store->HasKey("p2 . coins"));
  store->SetInt("p2 . coins", 21);  // still usable afterwards
  EXPECT_EQ(store->GetInt("p2 . coins", -1), 21);
}

// Save may be called on an empty store and twice in a row. It neither changes values nor closes
// the store to later writes.
TEST_P(PreferenceStoreTest, SaveIsHarmless) {
  store->Save();
  store->SetInt("p1 . coins", 1);
  store->Save();
  store->Save();
  EXPECT_EQ(store->GetInt("p1 . coins", -1), 1);
  store->SetInt("p1 . coins", 2);
  EXPECT_EQ(store->GetInt("p1 . coins", -1), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreTest, testing::ValuesIn(kImplementations),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
