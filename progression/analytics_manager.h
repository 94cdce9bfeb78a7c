// The game's analytics events: a few moments of play turned into named events with ordered,
// typed parameters and handed to the analytics client (AnalyticsClient::Current()) for the
// signed-in profile. Nothing is queued here: an event built while no valid profile id is known
// (before the first sign-in, or after a sign-in with an empty id) is dropped silently.
//
// Every "gameMode" parameter is "Blast" in BulletMode and "Target" otherwise, taken when the
// event is built. Main thread; no per-frame work.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/services/sdk/analytics_client.h"
#include "progression/challenges_manager.h"

class AnalyticsManager : public Component {
 public:
  static inline AnalyticsManager* instance = nullptr;

  void Awake() override;
  ~AnalyticsManager() override;

  // The profile gate, after every change of the signed-in profile, with the new playerID:
  // sets the client's logging to Debug, then (re)starts it with this id. An empty id stops
  // recording here without stopping the client.
  void StartSDK(const std::string& gamerProfileId);
  // Hands a built event (name and ordered parameters; its userId is the client's) to the
  // client while a valid id is known; drops it otherwise.
  void RecordEvent(AnalyticsEvent event);
  // The client has been started with a non-empty id, so events are recorded.
  bool isValid() const { return _isValid; }

  // One operation per event; the parameters are sent in the order listed.
  // "gameModeStarted": gameMode.
  void RecordGameStartedEvent();
  // "pointsScored": points (int, the final score), gameMode.
  void RecordPointsScoredEvent(int points);
  // "diamondsCollected": diamonds (int, the coins of the game just ended), gameMode.
  void RecordDiamondsScoredEvent(int diamonds);
  // "ballUnlocked": ballID (string: the skin's index in decimal).
  void RecordBallUnlockedEvent(int ballID);
  // "ballSelected": ballID (string: the skin's index in decimal).
  void RecordBallSelectedEvent(int ballID);
  // "achievementCompleted": achievementType (string; "" for a value outside the four types),
  // achievementGoal (int), gameMode.
  void RecordAchievementCompletedEvent(ChallengeTypes challenge, int goal);
  // "powerUpCollected": powerUpType (the pickup's tag: "Reload", "ScalePowerUp", "Unlimited"
  // or "Clock"), gameMode.
  void RecordPowerUpEvent(const std::string& type);
  // "hardModeToggled": hard (bool, the new state).
  void RecordHardModeEvent(bool hard);
  // "timerModeToggled": timerOn (bool, the new state).
  void RecordTimerModeEvent(bool timerOn);
  // "languageSelected": code, languageName (both strings).
  void RecordLanguageSelectedEvent(const std::string& languageCode, const std::string& language);

  // "Blast" or "Target", for the current GameMode::curGameMode.
  static std::string GameModeName();
  // "Games", "PerfectShots", "Buckets", "PowerUps"; "" for any other value.
  static std::string ChallengeTypeName(ChallengeTypes challenge);

 private:
  bool _isValid = false;
};
