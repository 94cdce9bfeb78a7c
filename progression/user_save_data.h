// The per-profile save store: every saved value of the game lives in the preference store under
// "<playerID> . <key name>". Nothing is cached here; each read and write goes to the store, and
// every write (and every default written on a read) is flushed at once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "progression/save_data_changed.h"

class UserSaveData : public Component {
 public:
  static inline UserSaveData* userSaveData = nullptr;

  void Awake() override;
  ~UserSaveData() override;

  // The active profile's id; "" before the first profile is known.
  const std::string& playerID() const { return playerID_; }
  // Logs, flushes, switches to the new id and notifies every responder (also for the same id).
  void SetPlayerID(const std::string& id);

  void AddResponder(::SaveDataChanged* responder);
  // Logs "SaveDataChanged" and calls every responder in the order they were added.
  void SaveDataChanged();
  int responderCount() const { return static_cast<int>(responders_.size()); }

  // Properties: a read loads from the store (writing the default for a missing integer), a
  // write stores and flushes.
  int tutorialShown();
  void SetTutorialShown(int value);
  int challengeGoal();
  void SetChallengeGoal(int value);
  int firstChallenge();
  void SetFirstChallenge(int value);
  int challengeType();
  void SetChallengeType(int value);
  int challengeProgress();
  void SetChallengeProgress(int value);
  int unusedCoins();
  void SetUnusedCoins(int value);
  int coins();
  void SetCoins(int value);
  int targetModeTutorialShown();
  void SetTargetModeTutorialShown(int value);
  int gamesCount();
  void SetGamesCount(int value);
  int alertGamesCount();
  void SetAlertGamesCount(int value);
  int currentRewardProgress();
  void SetCurrentRewardProgress(int value);
  int language();
  void SetLanguage(int value);
  std::string languageCode();
  void SetLanguageCode(const std::string& value);
  std::string leaderboardName();
  void SetLeaderboardName(const std::string& value);
  int highScore();
  void SetHighScore(int value);
  int hardHighScore();
  void SetHardHighScore(int value);
  int targetModeHighScore();
  void SetTargetModeHighScore(int value);
  int targetModeHardHighScore();
  void SetTargetModeHardHighScore(int value);
  int totalScores();
  void SetTotalScores(int value);
  int sfxOn();
  void SetSfxOn(int value);
  int musicOn();
  void SetMusicOn(int value);
  int muteOn();
  void SetMuteOn(int value);
  int hapticOn();
  void SetHapticOn(int value);
  int hardModeOn();
  void SetHardModeOn(int value);
  int hardModeToggledOn();
  void SetHardModeToggledOn(int value);
  int hardModeToggledOff();
  void SetHardModeToggledOff(int value);
  int hardModeOnShown();
  void SetHardModeOnShown(int value);
  int hardModeOffShown();
  void SetHardModeOffShown(int value);
  int hardMessageNeedsShown();
  void SetHardMessageNeedsShown(int value);
  int timerMode();
  void SetTimerMode(int value);
  int curSkin();
  void SetCurSkin(int value);

  // Skin flags live under "skinUnlockedKey" + the skin's index in decimal.
  bool hasSkinUnlocked(const std::string& name);
  int skinUnlocked(const std::string& name, int defaultValue);
  void setSkinUnlocked(const std::string& name, int value);
  bool hasLanguageSet();
  bool hasLanguageCodeSet();

  // The key names, letter for letter.
  static constexpr const char* kTutorialShownKey = "tutorialShown";
  static constexpr const char* kChallengeGoalKey = "ChallengeGoal";
  static constexpr const char* kFirstChallengeKey = "FirstChallenge";
  static constexpr const char* kChallengeTypeKey = "ChallengeTypeKey";
  static constexpr const char* kChallengeProgressKey = "ChallengeProgress";
  static constexpr const char* kUnusedCoinsKey = "unusedCoinsKey";
  static constexpr const char* kCoinsKey = "coinsKey";
  static constexpr const char* kTargetModeTutorialShownKey = "targetModeTutorialShownKey";
  static constexpr const char* kGamesCountKey = "gamesCountKey";
  static constexpr const char* kAlertGamesCountKey = "alertGamesCount";
  static constexpr const char* kCurrentRewardProgressKey = "currentRewardProgressKey";
  static constexpr const char* kLanguageKey = "langugaeKey";
  static constexpr const char* kLanguageCodeKey = "languageCodeKey";
  static constexpr const char* kLeaderboardNameKey = "leaderboardNameKey";
  static constexpr const char* kHighScoreKey = "highScoreKey";
  static constexpr const char* kHardHighScoreKey = "hardHighScoreKey";
  static constexpr const char* kTargetModeHighScoreKey = "targetModeHighScoreKey";
  static constexpr const char* kTargetModeHardHighScoreKey = "targetModeHardHighScoreKey";
  static constexpr const char* kTotalScoresKey = "totalScoresKey";
  static constexpr const char* kSfxOnKey = "sfxKey";
  static constexpr const char* kMusicOnKey = "musicKey";
  static constexpr const char* kMuteOnKey = "muteOnKey";
  static constexpr const char* kHapticOnKey = "hapticOnKey";
  static constexpr const char* kHardModeOnKey = "hardModeOnKey";
  static constexpr const char* kHardModeToggledOnKey = "hardModeToggledOnKey";
  static constexpr const char* kHardModeToggledOffKey = "hardModeToggledOffKey";
  static constexpr const char* kHardModeOnShownKey = "hardModeOnShownKey";
  static constexpr const char* kHardModeOffShownKey = "hardModeOffShownKey";
  static constexpr const char* kHardMessageNeedsShownKey = "hardMessageNeedsShownKey";
  static constexpr const char* kTimerModeKey = "timerModeKey";
  static constexpr const char* kCurSkinKey = "curSkinKey";
  static constexpr const char* kSkinUnlockedKey = "skinUnlockedKey";

 private:
  // The key under the current profile, built in one reused buffer: reads and writes during
  // play (a coin, a basket) allocate nothing for it. Valid until the next call.
  const std::string& FullKey(std::string_view key) const;
  int loadInt(std::string_view key, int defaultValue);
  void setInt(std::string_view key, int newValue);
  std::string loadString(std::string_view key);
  void setString(std::string_view key, const std::string& newValue);
  bool hasKey(std::string_view key);

  std::string playerID_;
  mutable std::string fullKey_;
  std::vector<::SaveDataChanged*> responders_;
};
