// The built game scene, headless (physics, input and null audio, no renderer): every screen
// state can be reached and shows only its own screen live, every named button exists, the
// main menu takes presses once the splash is gone, the pool holds every tag, a tap in the game
// fires, the settings toggles save, and the menu leads into a game and back home.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/object_pooler.h"
#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "flow/profile_gate.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/services/backend/scripted_backend.h"
#include "platform/services/haptics.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform_sdk/desktop_sign_in.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "scene/tuning.h"
#include "tests/support/game_scene_harness.h"
#include "tests/support/play_field.h"

namespace {

using States = GameState::States;

class GameSceneTest : public GameSceneHarness {
 protected:
  GameSceneTest() : GameSceneHarness(11) {}
  void SetUp() override {
    GameSceneHarness::SetUp();
    Start();
  }
  void TearDown() override {
    scene.reset();
    Haptics::Install(nullptr);
    GameSceneHarness::TearDown();
  }

  struct ScreenOf {
    States state;
    CanvasGroup* group;
    GraphicRaycaster* raycaster;
  };
  static std::vector<ScreenOf> Screens() {
    GameManager& g = *GameManager::instance;
    return {{States::Main, g.menuGroup, g.menuRaycaster},
            {States::Game, g.gameCanvasGroup, g.gameRaycaster},
            {States::Settings, g.settingsGroup, g.settingsRaycaster},
            {States::SelectSkin, g.selectSkinGroup, g.selectSkinRaycaster},
            {States::Restart, g.restartGroup, g.restartRaycaster},
            {States::Tutorial, g.tutorialCanvasGroup, g.tutorialRaycaster},
            {States::Languages, g.languagesGroup, g.languagesRaycaster},
            {States::LeaderboardName, g.leaderboardNameGroup, g.leaderboardNameRaycaster},
            {States::Leaderboard, g.leaderboardGroup, g.leaderboardRaycaster},
            {States::LeaderboardLoading, g.leaderboardLoadingGroup, g.leaderboardLoadingRaycaster},
            {States::LeaderboardSelect, g.leaderboardSelectGroup, g.leaderboardSelectRaycaster}};
  }
};

// The net's placement area follows the difficulty that the profile saved, from the start and on
// every change of profile (the nets are made before the settings are loaded).
TEST_F(GameSceneTest, TheNetAreaFollowsTheSavedDifficulty) {
  PlayerPrefs::SetInt(std::string(DesktopSignIn::DEFAULT_PROFILE_ID) + " . " + UserSaveData::kHardModeOnKey, 1);
  Start();
  PastSplash();
  ASSERT_TRUE(Settings::instance->hardModeOn);
  NetSpawner& nets = *NetSpawner::instance;
  const float right =
      Camera::main->ScreenToWorldPoint({static_cast<float>(Screen::width), static_cast<float>(Screen::height), 0}).x;
  EXPECT_FLOAT_EQ(nets.xBounds, right - nets.xOffset) << "the hard net's margin";

  UserSaveData::userSaveData->SetPlayerID("EasyPlayer");  // a profile that never chose hard mode
  ASSERT_FALSE(Settings::instance->hardModeOn);
  EXPECT_FLOAT_EQ(nets.xBounds, right - nets.bigNet_xOffset) << "the easy net's margin";
}

TEST_F(GameSceneTest, EveryStateShowsExactlyItsOwnScreen) {
  PastSplash();
  const States order[] = {States::Settings,
                          States::SelectSkin,
                          States::Restart,
                          States::Languages,
                          States::LeaderboardName,
                          States::Leaderboard,
                          States::LeaderboardLoading,
                          States::LeaderboardSelect,
                          States::Tutorial,
                          States::Game,
                          States::SplashScreen,
                          States::Main};
  for (States state : order) {
    Goto(state);
    ASSERT_EQ(GameState::curGameState, state) << GameState::Name(state);
    for (const ScreenOf& s : Screens()) {
      const bool own = s.state == state;
      ASSERT_NE(s.group, nullptr) << GameState::Name(s.state);
      ASSERT_NE(s.raycaster, nullptr) << GameState::Name(s.state);
      EXPECT_EQ(s.raycaster->enabled(), own) << "in " << GameState::Name(state) << ": " << GameState::Name(s.state);
      EXPECT_EQ(s.group->alpha, own ? 1.0f : 0.0f)
          << "in " << GameState::Name(state) << ": " << GameState::Name(s.state);
      EXPECT_EQ(s.group->blocksRaycasts, own) << "in " << GameState::Name(state) << ": " << GameState::Name(s.state);
    }
  }
  // The state line follows.
  nlohmann::json st;
  hooks.writeState(st);
  EXPECT_EQ(st["state"], "Main");
  EXPECT_EQ(st["mode"], "BulletMode");
}

TEST_F(GameSceneTest, EveryNamedButtonExistsOnceAndTheMenuIsLiveAfterTheSplash) {
  std::vector<std::string> names = {"Main.Play",
                                    "Main.BlastMode",
                                    "Main.TargetMode",
                                    "Main.ExitModes",
                                    "Main.Arrow",
                                    "Main.Settings",
                                    "Main.Skins",
                                    "Main.Leaderboard",
                                    "Main.MoreGames",
                                    "Settings.Sound",
                                    "Settings.Music",
                                    "Settings.Haptics",
                                    "Settings.HardMode",
                                    "Settings.TimerMode",
                                    "Settings.Languages",
                                    "Settings.Home",
                                    "Languages.Home",
                                    "Skins.Play",
                                    "Skins.Home",
                                    "Restart.Restart",
                                    "Restart.Home",
                                    "Restart.Skins",
                                    "Game.Shoot",
                                    "Game.Replay",
                                    "Game.Home",
                                    "LeaderboardSelect.Blast",
                                    "LeaderboardSelect.Target",
                                    "LeaderboardSelect.Home",
                                    "Leaderboard.Top",
                                    "Leaderboard.You",
                                    "Leaderboard.Back",
                                    "Loading.Retry",
                                    "Loading.ContinueWithout",
                                    "Loading.Continue",
                                    "Loading.Home",
                                    "Name.Confirm",
                                    "Name.Retry",
                                    "Name.ContinueWithout",
                                    "Name.Continue"};
  for (const char* code : {"ar",    "zh-Hant", "zh-Hans", "hr", "cs",    "da",    "nl", "en", "fi", "fr", "de",
                           "el",    "he",      "hi",      "hu", "id",    "it",    "ja", "ko", "ms", "nb", "pl",
                           "pt-bt", "pt",      "ro",      "ru", "es-ES", "es-MX", "sv", "th", "tr", "uk", "vi"})
    names.push_back(std::string("Languages.") + code);
  for (size_t i = 0; i < std::size(Tuning::kSkins); ++i) names.push_back("Skins." + std::to_string(i));
  EXPECT_EQ(names.size(), 39u + 33u + 11u);
  for (const std::string& name : names) {
    int count = 0;
    for (Button* b : Button::All()) count += b->automationName == name;
    EXPECT_EQ(count, 1) << name;
  }

  const char* menu[] = {"Main.Play", "Main.Arrow", "Main.Settings", "Main.Skins", "Main.Leaderboard", "Main.MoreGames"};
  scene->Frames(30);
  for (const char* name : menu) EXPECT_FALSE(Live(name)) << name << " under the splash";
  PastSplash();
  for (const char* name : menu) EXPECT_TRUE(Live(name)) << name;
  EXPECT_FALSE(Live("Main.BlastMode"));  // the mode chooser is closed
}

TEST_F(GameSceneTest, ThePoolHasATemplateForEveryTag) {
  scene->Frame();  // the warm-up copies are made before the first frame
  ObjectPooler& pool = *ObjectPooler::instance;
  const auto counts = pool.CountByTag();
  for (const char* tag : {"Bullet", "Shell", "ShootParticles", "HitParticles", "PerfectShotParticles", "PickupSpark",
                          "PlusCoin", "PlusOne", "PlusTwo"}) {
    ASSERT_TRUE(counts.count(tag)) << tag;
    EXPECT_GT(counts.at(tag), 0) << tag;
    GameObject* copy = pool.GetPooledObject(tag);
    ASSERT_NE(copy, nullptr) << tag;
    EXPECT_EQ(copy->tag, tag);
    EXPECT_FALSE(copy->activeSelf()) << tag;
  }
  EXPECT_EQ(pool.CountByTag(), counts);  // handing out a free copy makes none
}

TEST_F(GameSceneTest, ATapInTheGameFires) {
  PastSplash();
  Goto(States::Game);
  ASSERT_TRUE(BallController::instance->gameObject().activeInHierarchy());
  ASSERT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize);
  Rigidbody2D& body = *BallController::instance->ballRB;
  const Vector2 before = body.velocity();
  const Vector3 centre = BallController::instance->transform().position();
  const Vector3 forceSource = BallController::instance->forceSource->position();

  Press("Game.Shoot");
  EXPECT_EQ(Ammo::instance->ammoCount, Tuning::kClipSize - 1);
  auto activeWith = [](const char* tag) {
    int n = 0;
    for (GameObject* o : ObjectPooler::instance->pooledObjects) n += o->activeInHierarchy() && o->tag == tag;
    return n;
  };
  EXPECT_EQ(activeWith("Bullet"), 1);
  EXPECT_EQ(activeWith("Shell"), 1);
  EXPECT_EQ(activeWith("ShootParticles"), 1);

  // The recoil: about force / mass of speed, away from the barrel (two frames of gravity and
  // drag aside).
  const Vector2 kick = body.velocity() - before;
  const Vector2 away = Vector2(centre - forceSource).normalized();
  EXPECT_NEAR(Vector2::Dot(kick, away), Tuning::kRecoilForce / Tuning::kBallMass, 1.5f);

  nlohmann::json st;
  hooks.writeState(st);
  EXPECT_EQ(st["state"], "Game");
  EXPECT_EQ(st["pool"]["Bullet"], Tuning::kPoolBullets);  // a free copy was there: no new one
  EXPECT_NE(st["ball"]["vy"], 0.0);
}

TEST_F(GameSceneTest, SettingsTogglesSaveTheirValues) {
  test_support::RecordingHaptics haptics;  // a device with haptics, so that the settings keep their row
  Haptics::Install(&haptics);
  Start();  // a fresh build, so that Settings lays out with haptics on the device
  PastSplash();
  Goto(States::Settings);

  UserSaveData& save = *UserSaveData::userSaveData;
  const struct {
    const char* button;
    int (UserSaveData::*saved)();
    int before, after;
    const char* flag;
    bool flagAfter;
  } cases[] = {
      {"Settings.Sound", &UserSaveData::sfxOn, 1, 0, "sfx", false},
      {"Settings.Music", &UserSaveData::musicOn, 1, 0, "music", false},
      {"Settings.Haptics", &UserSaveData::hapticOn, 0, 1, "haptics", false},
      {"Settings.HardMode", &UserSaveData::hardModeOn, 0, 1, "hardMode", true},
      {"Settings.TimerMode", &UserSaveData::timerMode, 0, 1, "timerMode", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ((save.*c.saved)(), c.before) << c.button;
    Press(c.button);
    scene->Frames(20);  // the knob's slide
    EXPECT_EQ((save.*c.saved)(), c.after) << c.button;
    nlohmann::json st;
    hooks.writeState(st);
    EXPECT_EQ(st["settings"][c.flag], c.flagAfter) << c.button;
  }
  // The knobs went to the ends the settings say, and the music stopped.
  EXPECT_EQ(Settings::instance->soundBtnTransform->localPosition, Tuning::kKnobOff);
  EXPECT_EQ(Settings::instance->timerModeBtnTransform->localPosition, Tuning::kKnobOn);
  EXPECT_FALSE(Settings::instance->musicSource->isPlaying());
}

TEST_F(GameSceneTest, ThePlayButtonLeadsIntoAGameAndHomeLeadsBack) {
  // The mode buttons log in first: a returning player with a name, the Blast tutorial done.
  ScriptedBackend backend;
  struct Uninstall {
    ~Uninstall() { GameBackendClient::Install(nullptr); }
  } uninstall;
  GameBackendClient::Install(&backend);
  PastSplash();
  UserSaveData::userSaveData->SetTutorialShown(1);
  Press("Main.Play");
  scene->Frames(20);
  EXPECT_TRUE(Live("Main.BlastMode"));
  EXPECT_FALSE(Live("Main.Settings"));  // the column folded in behind the chooser
  Press("Main.BlastMode");
  ASSERT_EQ(backend.PendingCount<LoginWithCustomIdRequest>(), 1);
  LoginResult login;
  login.playerId = "P1";
  login.accountInfo.customId = UserSaveData::userSaveData->playerID();
  login.accountInfo.titleDisplayName = "Returning Player";
  backend.Answer<LoginWithCustomIdRequest>(login);
  scene->Frames(kTransitionFrames + 2);
  EXPECT_EQ(GameState::curGameState, States::Game);
  EXPECT_TRUE(BallController::instance->gameObject().activeInHierarchy());

  Press("Game.Home");
  scene->Frames(kTransitionFrames + 2);  // the profile check answers a frame later
  EXPECT_EQ(GameState::curGameState, States::Main);
  EXPECT_FALSE(BallController::instance->gameObject().activeInHierarchy());
  EXPECT_TRUE(Live("Main.Play"));
}

TEST_F(GameSceneTest, TheModeChooserClosesAndTheColumnComesBack) {
  PastSplash();
  Press("Main.Play");
  scene->Frames(20);
  Press("Main.ExitModes");
  scene->Frames(40);  // 0.275 s out, then the column slides back
  EXPECT_FALSE(Live("Main.BlastMode"));
  for (const char* name : {"Main.Play", "Main.Settings", "Main.MoreGames"}) EXPECT_TRUE(Live(name)) << name;
}

// A profile gate that only counts what it is asked.
class CountingGate : public ProfileGate {
 public:
  void ShowVelmoraUI(bool show) override { shows += show ? 1 : 0; }
  void VelmoraCheckUserAuth() override { ++checks; }
  bool velmoraUIVisible() const override { return false; }
  int checks = 0;
  int shows = 0;
};

TEST_F(GameSceneTest, TheSplashAsksForTheProfileCheckAndGoesAfterOneAndAHalfSeconds) {
  CountingGate gate;
  scene->Frame();  // the scene's own gate installs itself before the first frame; this one replaces it
  GameManager::instance->profileGate = &gate;
  GameObject* splash = scene->Find("Splash");
  ASSERT_NE(splash, nullptr);
  scene->Frames(9);
  EXPECT_EQ(gate.checks, 1);
  EXPECT_EQ(splash->GetComponent<CanvasGroup>()->alpha, 1.0f);
  EXPECT_TRUE(GameManager::instance->isSplashShowing);
  scene->Frames(78);  // frame 88: still there, fading
  EXPECT_TRUE(splash->activeSelf());
  scene->Frames(3);  // 1.5 s
  EXPECT_FALSE(splash->activeSelf());
  EXPECT_FALSE(GameManager::instance->isSplashShowing);
  EXPECT_EQ(gate.checks, 1);
  GameManager::instance->profileGate = nullptr;
}

TEST_F(GameSceneTest, ScrolledAwayLanguagesTakeNoPressesUntilTheListIsDragged) {
  PastSplash();
  Goto(States::Languages);
  EXPECT_TRUE(Live("Languages.ar"));
  // Korean's row lies under the mask just below the list: on the screen, outside the viewport.
  EXPECT_FALSE(Live("Languages.ko"));
  EXPECT_FALSE(Live("Languages.vi"));
  script.Drag({540, 960}, {0, 2400}, 20);  // a long drag upwards: to the end of the list
  scene->Frames(40);
  EXPECT_TRUE(Live("Languages.vi"));
  EXPECT_TRUE(Live("Languages.ko"));
  // Hebrew's row is now above the list, under the title.
  EXPECT_FALSE(Live("Languages.he"));
}

// The plain and the home changes of screen that the buttons make already.
struct Navigation {
  States from;
  const char* button;
  States to;
};

// Test names read "Main.Settings->Settings", the same in every build.
void PrintTo(const Navigation& n, std::ostream* os) { *os << n.button << "->" << GameState::Name(n.to); }

class GameSceneNavigationTest : public GameSceneTest, public ::testing::WithParamInterface<Navigation> {};

TEST_P(GameSceneNavigationTest, ButtonLeadsToItsScreen) {
  const Navigation& n = GetParam();
  PastSplash();
  if (n.from != States::Main) Goto(n.from);
  scene->Frames(70);  // the restart buttons come in a moment after their screen
  Press(n.button);
  scene->Frames(kTransitionFrames + 2);
  EXPECT_EQ(GameState::curGameState, n.to) << n.button;
}

INSTANTIATE_TEST_SUITE_P(Buttons, GameSceneNavigationTest,
                         ::testing::Values(Navigation{States::Main, "Main.Settings", States::Settings},
                                           Navigation{States::Main, "Main.Skins", States::SelectSkin},
                                           Navigation{States::Settings, "Settings.Languages", States::Languages},
                                           Navigation{States::Settings, "Settings.Home", States::Main},
                                           Navigation{States::Languages, "Languages.Home", States::Main},
                                           Navigation{States::SelectSkin, "Skins.Home", States::Main},
                                           // A fresh profile: its first Blast game is the tutorial.
                                           Navigation{States::SelectSkin, "Skins.Play", States::Tutorial},
                                           Navigation{States::Restart, "Restart.Restart", States::Game},
                                           Navigation{States::Restart, "Restart.Home", States::Main},
                                           Navigation{States::Restart, "Restart.Skins", States::SelectSkin}));

}  // namespace
