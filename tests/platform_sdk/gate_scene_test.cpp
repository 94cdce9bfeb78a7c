// The profile gate in the real scene, signed in as the desktop program does: input stays blocked
// until the platform reports a profile; the sign-out and sign-in keys block and free it; a
// profile switch during the end-of-game check lands on the main menu with the other profile's
// data; the analytics outbox records for the signed-in profile; no secret reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "platform/input/input.h"
#include "platform/services/sdk/crash_reporter.h"
#include "platform/services/sdk/outbox_analytics_client.h"
#include "platform/store/sqlite_preference_store.h"
#include "platform/ui/canvas.h"
#include "platform_sdk/sdk_provider.h"
#include "platform_sdk/velmora_manager.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/user_save_data.h"
#include "tests/store/temp_folder.h"
#include "tests/support/game_scene_harness.h"

namespace {

using States = GameState::States;
using Velmora::SdkProvider;
using Velmora::VelmoraSdkDummyImpl;

constexpr int kCoverFrames = 54;  // the check's screen is covered for 0.9 s before it asks

// Each test starts the scene itself (Start), as the program does, with the profile it needs.
class GateSceneTest : public GameSceneHarness {
 protected:
  GateSceneTest() : GameSceneHarness(3) {}
  void SetUp() override {
    SdkProvider::ResetForTests();
    GameSceneHarness::SetUp();
    AnalyticsClient::Install(&analytics);
    CrashReporter::instance().Stop();
    CrashReporter::instance().catchFatalSignals = false;
    // As the program starts it on the desktop.
    CrashReporter::instance().Start(VelmoraSdkDummyImpl::editorCrashReporterProjectKey,
                                    CrashReporter::DEFAULT_BREADCRUMB_LIMIT, (data / "crash").string());
  }
  void TearDown() override {
    scene.reset();
    CrashReporter::instance().Stop();
    AnalyticsClient::Install(nullptr);
    GameSceneHarness::TearDown();
    SdkProvider::ResetForTests();
  }

  static bool Blocked() { return VelmoraManager::instance->inputBlocked(); }
  static std::string Player() { return UserSaveData::userSaveData->playerID(); }
  static std::string Token() { return VelmoraSdkDummyImpl::EditorCurrentProfile->velmoraAccessToken; }

  void Key(Key key, int frames = 2) {
    script.PressKey(key);
    scene->Frames(frames);
  }
  // Plays a Blast game to its end: every bullet fired, then until the ball lands and the
  // end-of-game profile check begins.
  void PlayUntilTheEndOfGameCheck() {
    Goto(States::Game);
    for (int shot = 0; shot < 12; ++shot) {
      script.Tap();
      scene->Frames(6);
    }
    for (int frame = 0; frame < 1200 && !GameManager::instance->waitingForVelmora; ++frame) scene->Frame();
    ASSERT_TRUE(GameManager::instance->waitingForVelmora) << "the game did not end";
    ASSERT_EQ(GameState::curGameState, States::Game);
  }
  std::vector<nlohmann::json> Outbox() const {
    std::vector<nlohmann::json> events;
    std::ifstream in(data / "analytics" / "outbox.jsonl");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    return events;
  }
  static void Save(const std::string& profile, const char* key, int value) {
    PlayerPrefs::SetInt(profile + " . " + key, value);
  }

  TempFolder data;
  OutboxAnalyticsClient analytics{{.dataFolder = data.path().string()}};
};

TEST_F(GateSceneTest, InputIsBlockedFromTheFirstFrameUntilTheLocalProfileIsReported) {
  Start();
  scene->Frame();
  EXPECT_TRUE(Blocked());
  EXPECT_TRUE(VelmoraManager::instance->inputBlocker->activeSelf());
  EXPECT_EQ(State()["sdk"]["currentProfile"], nullptr);
  EXPECT_EQ(Player(), "");

  // The splash asks at 0.1 s (frame 6); the answer is dispatched on the next frame.
  scene->Frames(5);
  EXPECT_TRUE(Blocked());
  scene->Frame();
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(VelmoraManager::instance->inputBlocker->activeSelf());
  const nlohmann::json s = State();
  EXPECT_EQ(s["inputBlocked"], false);
  EXPECT_EQ(s["sdk"]["currentProfile"], DesktopSignIn::DEFAULT_PROFILE_ID);
  EXPECT_EQ(s["profile"], DesktopSignIn::DEFAULT_PROFILE_ID);

  scene->Frames(kSplashFrames);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_TRUE(Live("Main.Play"));
  EXPECT_EQ(State()["sdk"]["overlay"], "Showing");
}

TEST_F(GateSceneTest, SignOutBlocksEveryPressUntilTheNextSignIn) {
  Start();
  scene->Frames(kSplashFrames);
  ASSERT_TRUE(Live("Main.Play"));

  Key(Key::F3);
  EXPECT_TRUE(log.Contains("DesktopSignIn: signed out"));
  EXPECT_TRUE(Blocked());
  EXPECT_FALSE(Live("Main.Play"));
  EXPECT_EQ(State()["sdk"]["currentProfile"], nullptr);
  scene->Frames(60);  // the gate keeps asking; nobody answers with a profile
  EXPECT_TRUE(Blocked());
  EXPECT_EQ(Player(), DesktopSignIn::DEFAULT_PROFILE_ID) << "the saved data stays until someone signs in";

  Key(Key::F2);
  EXPECT_FALSE(Blocked());
  EXPECT_TRUE(Live("Main.Play"));
  EXPECT_EQ(Player(), DesktopSignIn::DEFAULT_PROFILE_ID);

  Key(Key::F2);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(Player(), "local-player-2");
  EXPECT_EQ(State()["sdk"]["currentProfile"], "local-player-2");
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_TRUE(Live("Main.Play"));
}

// Frames after the check began (its screen being covered) at which the other profile signs in:
// at once, half-way and on the last covered frame.
class GateSwitchDuringCheckTest : public GateSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(GateSwitchDuringCheckTest, LandsOnTheMainMenuWithTheOtherProfilesData) {
  Save("local-player-2", UserSaveData::kCoinsKey, 37);
  Save("local-player-2", UserSaveData::kHighScoreKey, 12);
  Start();
  scene->Frames(kSplashFrames);
  PlayUntilTheEndOfGameCheck();

  scene->Frames(GetParam());
  Key(Key::F2, kTransitionFrames + 10);
  EXPECT_FALSE(GameManager::instance->waitingForVelmora);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_EQ(Player(), "local-player-2");
  EXPECT_EQ(Coins::instance->coinAmount, 37);
  EXPECT_EQ(Score::instance->ApplicableHighscore(), 12);
  EXPECT_TRUE(Live("Main.Play")) << "the menu is on and takes presses";
  EXPECT_FALSE(GameManager::instance->gameRaycaster->enabled());
  EXPECT_FALSE(Blocked());
}

INSTANTIATE_TEST_SUITE_P(Delays, GateSwitchDuringCheckTest, ::testing::Values(0, kCoverFrames / 2, kCoverFrames - 2));

TEST_F(GateSceneTest, TheSameProfileAfterTheGameGoesOnToTheRestartScreen) {
  Start();
  scene->Frames(kSplashFrames);
  PlayUntilTheEndOfGameCheck();
  scene->Frames(kTransitionFrames);
  EXPECT_EQ(GameState::curGameState, States::Restart);
  EXPECT_EQ(Player(), DesktopSignIn::DEFAULT_PROFILE_ID);
}

TEST_F(GateSceneTest, TheOutboxRecordsGamesForTheSignedInProfile) {
  Start();
  scene->Frames(kSplashFrames);
  Goto(States::Game);
  Goto(States::Main);
  Key(Key::F2);
  Goto(States::Game);

  std::vector<std::string> started;
  for (const nlohmann::json& e : Outbox())
    if (e["eventName"] == "gameModeStarted") {
      started.push_back(e["userId"]);
      EXPECT_EQ(e["parameters"], nlohmann::json::parse(R"([{"name":"gameMode","type":"string","value":"Blast"}])"));
    }
  EXPECT_EQ(started, (std::vector<std::string>{"local-player", "local-player-2"}));
}

TEST_F(GateSceneTest, NoSecretReachesTheLogOrAnyFileOfTheDataFolder) {
  // The saved values on file, as the program keeps them.
  std::unique_ptr<PreferenceStore> file = SqlitePreferenceStore::Open(data / "prefs.db");
  PlayerPrefs::Install(file.get());
  Start("tester");
  std::vector<std::string> tokens{Token()};
  scene->Frames(kSplashFrames);
  Goto(States::Game);
  Key(Key::F3);
  Key(Key::F2);
  tokens.push_back(Token());
  Goto(States::Main);
  ASSERT_TRUE(log.Contains("VelmoraManager OnUserStateChange current=local-player"));

  scene.reset();
  PlayerPrefs::Install(nullptr);
  file.reset();  // everything on disk

  std::vector<std::string> secrets = tokens;
  secrets.push_back(VelmoraSdkDummyImpl::editorCrashReporterProjectKey);
  std::vector<std::pair<std::string, std::string>> files;  // path, content
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path()))
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      files.emplace_back(entry.path().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }
  ASSERT_GE(files.size(), 2u) << "the saved values and the analytics outbox";
  for (const std::string& secret : secrets) {
    ASSERT_FALSE(secret.empty());
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
    for (const auto& [path, content] : files) EXPECT_EQ(content.find(secret), std::string::npos) << path;
  }
  const auto outbox = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.first.ends_with("outbox.jsonl"); });
  ASSERT_NE(outbox, files.end());
  EXPECT_NE(outbox->second.find(R"("userId":"tester")"), std::string::npos);
}

// A scene built after an earlier one is gone (the SDK's implementation is kept for the process)
// still gets the platform's reports.
TEST_F(GateSceneTest, ARebuiltSceneStillHearsThePlatform) {
  Start();
  scene->Frames(10);
  ASSERT_FALSE(Blocked());
  scene.reset();
  ASSERT_NE(SdkProvider::GetSdk(), nullptr);

  Start("local-player-3");
  scene->Frames(10);
  EXPECT_FALSE(Blocked());
  EXPECT_EQ(Player(), "local-player-3");
}

}  // namespace
