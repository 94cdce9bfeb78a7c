/*
 * Turns each property call into PlayerPrefs accesses under the active profile's key. All of them
 * build that key in FullKey from playerID_, so changing the id redirects every later read and
 * write. SetPlayerID does so and then notifies the responders, which reload through the same
 * properties. Integers, skin flags included, share loadInt and setInt, while strings have their
 * own pair, which treats a missing key differently.
 */
#include "progression/user_save_data.h"

#include "platform/core/log.h"
#include "platform/store/player_prefs.h"

void UserSaveData::Awake() { userSaveData = this; }

UserSaveData::~UserSaveData() {
  // Leaves the pointer alone if a later instance has replaced this one.
  if (userSaveData == this) userSaveData = nullptr;
}

void UserSaveData::SetPlayerID(const std::string& id) {
  Log::Info(Str("Player id changed: ", id, " Responder Count: ", responders_.size()));
  PlayerPrefs::Save();
  // Must precede the notification: responders such as UnlockSkin read their values at once and
  // would otherwise reload the old profile.
  playerID_ = id;
  SaveDataChanged();
}

// Does not call the responder, which has to load its first state itself, as UnlockSkin::Start
// does. There is no check for duplicates: one added twice is called twice.
void UserSaveData::AddResponder(::SaveDataChanged* responder) { responders_.push_back(responder); }

// size() is read again at each step, so a responder added during the pass is still called in it.
// Null entries are skipped.
void UserSaveData::SaveDataChanged() {
  Log::Info("SaveDataChanged");
  // By index: a responder may register another one while it reloads.
  for (size_t i = 0; i < responders_.size(); ++i)
    if (responders_[i]) responders_[i]->OnSaveDataChanged();
}

// With player id "p1" and key "coinsKey" the result is "p1 . coinsKey".
const std::string& UserSaveData::FullKey(std::string_view key) const {
  fullKey_.assign(playerID_);
  fullKey_ += " . ";
  fullKey_ += key;
  return fullKey_;
}

// A read can write: the first alertGamesCount() of a profile stores 20 and returns it, and from
// then on hasKey is true for that key. The reference full stays valid because nothing here calls
// FullKey again.
int UserSaveData::loadInt(std::string_view key, int defaultValue) {
  const std::string& full = FullKey(key);
  if (PlayerPrefs::HasKey(full)) return PlayerPrefs::GetInt(full, defaultValue);
  Log::Info("Missing Int for key " + full);
  PlayerPrefs::SetInt(full, defaultValue);
  PlayerPrefs::Save();
  return defaultValue;
}

void UserSaveData::setInt(std::string_view key, int newValue) {
  PlayerPrefs::SetInt(FullKey(key), newValue);
  PlayerPrefs::Save();
}

// Unlike loadInt, a missing key is not stored, so reading languageCode() does not make
// hasLanguageCodeSet() true.
std::string UserSaveData::loadString(std::string_view key) {
  const std::string& full = FullKey(key);
  return PlayerPrefs::HasKey(full) ? PlayerPrefs::GetString(full) : std::string();
}

void UserSaveData::setString(std::string_view key, const std::string& newValue) {
  PlayerPrefs::SetString(FullKey(key), newValue);
  PlayerPrefs::Save();
}

bool UserSaveData::hasKey(std::string_view key) { return PlayerPrefs::HasKey(FullKey(key)); }

// The integer properties: each a read with its default and a write, under its key name.
#define KB_INT_PROPERTY(getter, setter, key, defaultValue)           \
  int UserSaveData::getter() { return loadInt(key, defaultValue); } \
  void UserSaveData::setter(int value) { setInt(key, value); }

// For example, sfxOn() becomes loadInt(kSfxOnKey, 1). As loadInt stores the default, changing one
// here reaches only profiles that have not yet read or written that value.
KB_INT_PROPERTY(tutorialShown, SetTutorialShown, kTutorialShownKey, 0)
KB_INT_PROPERTY(challengeGoal, SetChallengeGoal, kChallengeGoalKey, 0)
KB_INT_PROPERTY(firstChallenge, SetFirstChallenge, kFirstChallengeKey, 0)
KB_INT_PROPERTY(challengeType, SetChallengeType, kChallengeTypeKey, 0)
KB_INT_PROPERTY(challengeProgress, SetChallengeProgress, kChallengeProgressKey, 0)
KB_INT_PROPERTY(unusedCoins, SetUnusedCoins, kUnusedCoinsKey, 0)
KB_INT_PROPERTY(coins, SetCoins, kCoinsKey, 0)
KB_INT_PROPERTY(targetModeTutorialShown, SetTargetModeTutorialShown, kTargetModeTutorialShownKey, 0)
KB_INT_PROPERTY(gamesCount, SetGamesCount, kGamesCountKey, 0)
KB_INT_PROPERTY(alertGamesCount, SetAlertGamesCount, kAlertGamesCountKey, 20)
KB_INT_PROPERTY(currentRewardProgress, SetCurrentRewardProgress, kCurrentRewardProgressKey, 0)
KB_INT_PROPERTY(language, SetLanguage, kLanguageKey, 0)
KB_INT_PROPERTY(highScore, SetHighScore, kHighScoreKey, 0)
KB_INT_PROPERTY(hardHighScore, SetHardHighScore, kHardHighScoreKey, 0)
KB_INT_PROPERTY(targetModeHighScore, SetTargetModeHighScore, kTargetModeHighScoreKey, 0)
KB_INT_PROPERTY(targetModeHardHighScore, SetTargetModeHardHighScore, kTargetModeHardHighScoreKey, 0)
KB_INT_PROPERTY(totalScores, SetTotalScores, kTotalScoresKey, 0)
KB_INT_PROPERTY(sfxOn, SetSfxOn, kSfxOnKey, 1)
KB_INT_PROPERTY(musicOn, SetMusicOn, kMusicOnKey, 1)
KB_INT_PROPERTY(muteOn, SetMuteOn, kMuteOnKey, 1)
KB_INT_PROPERTY(hapticOn, SetHapticOn, kHapticOnKey, 0)
KB_INT_PROPERTY(hardModeOn, SetHardModeOn, kHardModeOnKey, 0)
KB_INT_PROPERTY(hardModeToggledOn, SetHardModeToggledOn, kHardModeToggledOnKey, 0)
KB_INT_PROPERTY(hardModeToggledOff, SetHardModeToggledOff, kHardModeToggledOffKey, 0)
KB_INT_PROPERTY(hardModeOnShown, SetHardModeOnShown, kHardModeOnShownKey, 0)
KB_INT_PROPERTY(hardModeOffShown, SetHardModeOffShown, kHardModeOffShownKey, 0)
KB_INT_PROPERTY(hardMessageNeedsShown, SetHardMessageNeedsShown, kHardMessageNeedsShownKey, 0)
KB_INT_PROPERTY(timerMode, SetTimerMode, kTimerModeKey, 0)
KB_INT_PROPERTY(curSkin, SetCurSkin, kCurSkinKey, 0)

#undef KB_INT_PROPERTY

std::string UserSaveData::languageCode() { return loadString(kLanguageCodeKey); }
void UserSaveData::SetLanguageCode(const std::string& value) { setString(kLanguageCodeKey, value); }
std::string UserSaveData::leaderboardName() { return loadString(kLeaderboardNameKey); }
void UserSaveData::SetLeaderboardName(const std::string& value) { setString(kLeaderboardNameKey, value); }

// The joined key is a temporary that lives until the call returns, long enough for the string_view
// parameter.
bool UserSaveData::hasSkinUnlocked(const std::string& name) { return hasKey(kSkinUnlockedKey + name); }
int UserSaveData::skinUnlocked(const std::string& name, int defaultValue) {
  return loadInt(kSkinUnlockedKey + name, defaultValue);
}
void UserSaveData::setSkinUnlocked(const std::string& name, int value) { setInt(kSkinUnlockedKey + name, value); }

// Ask this before language(), whose first read stores the default 0 and makes the answer true.
bool UserSaveData::hasLanguageSet() { return hasKey(kLanguageKey); }
bool UserSaveData::hasLanguageCodeSet() { return hasKey(kLanguageCodeKey); }
