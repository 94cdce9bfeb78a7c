// The analytics events: names, parameters with their types and order, the game mode taken when
// an event is built, and the events dropped while no profile id is known.
#include <gtest/gtest.h>

#include <functional>

#include "flow/game_mode.h"
#include "platform/core/scene.h"
#include "platform/services/sdk/memory_analytics_client.h"
#include "progression/analytics_manager.h"

namespace {

using Mode = GameMode::Modes;

// Drives an AnalyticsManager against a client that keeps its events in memory, then compares what
// arrived. StartSDK supplies the user id, each Record call builds one event, and the client's list
// shows which events passed, in what order and under which id. The installed client and the
// current game mode are static state, so the destructor puts both back for the next test.
class AnalyticsTest : public ::testing::Test {
 protected:
  // The client is installed before the manager exists, so the manager cannot meet a missing or
  // foreign client at any point of its life.
  AnalyticsTest() {
    AnalyticsClient::Install(&client);
    GameMode::curGameMode = Mode::BulletMode;
    manager = &scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
  }
  // This body runs before the members are destroyed, so the static client pointer is cleared while
  // the client is still alive.
  ~AnalyticsTest() override {
    AnalyticsClient::Install(nullptr);
    GameMode::curGameMode = Mode::BulletMode;
  }

  // Declared before the scene and therefore destroyed after it: the manager, which lives in the
  // scene, goes first.
  MemoryAnalyticsClient client;
  Scene scene;
  AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, EveryEventHasItsNameAndTypedParametersInOrder) {
  struct Case {
    // The call under test. It runs after the mode of its row is set, so rows that alternate
    // between Blast and Target show that the mode is read at each call and not kept from StartSDK.
    std::function<void(AnalyticsManager&)> record;
    Mode mode;
    const char* name;
    std::vector<AnalyticsParam> params;
  };
  const std::string blast = "Blast", target = "Target";
  // Some rows are edge cases. Zero diamonds still make an event, and the challenge type 9, which
  // has no name, is sent with an empty type text instead of being dropped. The ball, hard mode,
  // timer and language events carry no game mode.
  const Case cases[] = {
      {[](AnalyticsManager& a) { a.RecordGameStartedEvent(); },
       Mode::BulletMode,
       "gameModeStarted",
       {{"gameMode", blast}}},
      {[](AnalyticsManager& a) { a.RecordGameStartedEvent(); },
       Mode::TargetMode,
       "gameModeStarted",
       {{"gameMode", target}}},
      {[](AnalyticsManager& a) { a.RecordPointsScoredEvent(17); },
       Mode::BulletMode,
       "pointsScored",
       {{"points", int32_t{17}}, {"gameMode", blast}}},
      {[](AnalyticsManager& a) { a.RecordDiamondsScoredEvent(0); },
       Mode::BulletMode,
       "diamondsCollected",
       {{"diamonds", int32_t{0}}, {"gameMode", blast}}},
      {[](AnalyticsManager& a) { a.RecordDiamondsScoredEvent(12); },
       Mode::TargetMode,
       "diamondsCollected",
       {{"diamonds", int32_t{12}}, {"gameMode", target}}},
      // Ball ids travel as text.
      {[](AnalyticsManager& a) { a.RecordBallUnlockedEvent(12); },
       Mode::BulletMode,
       "ballUnlocked",
       {{"ballID", std::string("12")}}},
      {[](AnalyticsManager& a) { a.RecordBallSelectedEvent(3); },
       Mode::BulletMode,
       "ballSelected",
       {{"ballID", std::string("3")}}},
      {[](AnalyticsManager& a) { a.RecordAchievementCompletedEvent(ChallengeTypes::PerfectShots, 5); },
       Mode::TargetMode,
       "achievementCompleted",
       {{"achievementType", std::string("PerfectShots")}, {"achievementGoal", int32_t{5}}, {"gameMode", target}}},
      {[](AnalyticsManager& a) { a.RecordAchievementCompletedEvent(static_cast<ChallengeTypes>(9), 2); },
       Mode::BulletMode,
       "achievementCompleted",
       {{"achievementType", std::string()}, {"achievementGoal", int32_t{2}}, {"gameMode", blast}}},
      {[](AnalyticsManager& a) { a.RecordPowerUpEvent("ScalePowerUp"); },
       Mode::TargetMode,
       "powerUpCollected",
       {{"powerUpType", std::string("ScalePowerUp")}, {"gameMode", target}}},
      {[](AnalyticsManager& a) { a.RecordHardModeEvent(false); },
       Mode::BulletMode,
       "hardModeToggled",
       {{"hard", false}}},
      {[](AnalyticsManager& a) { a.RecordTimerModeEvent(true); },
       Mode::BulletMode,
       "timerModeToggled",
       {{"timerOn", true}}},
      {[](AnalyticsManager& a) { a.RecordLanguageSelectedEvent("th", "Thai"); },
       Mode::BulletMode,
       "languageSelected",
       {{"code", std::string("th")}, {"languageName", std::string("Thai")}}},
  };
  // Needed before the loop: without an id the manager drops what it is asked to record and the
  // list would stay empty.
  manager->StartSDK("P-1");
  for (const Case& c : cases) {
    GameMode::curGameMode = c.mode;
    c.record(*manager);
  }
  const std::vector<AnalyticsEvent> events = client.events();
  // Event i is compared with row i, so the sizes must match before indexing. Equal sizes also mean
  // that no row was dropped or sent twice.
  ASSERT_EQ(events.size(), std::size(cases));
  for (size_t i = 0; i < events.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(events[i].name, cases[i].name);
    // The type counts as well as the value: ball id 12 as a number would not equal the text "12".
    EXPECT_EQ(events[i].params, cases[i].params);  // names, values and their types
    EXPECT_EQ(events[i].userId, "P-1");
  }
  EXPECT_EQ(client.loggingLevel(), AnalyticsClient::LoggingLevel::Debug);
}

TEST_F(AnalyticsTest, EventsAreDroppedWhileNoValidIdIsKnown) {
  manager->RecordTimerModeEvent(true);  // before any profile
  EXPECT_FALSE(manager->isValid());
  EXPECT_TRUE(client.events().empty());

  manager->StartSDK("P");
  manager->RecordTimerModeEvent(true);
  // A profile change starts the client again with the new id.
  manager->StartSDK("Q");
  manager->RecordHardModeEvent(true);
  // An empty id stops recording here but leaves the client as it is.
  manager->StartSDK("");
  EXPECT_FALSE(manager->isValid());
  // Dropped, although the client itself still holds the id Q: the manager's own validity decides.
  manager->RecordHardModeEvent(false);
  EXPECT_EQ(client.userId(), "Q");
  // A valid id after an empty one turns recording on again.
  manager->StartSDK("P");
  manager->RecordBallSelectedEvent(1);

  const std::vector<AnalyticsEvent> events = client.events();
  // Five Record calls were made. The one before any id and the one after the empty id are missing,
  // which leaves three, each with the id that was current when it was recorded.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "timerModeToggled");
  EXPECT_EQ(events[0].userId, "P");
  EXPECT_EQ(events[1].name, "hardModeToggled");
  EXPECT_EQ(events[1].params, (std::vector<AnalyticsParam>{{"hard", true}}));
  EXPECT_EQ(events[1].userId, "Q");
  EXPECT_EQ(events[2].userId, "P");
}

}  // namespace
