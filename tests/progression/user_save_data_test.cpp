// The per-profile save store: keys, defaults written on first read, profiles, responders.
#include "progression/user_save_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"

namespace {

// A memory store that counts flushes and remembers the active profile at each one.
class FlushCountingStore : public PreferenceStore {
 public:
  // Reads and writes pass straight to inner; only Save adds behaviour, by recording each flush.
  void SetInt(std::string_view key, std::int32_t value) override { inner.SetInt(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner.SetString(key, value); }
  std::int32_t GetInt(std::string_view key, std::int32_t d) const override { return inner.GetInt(key, d); }
  std::string GetString(std::string_view key, std::string_view d) const override { return inner.GetString(key, d); }
  bool HasKey(std::string_view key) const override { return inner.HasKey(key); }
  void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
  void DeleteAll() override { inner.DeleteAll(); }
  void Save() override {
    ++flushes;
    // The id is taken at the moment of the flush, which lets a test tell whether it came before or
    // after a profile switch. A flush while no UserSaveData exists is recorded as "?".
    flushedUnder.push_back(UserSaveData::userSaveData ? UserSaveData::userSaveData->playerID() : "?");
  }

  MemoryPreferenceStore inner;
  int flushes = 0;
  // Gets one entry per flush, but is cleared separately from the counter, so the two need not
  // match.
  std::vector<std::string> flushedUnder;
};

// Records its name with the profile active at the time of the call, such as "first@p1", so one
// list shows both the order of calls and that the new id is already in place. The list is held by
// reference and must outlive the responder.
struct Responder : SaveDataChanged {
  Responder(std::vector<std::string>& log, std::string id) : calls(log), name(std::move(id)) {}
  void OnSaveDataChanged() override { calls.push_back(name + "@" + UserSaveData::userSaveData->playerID()); }
  std::vector<std::string>& calls;
  std::string name;
};

class UserSaveDataTest : public ::testing::Test {
 protected:
  // The store goes in before the component exists, so nothing the component does can miss it. No
  // frame is run in these tests: the component must work as soon as it is added.
  UserSaveDataTest() {
    PlayerPrefs::Install(&store);
    save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
  }
  ~UserSaveDataTest() override { PlayerPrefs::Install(nullptr); }

  FlushCountingStore store;
  LogCapture log;
  Scene scene;
  UserSaveData* save;
};

// One saved number: its getter and setter as member pointers, the key without the profile prefix,
// and the value a new profile starts with. Both loops over the table use it, so a new row gets the
// read and write checks at once.
struct IntProperty {
  int (UserSaveData::*get)();
  void (UserSaveData::*set)(int);
  const char* key;
  int defaultValue;
};

// Keys must match the stored text exactly, spelling included, as with "langugaeKey"; under a
// changed key the values players already saved would no longer be found. Only alertGamesCount (20)
// and sfxOn, musicOn and muteOn (1) have a nonzero default.
const IntProperty kIntProperties[] = {
    {&UserSaveData::tutorialShown, &UserSaveData::SetTutorialShown, "tutorialShown", 0},
    {&UserSaveData::challengeGoal, &UserSaveData::SetChallengeGoal, "ChallengeGoal", 0},
    {&UserSaveData::firstChallenge, &UserSaveData::SetFirstChallenge, "FirstChallenge", 0},
    {&UserSaveData::challengeType, &UserSaveData::SetChallengeType, "ChallengeTypeKey", 0},
    {&UserSaveData::challengeProgress, &UserSaveData::SetChallengeProgress, "ChallengeProgress", 0},
    {&UserSaveData::unusedCoins, &UserSaveData::SetUnusedCoins, "unusedCoinsKey", 0},
    {&UserSaveData::coins, &UserSaveData::SetCoins, "coinsKey", 0},
    {&UserSaveData::targetModeTutorialShown, &UserSaveData::SetTargetModeTutorialShown, "targetModeTutorialShownKey",
     0},
    {&UserSaveData::gamesCount, &UserSaveData::SetGamesCount, "gamesCountKey", 0},
    {&UserSaveData::alertGamesCount, &UserSaveData::SetAlertGamesCount, "alertGamesCount", 20},
    {&UserSaveData::currentRewardProgress, &UserSaveData::SetCurrentRewardProgress, "currentRewardProgressKey", 0},
    {&UserSaveData::language, &UserSaveData::SetLanguage, "langugaeKey", 0},
    {&UserSaveData::highScore, &UserSaveData::SetHighScore, "highScoreKey", 0},
    {&UserSaveData::hardHighScore, &UserSaveData::SetHardHighScore, "hardHighScoreKey", 0},
    {&UserSaveData::targetModeHighScore, &UserSaveData::SetTargetModeHighScore, "targetModeHighScoreKey", 0},
    {&UserSaveData::targetModeHardHighScore, &UserSaveData::SetTargetModeHardHighScore, "targetModeHardHighScoreKey",
     0},
    {&UserSaveData::totalScores, &UserSaveData::SetTotalScores, "totalScoresKey", 0},
    {&UserSaveData::sfxOn, &UserSaveData::SetSfxOn, "sfxKey", 1},
    {&UserSaveData::musicOn, &UserSaveData::SetMusicOn, "musicKey", 1},
    {&UserSaveData::muteOn, &UserSaveData::SetMuteOn, "muteOnKey", 1},
    {&UserSaveData::hapticOn, &UserSaveData::SetHapticOn, "hapticOnKey", 0},
    {&UserSaveData::hardModeOn, &UserSaveData::SetHardModeOn, "hardModeOnKey", 0},
    {&UserSaveData::hardModeToggledOn, &UserSaveData::SetHardModeToggledOn, "hardModeToggledOnKey", 0},
    {&UserSaveData::hardModeToggledOff, &UserSaveData::SetHardModeToggledOff, "hardModeToggledOffKey", 0},
    {&UserSaveData::hardModeOnShown, &UserSaveData::SetHardModeOnShown, "hardModeOnShownKey", 0},
    {&UserSaveData::hardModeOffShown, &UserSaveData::SetHardModeOffShown, "hardModeOffShownKey", 0},
    {&UserSaveData::hardMessageNeedsShown, &UserSaveData::SetHardMessageNeedsShown, "hardMessageNeedsShownKey", 0},
    {&UserSaveData::timerMode, &UserSaveData::SetTimerMode, "timerModeKey", 0},
    {&UserSaveData::curSkin, &UserSaveData::SetCurSkin, "curSkinKey", 0},
};

TEST_F(UserSaveDataTest, AFreshProfileReadsEachDefaultAndKeepsItStored) {
  EXPECT_EQ(UserSaveData::userSaveData, save);
  save->SetPlayerID("p1");
  for (const IntProperty& p : kIntProperties) {
    SCOPED_TRACE(p.key);
    const std::string full = std::string("p1 . ") + p.key;
    log.Clear();
    // Counted afresh for each property, because setting the id and the properties before it have
    // flushed too.
    const int flushes = store.flushes;
    // Reading a missing number also writes it: the getter logs the full key, stores the default
    // and flushes once. For alertGamesCount it returns 20 and leaves 20 under "p1 .
    // alertGamesCount".
    EXPECT_EQ(std::invoke(p.get, save), p.defaultValue);
    EXPECT_TRUE(log.Contains("Missing Int for key " + full));
    EXPECT_TRUE(store.HasKey(full));
    // The fallback of -1 is no property's default, so a value that was never written can't pass
    // for one.
    EXPECT_EQ(store.GetInt(full, -1), p.defaultValue);
    EXPECT_EQ(store.flushes, flushes + 1);

    log.Clear();
    EXPECT_EQ(std::invoke(p.get, save), p.defaultValue);
    EXPECT_EQ(log.Count("Missing Int"), 0) << "only the first read writes";
    EXPECT_EQ(store.flushes, flushes + 1);
  }
}

TEST_F(UserSaveDataTest, WritesGoUnderTheProfileKeyAndAreFlushedAtOnce) {
  save->SetPlayerID("velmora-42");
  for (const IntProperty& p : kIntProperties) {
    SCOPED_TRACE(p.key);
    const int flushes = store.flushes;
    // 1234 differs from all the defaults, and even the on/off properties must give it back
    // unchanged: the setters and getters neither clamp nor convert.
    std::invoke(p.set, save, 1234);
    EXPECT_EQ(store.flushes, flushes + 1);
    EXPECT_EQ(store.GetInt(std::string("velmora-42 . ") + p.key, -1), 1234);
    EXPECT_EQ(std::invoke(p.get, save), 1234);
  }
}

// Strings differ from the numbers: reading a missing one gives an empty string and leaves no key,
// log line or flush behind.
TEST_F(UserSaveDataTest, StringsReadEmptyWithoutWritingAndAreWrittenWhenSet) {
  save->SetPlayerID("p1");
  // Drops the lines logged by SetPlayerID, so the empty log expected below speaks for the reads
  // alone.
  log.Clear();
  const int flushes = store.flushes;
  EXPECT_EQ(save->languageCode(), "");
  EXPECT_EQ(save->leaderboardName(), "");
  EXPECT_FALSE(store.HasKey("p1 . languageCodeKey"));
  EXPECT_FALSE(store.HasKey("p1 . leaderboardNameKey"));
  EXPECT_FALSE(save->hasLanguageCodeSet());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(store.flushes, flushes);

  save->SetLanguageCode("pt-bt");
  save->SetLeaderboardName("Swift Otter");
  // Two setters, two flushes: writes are not gathered into one.
  EXPECT_EQ(store.flushes, flushes + 2);
  EXPECT_TRUE(save->hasLanguageCodeSet());
  EXPECT_EQ(store.GetString("p1 . languageCodeKey", ""), "pt-bt");
  EXPECT_EQ(save->leaderboardName(), "Swift Otter");

  // A language counts as set only once it has a nonzero value; a new profile's 0 means that none
  // has been chosen.
  EXPECT_FALSE(save->hasLanguageSet());
  save->SetLanguage(29);
  EXPECT_TRUE(save->hasLanguageSet());
}

TEST_F(UserSaveDataTest, SkinFlagsLiveUnderTheIndexWithoutASeparator) {
  save->SetPlayerID("p1");
  EXPECT_FALSE(save->hasSkinUnlocked("12"));
  save->setSkinUnlocked("12", 1);
  // The index is appended directly to the key name, so "12" gives skinUnlockedKey12.
  EXPECT_EQ(store.GetInt("p1 . skinUnlockedKey12", -1), 1);
  EXPECT_TRUE(save->hasSkinUnlocked("12"));
  // "1" is the beginning of "12", but the keys are compared whole, so unlocking skin 12 leaves
  // skin 1 locked.
  EXPECT_FALSE(save->hasSkinUnlocked("1"));
  EXPECT_EQ(save->skinUnlocked("3", 7), 7);
  EXPECT_EQ(store.GetInt("p1 . skinUnlockedKey3", -1), 7) << "the caller's default is written";
  EXPECT_TRUE(log.Contains("Missing Int for key p1 . skinUnlockedKey3"));
}

TEST_F(UserSaveDataTest, ProfilesKeepSeparateValuesAndTheEmptyIdIsAProfileOfItsOwn) {
  EXPECT_EQ(save->playerID(), "");
  save->SetCoins(5);
  // With an empty id only the separator stands before the key, so these values have a place of
  // their own that no named profile shares.
  EXPECT_EQ(store.GetInt(" . coinsKey", -1), 5);

  save->SetPlayerID("a");
  EXPECT_EQ(save->coins(), 0) << "nothing carries over from before the first profile";
  save->SetCoins(11);
  save->SetPlayerID("b");
  EXPECT_EQ(save->coins(), 0);
  save->SetCoins(22);
  // Switching back finds 11 again: a switch changes the prefix used for reading and leaves the
  // stored values alone.
  save->SetPlayerID("a");
  EXPECT_EQ(save->coins(), 11);
  save->SetPlayerID("");
  EXPECT_EQ(save->coins(), 5);
}

TEST_F(UserSaveDataTest, SettingTheIdLogsFlushesFirstAndNotifiesEveryResponderInOrder) {
  std::vector<std::string> calls;
  Responder first(calls, "first"), second(calls, "second");
  save->AddResponder(&first);
  save->AddResponder(&second);
  // The list keeps duplicates, so a responder must add itself only once if it wants one call per
  // change.
  save->AddResponder(&first);  // twice: notified twice
  EXPECT_EQ(save->responderCount(), 3);

  store.flushedUnder.clear();
  save->SetPlayerID("p1");
  // This compares the whole log, so a new message anywhere from the component's creation to the
  // end of SetPlayerID would break it.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Player id changed: p1 Responder Count: 3", "SaveDataChanged"}));
  // The only flush ran while the id was still empty, which puts pending values on record before
  // the new profile becomes active.
  EXPECT_EQ(store.flushedUnder, (std::vector<std::string>{""})) << "flushed before the switch";
  EXPECT_EQ(calls, (std::vector<std::string>{"first@p1", "second@p1", "first@p1"}));

  calls.clear();
  log.Clear();
  // There is no shortcut for an unchanged id: it logs, flushes and notifies again, which gives
  // three new calls and a second entry in flushedUnder.
  save->SetPlayerID("p1");
  EXPECT_EQ(log.Count("Player id changed: p1 Responder Count: 3"), 1) << "the same id again";
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(store.flushedUnder.size(), 2u);
}

}  // namespace
