// The profile gate: the input blocker, the order in which a new profile is applied, the checks
// that screen changes wait for (confirmation, switch, sign-out), the overlay requests, secrets
// in the log, and the desktop's sign-in keys. Runs over the editor implementation, as on a
// desktop, with a recording layer to see the calls that reach the SDK.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "language/language.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/services/sdk/memory_analytics_client.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform_sdk/desktop_sign_in.h"
#include "platform_sdk/sdk_holder.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_manager.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "progression/analytics_manager.h"
#include "progression/user_save_data.h"
#include "tests/platform_sdk/sdk_fixture.h"

using namespace Velmora;
using States = GameState::States;
using Calls = std::vector<std::string>;

namespace {

constexpr int kCoverFrames = 54;  // the transition's 0.9 s at 60 frames per second
constexpr Vector2 kCentre{540, 960};

// The editor implementation, recording what reaches it: "check", "show <location>", "hide",
// "locale <language> for <analytics user>".
class RecordingSdk : public VelmoraSdkDummyImpl {
 public:
  explicit RecordingSdk(Calls& calls) : calls_(calls) {}
  void CheckUserAuth() override {
    calls_.push_back("check");
    VelmoraSdkDummyImpl::CheckUserAuth();
  }
  void ShowVelmoraMenu(int32_t location) override {
    calls_.push_back("show " + std::to_string(location));
    VelmoraSdkDummyImpl::ShowVelmoraMenu(location);
  }
  void HideVelmoraMenu() override {
    calls_.push_back("hide");
    VelmoraSdkDummyImpl::HideVelmoraMenu();
  }
  void SetLocale(const VelmoraSdk::Locale& locale) override {
    calls_.push_back("locale " + locale.language + " for " + AnalyticsClient::Current().userId());
  }

 private:
  Calls& calls_;
};

// Notes, at each reload, whom the save data belongs to and whom analytics record for.
struct OrderProbe : SaveDataChanged {
  std::vector<std::string> seen;
  void OnSaveDataChanged() override {
    seen.push_back("reload " + UserSaveData::userSaveData->playerID() +
                   " analytics=" + AnalyticsClient::Current().userId());
  }
};

VelmoraSdk::VelmoraProfile Profile(const std::string& id, const std::string& token = "tok-0000") {
  return {id, "log-" + id, token, {"en", "US", std::nullopt}};
}

class GateTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    PlayerPrefs::Install(&store);
    AnalyticsClient::Install(&analytics);
    GameMode::curGameMode = GameMode::Modes::BulletMode;

    save = &scene.CreateGameObject("SaveData").AddComponent<UserSaveData>();
    scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
    SdkProvider& provider = AddProvider();
    // The provider chose the editor implementation; record what reaches it.
    SdkProvider::sdkImpl = std::make_unique<RecordingSdk>(calls);
    SdkHolder::vmsdkImpl = nullptr;
    gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    gm->isSplashShowing = false;

    // A menu with a button, and the blocker on a canvas above it.
    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<GraphicRaycaster>();
    GameObject& play = scene.CreateGameObject("Play", &canvas);
    play.AddComponent<RectTransform>().Anchor({0, 0}).Size(300, 120).Pos(kCentre.x, kCentre.y);
    playButton = &play.AddComponent<Button>();
    playButton->targetGraphic = &play.AddComponent<Image>();
    GameObject& top = scene.CreateGameObject("BlockerCanvas");
    top.AddComponent<Canvas>().sortingOrder = 100;
    top.AddComponent<GraphicRaycaster>();
    blocker = &scene.CreateGameObject("InputBlocker", &top);
    blocker->AddComponent<RectTransform>().Fill();
    blocker->AddComponent<Image>().color = Color::clear();
    blocker->SetActive(false);

    gate = &scene.CreateGameObject("VelmoraManager").AddComponentWith<VelmoraManager>([&](VelmoraManager& g) {
      g.inputBlocker = blocker;
      g.velmoraSDKProvider = &provider.gameObject();
    });
  }
  void TearDown() override {
    AnalyticsClient::Install(nullptr);
    PlayerPrefs::Install(nullptr);
    Log::ClearSecrets();
    SdkTest::TearDown();
  }

  // The first frame, then the splash overlay's check, answered with `profile` on the frame after.
  void StartSignedIn(const std::optional<VelmoraSdk::VelmoraProfile>& profile) {
    VelmoraSdkDummyImpl::EditorCurrentProfile = profile;
    scene.Frame();
    gate->VelmoraCheckUserAuth();
    scene.Frame();
  }
  // A profile check of the kind going home or ending a game starts; runs until the gate has had
  // the answer (the cover's 0.9 s, then the frame that delivers the report).
  void RunCheck(States pending) {
    gm->StartSequence(gm->GameStateTransitionVelmoraCheck(pending));
    scene.Frames(kCoverFrames + 1);
  }
  bool PlayReachable() const { return events.Raycast(kCentre).button == playButton; }
  static void SetSaved(const std::string& profile, const char* key, int value) {
    PlayerPrefs::SetInt(profile + " . " + key, value);
  }

  MemoryPreferenceStore store;
  MemoryAnalyticsClient analytics;
  Calls calls;
  EventSystem events;
  UserSaveData* save = nullptr;
  GameManager* gm = nullptr;
  Button* playButton = nullptr;
  GameObject* blocker = nullptr;
  VelmoraManager* gate = nullptr;
};

TEST_F(GateTest, InputIsBlockedUntilTheFirstProfileIsReportedAndTheProfileIsAppliedInOrder) {
  SetSaved("P", UserSaveData::kTutorialShownKey, 1);
  scene.CreateGameObject("Language").AddComponent<Language>();
  OrderProbe probe;
  save->AddResponder(&probe);
  EXPECT_EQ(gate->CurrentUserID(), "NoUserID");
  EXPECT_FALSE(gate->GetCurrProfile());

  LogCapture log;
  VelmoraSdkDummyImpl::EditorCurrentProfile = Profile("P");
  scene.Frame();
  EXPECT_TRUE(blocker->activeSelf()) << "raised before the first frame";
  EXPECT_FALSE(PlayReachable());
  EXPECT_EQ(gm->profileGate, gate);
  EXPECT_EQ(VelmoraEventSenderImpl::gameAppEventReceiver, gate);

  gate->VelmoraCheckUserAuth();  // the splash overlay's check
  EXPECT_TRUE(blocker->activeSelf()) << "the answer comes on a later frame";
  scene.Frame();

  // playerID first (every responder reloads before analytics start), then analytics, then the
  // profile's language and its locale report, then the overlay, then the blocker goes.
  EXPECT_EQ(probe.seen, (std::vector<std::string>{"reload P analytics="}));
  EXPECT_EQ(analytics.userId(), "P");
  EXPECT_TRUE(AnalyticsManager::instance->isValid());
  EXPECT_EQ(gm->tutorialShown, 1) << "GameManager reloaded from P's keys";
  EXPECT_EQ(calls, (Calls{"check", "locale en for P", "show 2"}));
  const std::vector<std::string>& lines = log.lines();
  auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
  ASSERT_LT(at("Player id changed: P Responder Count: 3"), static_cast<long>(lines.size()));
  EXPECT_LT(at("Player id changed: P Responder Count: 3"), at("SaveDataChanged"));
  EXPECT_LT(at("SaveDataChanged"), at("VelmoraSdkDummyImpl ShowVelmoraMenu."));

  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(PlayReachable());
  EXPECT_EQ(gate->CurrentUserID(), "P");
  EXPECT_TRUE(gate->IsCurrProfileLoggedIn());
  nlohmann::json state;
  gate->WriteAutomationState(state);
  EXPECT_EQ(state, nlohmann::json::parse(R"({"inputBlocked":false,"sdk":{"currentProfile":"P","overlay":"Showing"}})"));
}

struct CheckCase {
  const char* name;
  const char* answer;  // the profile the platform reports at the check
  States pending;
  States expected;
  Calls calls;  // reaching the SDK from the start of the check
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class CheckAnswerTest : public GateTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckAnswerTest, TheWaitingCheckIsCompletedByTheAnswer) {
  const CheckCase& c = GetParam();
  SetSaved("P", UserSaveData::kCoinsKey, 5);
  SetSaved("Q", UserSaveData::kCoinsKey, 9);
  SetSaved("Q", UserSaveData::kTutorialShownKey, 1);
  StartSignedIn(Profile("P"));
  ASSERT_EQ(GameState::curGameState, States::Main);
  LogCapture log;
  calls.clear();

  VelmoraSdkDummyImpl::EditorCurrentProfile = Profile(c.answer);
  gm->StartSequence(gm->GameStateTransitionVelmoraCheck(c.pending));
  scene.Frames(kCoverFrames);
  EXPECT_TRUE(gm->waitingForVelmora) << "covered, the check asked, the answer not yet in";
  EXPECT_EQ(GameState::curGameState, States::Main);
  scene.Frame();

  EXPECT_EQ(GameState::curGameState, c.expected);
  EXPECT_FALSE(gm->waitingForVelmora);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(save->playerID(), c.answer);
  EXPECT_EQ(analytics.userId(), c.answer);
  const bool switched = std::string(c.answer) != "P";
  EXPECT_EQ(log.Count("Player id changed: "), switched ? 1 : 0) << "a confirmation applies nothing";
  EXPECT_EQ(save->coins(), switched ? 9 : 5);
  EXPECT_EQ(gm->tutorialShown, switched ? 1 : 0);
  EXPECT_FALSE(blocker->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, CheckAnswerTest,
    ::testing::Values(
        // Nothing re-applied; on to the pending screen; the gate itself asks nothing of the
        // overlay ("hide" is the main menu closing, "show" the main menu opening).
        CheckCase{"ConfirmedAtGameOver", "P", States::Restart, States::Restart, {"hide", "check"}},
        CheckCase{"ConfirmedGoingHome", "P", States::Main, States::Main, {"hide", "check", "show 2"}},
        // All saved data changed: the main menu instead of the restart screen, and the overlay.
        CheckCase{"SwitchedAtGameOver", "Q", States::Restart, States::Main, {"hide", "check", "show 2"}}),
    [](const ::testing::TestParamInfo<CheckCase>& p) { return std::string(p.param.name); });

TEST_F(GateTest, ASignOutHoldsTheWaitingCheckBehindTheBlockerUntilAProfileArrives) {
  StartSignedIn(Profile("P"));
  calls.clear();
  VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
  RunCheck(States::Restart);

  // Asked again twice: on the report, and once more because the game was unblocked.
  EXPECT_EQ(calls, (Calls{"hide", "check", "check", "check"}));
  EXPECT_TRUE(gm->waitingForVelmora);
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_FALSE(PlayReachable());
  EXPECT_EQ(gate->velmoraUIState, VelmoraManager::VelmoraUIState::Undefined);
  EXPECT_EQ(gate->CurrentUserID(), "NoUserID");
  EXPECT_EQ(save->playerID(), "P") << "nothing is applied for nobody";

  // Each later report without a profile asks once more (the blocker is up now).
  calls.clear();
  scene.Frame();
  EXPECT_EQ(calls, (Calls{"check", "check"}));
  EXPECT_EQ(GameState::curGameState, States::Main) << "still covered, not yet switched";
  EXPECT_TRUE(gm->waitingForVelmora);

  // The first profile then counts as a switch, even the one signed in before.
  // (The two reports in flight were built before it: they ask once more each.)
  VelmoraSdkDummyImpl::EditorCurrentProfile = Profile("P");
  calls.clear();
  LogCapture log;
  scene.Frames(2);
  EXPECT_FALSE(gm->waitingForVelmora);
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_EQ(log.Count("Player id changed: P"), 1);
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_TRUE(PlayReachable());
  scene.Frames(3);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "show 2"), 1);
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u) << "the retries stop once signed in";
}

TEST_F(GateTest, OverlayRequestsPassOnOnlyChangesAndTheReportsAreKeptApart) {
  StartSignedIn(Profile("P"));
  ASSERT_EQ(calls, (Calls{"check", "show 2"}));
  calls.clear();
  gate->ShowVelmoraUI(true);
  gate->ShowVelmoraUI(false);
  gate->ShowVelmoraUI(false);
  gate->ShowVelmoraUI(true);
  EXPECT_EQ(calls, (Calls{"hide", "show 2"}));

  // A report without a profile forgets the last request, so the next one goes through.
  calls.clear();
  gate->OnUserStateChange({std::nullopt, Profile("P")});
  gate->ShowVelmoraUI(true);
  EXPECT_EQ(calls, (Calls{"check", "check", "show 2"}));

  // The platform's reports set visibility, never the request, and the reverse.
  LogCapture log;
  VelmoraEventSenderImpl::AddVelmoraEvent(R"({"eventId":"onVelmoraUiVisible","eventMsg":""})");
  scene.Frame();
  EXPECT_TRUE(gate->IsVelmoraUIVisible());
  EXPECT_EQ(gate->velmoraUIState, VelmoraManager::VelmoraUIState::Showing);
  EXPECT_TRUE(log.Contains("event=OnVelmoraUIVisible"));
  EXPECT_TRUE(gate->ShouldPauseGame());
  EXPECT_TRUE(log.Contains("ShouldPause True"));
  gate->ShowVelmoraUI(false);
  EXPECT_TRUE(gate->velmoraUIVisible());
  VelmoraEventSenderImpl::AddVelmoraEvent(R"({"eventId":"onVelmoraUiHidden"})");
  scene.Frame();
  EXPECT_FALSE(gate->IsVelmoraUIVisible());
  EXPECT_TRUE(log.Contains("event=OnVelmoraUIHidden"));
  EXPECT_EQ(gate->velmoraUIState, VelmoraManager::VelmoraUIState::Hidden);
  EXPECT_FALSE(gate->ShouldPauseGame());
  EXPECT_TRUE(log.Contains("ShouldPause False"));
}

TEST_F(GateTest, NoLogLineCarriesTheAccessToken) {
  const std::string token = "vm-at-5f1c9e07d2b44a8e";
  Log::ClearSecrets();
  LogCapture log;
  StartSignedIn(Profile("P", token));
  VelmoraSdkDummyImpl::EditorCurrentProfile = Profile("Q", token + "-2");
  RunCheck(States::Restart);
  ASSERT_EQ(gate->GetCurrProfile()->velmoraAccessToken, token + "-2") << "the game still holds it";

  // The gate's own lines, with no secret registered by the parser to hide a slip.
  Log::ClearSecrets();
  gate->OnUserStateChange({Profile("R", token + "-3"), Profile("Q", token + "-2")});
  nlohmann::json state;
  gate->WriteAutomationState(state);
  Log::Info(state.dump());

  ASSERT_TRUE(log.Contains("Player id changed: R"));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

TEST_F(GateTest, WithTheDebugSwitchNoReportArrivesAndInputStaysBlocked) {
  gate->DEBUG_DISABLE_VELMORA = true;
  StartSignedIn(Profile("P"));
  scene.Frames(3);
  EXPECT_EQ(scene.Find("VelmoraSDK"), nullptr) << "the provider is gone";
  EXPECT_EQ(VelmoraEventSenderImpl::gameAppEventReceiver, nullptr);
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_EQ(gate->CurrentUserID(), "NoUserID");
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 1u) << "the check's answer is never drained";
}

TEST_F(GateTest, TheGateLetsGoOfEverythingWhenItIsDestroyed) {
  scene.Frame();
  scene.Destroy(gate->gameObject());
  scene.Frame();
  EXPECT_EQ(gm->profileGate, nullptr);
  EXPECT_EQ(VelmoraEventSenderImpl::gameAppEventReceiver, nullptr);
  EXPECT_EQ(VelmoraManager::instance, nullptr);
}

// --- desktop sign-in --------------------------------------------------------------------------

class DesktopSignInTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    scene.AddSystem(&input);
    input.AddSource(keys);
    scene.CreateGameObject("DesktopSignIn").AddComponent<DesktopSignIn>();
  }
  void TearDown() override {
    scene.RemoveSystem(&input);
    GateTest::TearDown();
  }
  void Press(Key key) {
    keys.PressKey(key);
    scene.Frames(2);  // read in the first frame, reported in the next
  }

  InputSystem input;
  ScriptedInputSource keys;
};

TEST_F(DesktopSignInTest, TheKeysSwitchAndSignOutAndThePlatformPushesEachChange) {
  DesktopSignIn::SignInAtStart("");
  StartSignedIn(VelmoraSdkDummyImpl::EditorCurrentProfile);
  ASSERT_EQ(save->playerID(), "local-player");

  Press(Key::F2);  // no check pending: the change comes as the platform's own report
  EXPECT_EQ(save->playerID(), "local-player-2");
  EXPECT_EQ(gate->CurrentUserID(), "local-player-2");
  EXPECT_FALSE(blocker->activeSelf());

  Press(Key::F3);
  EXPECT_TRUE(blocker->activeSelf());
  EXPECT_EQ(gate->CurrentUserID(), "NoUserID");

  Press(Key::F2);
  EXPECT_EQ(gate->CurrentUserID(), "local-player");
  EXPECT_EQ(save->playerID(), "local-player");
  EXPECT_FALSE(blocker->activeSelf());
  scene.Frames(2);
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u);
}

TEST(DesktopSignIn, ProfilesFromTheCommandLineAndTheEnvironment) {
  const char* saved = std::getenv("LC_ALL");
  const std::string before = saved ? saved : "";
  setenv("LC_ALL", "pt_BR.UTF-8", 1);
  DesktopSignIn::SignInAtStart("tester-7");
  const auto& p = VelmoraSdkDummyImpl::EditorCurrentProfile;
  ASSERT_TRUE(p);
  EXPECT_EQ(p->gamerProfileId, "tester-7");
  EXPECT_EQ(p->locale, (VelmoraSdk::Locale{"pt", "BR", std::nullopt}));
  EXPECT_FALSE(p->velmoraAccessToken.empty());
  EXPECT_NE(DesktopSignIn::LocalProfile("a").velmoraAccessToken, DesktopSignIn::LocalProfile("a").velmoraAccessToken)
      << "a fresh token per sign-in";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(DesktopSignIn::LocalProfile("a").locale, (VelmoraSdk::Locale{"en", std::nullopt, std::nullopt}));
  // Desktops whose language code is not the game's: the profile names the game's language.
  const std::pair<const char*, const char*> mapped[] = {
      {"zh_CN.UTF-8", "zh-Hans"}, {"zh_TW.UTF-8", "zh-Hant"}, {"no_NO.UTF-8", "nb"}, {"iw_IL.UTF-8", "he"},
      {"in_ID.UTF-8", "id"},      {"sr_RS.UTF-8", "hr"},      {"de_DE.UTF-8", "de"}, {"xx_XX.UTF-8", "en"}};
  for (const auto& [env, code] : mapped) {
    setenv("LC_ALL", env, 1);
    EXPECT_EQ(Language::LocaleToLanguage(DesktopSignIn::LocalProfile("a").locale), std::optional<std::string>(code))
        << env;
  }
  if (saved)
    setenv("LC_ALL", before.c_str(), 1);
  else
    unsetenv("LC_ALL");

  const std::pair<std::optional<std::string>, const char*> next[] = {
      {std::nullopt, "local-player"},     {"local-player", "local-player-2"}, {"local-player-2", "local-player-3"},
      {"local-player-3", "local-player"}, {"tester-7", "local-player"},
  };
  for (const auto& [from, to] : next) {
    std::optional<VelmoraSdk::VelmoraProfile> current;
    if (from) current = Profile(*from);
    EXPECT_EQ(DesktopSignIn::NextLocalProfileId(current), to) << from.value_or("nobody");
  }
  VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
}

}  // namespace
