/*
 * Each Record method builds a named event and passes it to RecordEvent, the single place where
 * events are dropped or handed to the client. StartSDK opens or closes that gate through _isValid,
 * so it must run with a non-empty id before anything is recorded. The game mode is read while the
 * event is being built, so a caller must record before the mode changes.
 */
#include "progression/analytics_manager.h"

#include <utility>

#include "flow/game_mode.h"

void AnalyticsManager::Awake() { instance = this; }

// Another manager may have taken over instance in its Awake; the test leaves that one in place.
AnalyticsManager::~AnalyticsManager() {
  if (instance == this) instance = nullptr;
}

void AnalyticsManager::StartSDK(const std::string& gamerProfileId) {
  AnalyticsClient& client = AnalyticsClient::Current();
  client.SetLoggingLevel(AnalyticsClient::LoggingLevel::Debug);
  // After StartSDK("p1"), StartSDK("") drops further events, and StartSDK("p2") starts the client
  // again and resumes recording.
  if (gamerProfileId.empty()) {
    _isValid = false;
    return;
  }
  client.Start(gamerProfileId);
  _isValid = true;
}

void AnalyticsManager::RecordEvent(AnalyticsEvent event) {
  if (!_isValid) return;
  AnalyticsClient::Current().RecordEvent(event.name, std::move(event.params));
}

std::string AnalyticsManager::GameModeName() {
  return GameMode::curGameMode == GameMode::Modes::BulletMode ? "Blast" : "Target";
}

std::string AnalyticsManager::ChallengeTypeName(ChallengeTypes challenge) {
  // Without a default case the compiler can warn when a new enumerator lacks a name here; the
  // return after the switch covers values outside the enum.
  switch (challenge) {
    case ChallengeTypes::Games:
      return "Games";
    case ChallengeTypes::PerfectShots:
      return "PerfectShots";
    case ChallengeTypes::Buckets:
      return "Buckets";
    case ChallengeTypes::PowerUps:
      return "PowerUps";
  }
  return "";
}

void AnalyticsManager::RecordGameStartedEvent() { RecordEvent({"gameModeStarted", {{"gameMode", GameModeName()}}}); }

void AnalyticsManager::RecordPointsScoredEvent(int points) {
  // The braces fix the parameter as a 32-bit integer and reject a narrowing conversion at compile
  // time.
  RecordEvent({"pointsScored", {{"points", int32_t{points}}, {"gameMode", GameModeName()}}});
}

void AnalyticsManager::RecordDiamondsScoredEvent(int diamonds) {
  RecordEvent({"diamondsCollected", {{"diamonds", int32_t{diamonds}}, {"gameMode", GameModeName()}}});
}

// Ball ids travel as text, unlike points and goals.
void AnalyticsManager::RecordBallUnlockedEvent(int ballID) {
  RecordEvent({"ballUnlocked", {{"ballID", std::to_string(ballID)}}});
}

void AnalyticsManager::RecordBallSelectedEvent(int ballID) {
  RecordEvent({"ballSelected", {{"ballID", std::to_string(ballID)}}});
}

void AnalyticsManager::RecordAchievementCompletedEvent(ChallengeTypes challenge, int goal) {
  RecordEvent({"achievementCompleted",
               {{"achievementType", ChallengeTypeName(challenge)},
                {"achievementGoal", int32_t{goal}},
                {"gameMode", GameModeName()}}});
}

void AnalyticsManager::RecordPowerUpEvent(const std::string& type) {
  RecordEvent({"powerUpCollected", {{"powerUpType", type}, {"gameMode", GameModeName()}}});
}

void AnalyticsManager::RecordHardModeEvent(bool hard) { RecordEvent({"hardModeToggled", {{"hard", hard}}}); }

void AnalyticsManager::RecordTimerModeEvent(bool timerOn) { RecordEvent({"timerModeToggled", {{"timerOn", timerOn}}}); }

void AnalyticsManager::RecordLanguageSelectedEvent(const std::string& languageCode, const std::string& language) {
  RecordEvent({"languageSelected", {{"code", languageCode}, {"languageName", language}}});
}
