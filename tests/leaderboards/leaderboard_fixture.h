// The smallest scene in which the backend session runs: the save store on a memory store, the
// screen state machine with every screen's group and raycaster, the three status screens with
// their status groups, and BackendManager with a few rows. The backend is a ScriptedBackend
// unless a test installs another client.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/backend_login_seam.h"
#include "flow/game_manager.h"
#include "leaderboards/backend_manager.h"
#include "leaderboards/leaderboard_canvas.h"
#include "leaderboards/leaderboard_loading_screen.h"
#include "leaderboards/leaderboard_name_generation.h"
#include "leaderboards/leaderboard_position.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/scene.h"
#include "platform/services/backend/game_backend_client.h"
#include "platform/services/backend/scripted_backend.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/user_save_data.h"

namespace lb_test {

using States = GameState::States;
// Builds the scene the leaderboard tests run in and gives them helpers to make backend answers and
// to log in. The constructor installs the store and the scripted client as the global ones,
// creates a group and raycaster per screen, then the status screens, the rows and last the
// manager, because the later steps use pointers from the earlier ones. A test asks through the
// manager, answers through the backend and runs a frame to have the answer take effect. The scene
// objects belong to the scene; the pointers kept here do not own them.
constexpr int kSwitchFrames = 54;  // a screen change: 0.9 s at 60 frames per second
constexpr int kHoldFrames = 30;    // the status hold-back: 0.5 s
constexpr int kRows = 4;
constexpr const char* kProfile = "profile-A";

// The four colours differ, so a check can tell a highlighted row from a plain one and a name
// colour from a score colour.
inline const Color kDefaultName = Color::Hex(0x1B2A4A);
inline const Color kHighlightName = Color::Hex(0xFF7A3D);
inline const Color kDefaultScore = Color::Hex(0x44506B);
inline const Color kHighlightScore = Color::Hex(0xFFB000);

// The status groups of one screen.
struct StatusObjects {
  GameObject* loading = nullptr;
  GameObject* loaded = nullptr;
  GameObject* failed = nullptr;
  GameObject* loadingUI = nullptr;
  GameObject* failedUI = nullptr;

  // Which of the three status lists is showing, as a status name ("Loading"...); "mixed" when
  // not exactly one is.
  std::string Showing() const {
    // Each bool adds 0 or 1. Loading and Loaded both active give 2, hence mixed, and so does none
    // active with 0.
    const int shown = loading->activeSelf() + loaded->activeSelf() + failed->activeSelf();
    if (shown != 1) return "mixed";
    return loading->activeSelf() ? "Loading" : loaded->activeSelf() ? "Loaded" : "Failed";
  }
};

// A row has two rank labels, of which one shows: position for ranks up to 99, low from 100 on.
struct RowParts {
  LeaderboardPosition* row = nullptr;
  Text* position = nullptr;
  Text* low = nullptr;
  Text* name = nullptr;
  Text* score = nullptr;
};

// The playerId goes into several fields and also names the ticket and the token, so it is copied
// and not moved. An empty name stands for an account that has no display name yet.
inline LoginResult Account(std::string customId, std::string playerId, std::optional<std::string> name) {
  LoginResult r;
  r.playerId = playerId;
  r.sessionTicket = "ticket-" + playerId;
  r.entityToken = "token-" + playerId;
  r.entity = {playerId, "title_player_account"};
  r.accountInfo.playerId = playerId;
  r.accountInfo.customId = std::move(customId);
  r.accountInfo.titleDisplayName = std::move(name);
  return r;
}

// With tooLarge set, the passed result is dropped and the answer carries a null JSON value with
// the flag.
inline ExecuteCloudFunctionResult NameAnswer(nlohmann::json result, bool tooLarge = false) {
  ExecuteCloudFunctionResult r;
  r.functionName = "GetDisplayName";
  r.functionResultTooLarge = tooLarge;
  r.functionResult = tooLarge ? nlohmann::json() : std::move(result);
  return r;
}

inline BackendError Unreachable() { return {BackendError::Code::ServiceUnavailable, "no route to the backend"}; }

class LeaderboardTest : public ::testing::Test {
 public:
  LeaderboardTest() {
    MainThreadQueue::instance().Drain();  // nothing of an earlier test may answer here
    // Both globals are set before the first component exists, so nothing in the scene starts
    // against another test's store or client.
    PlayerPrefs::Install(&store);
    GameBackendClient::Install(&backend);
    save = &scene.CreateGameObject("SaveData").AddComponent<UserSaveData>();
    save->SetPlayerID(kProfile);

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    // The maps are filled here and read with operator[] below. A state missing from this list
    // would not fail there: operator[] would add a null pointer and hand it to the game manager.
    for (States s : {States::Main, States::Game, States::Tutorial, States::LeaderboardName, States::Leaderboard,
                     States::LeaderboardLoading, States::LeaderboardSelect})
      MakeScreen(canvas, s);

    gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    gm->menuGroup = groups[States::Main];
    gm->menuRaycaster = raycasters[States::Main];
    gm->gameCanvasGroup = groups[States::Game];
    gm->gameRaycaster = raycasters[States::Game];
    gm->tutorialCanvasGroup = groups[States::Tutorial];
    gm->tutorialRaycaster = raycasters[States::Tutorial];
    gm->leaderboardNameGroup = groups[States::LeaderboardName];
    gm->leaderboardNameRaycaster = raycasters[States::LeaderboardName];
    gm->leaderboardGroup = groups[States::Leaderboard];
    gm->leaderboardRaycaster = raycasters[States::Leaderboard];
    gm->leaderboardLoadingGroup = groups[States::LeaderboardLoading];
    gm->leaderboardLoadingRaycaster = raycasters[States::LeaderboardLoading];
    gm->leaderboardSelectGroup = groups[States::LeaderboardSelect];
    gm->leaderboardSelectRaycaster = raycasters[States::LeaderboardSelect];
    // MakeScreen leaves each group deactivated and each raycaster off, so the menu has to be
    // enabled once the manager knows its groups.
    gm->EnableMainMenu();

    GameObject& loadingRoot = *screenObjects[States::LeaderboardLoading];
    loginObjects = MakeStatusObjects(loadingRoot);
    GameObject& upper = scene.CreateGameObject("UpperHomeBtn", &loadingRoot);
    upper.SetActive(false);
    Image& loadingContinue = scene.CreateGameObject("ContinueBtn", &loadingRoot).AddComponent<Image>();
    // The status objects must exist by now, because Wire copies their pointers into the screen
    // during setup.
    loginScreen = &loadingRoot.AddComponentWith<LeaderboardLoadingScreen>([&](LeaderboardLoadingScreen& s) {
      Wire(s.loadableScreen, loginObjects);
      s.continueButton = &loadingContinue;
      s.playBtn = &playSprite;
      s.homeBtn = &homeSprite;
      s.upperHomeBtn = &upper;
    });

    GameObject& nameRoot = *screenObjects[States::LeaderboardName];
    nameObjects = MakeStatusObjects(nameRoot);
    Text& message = scene.CreateGameObject("Message", &nameRoot).AddComponent<Text>();
    Image& nameContinue = scene.CreateGameObject("ContinueBtn", &nameRoot).AddComponent<Image>();
    nameScreen = &nameRoot.AddComponentWith<LeaderboardNameGeneration>([&](LeaderboardNameGeneration& s) {
      Wire(s.loadableScreen, nameObjects);
      s.message = &message;
      s.continueButton = &nameContinue;
      s.playBtn = &playSprite;
      s.homeBtn = &homeSprite;
    });
    // The label sits under the loaded list, which starts inactive, so its text can be set before
    // it can be seen.
    displayNameText = &scene.CreateGameObject("Name", nameObjects.loaded).AddComponent<Text>();

    GameObject& boardRoot = *screenObjects[States::Leaderboard];
    boardObjects = MakeStatusObjects(boardRoot);
    Text& banner = scene.CreateGameObject("Banner", &boardRoot).AddComponent<Text>();
    boardScreen = &boardRoot.AddComponentWith<LeaderboardCanvas>([&](LeaderboardCanvas& s) {
      Wire(s.loadableScreen, boardObjects);
      s.bannerLocalize = &banner;
    });
    for (int i = 0; i < kRows; ++i) rows.push_back(MakeRow(*boardObjects.loaded, i));

    // Comes after the label and the rows, whose pointers are copied here. The order of
    // leaderboardPositions is the display order: the first entry of a board goes to rows[0].
    manager = &scene.CreateGameObject("BackendManager").AddComponentWith<BackendManager>([&](BackendManager& m) {
      m.displayNameText = displayNameText;
      for (const RowParts& r : rows) m.leaderboardPositions.push_back(r.row);
      m.defaultNameColour = kDefaultName;
      m.highlightNameColour = kHighlightName;
      m.defaultScoreColour = kDefaultScore;
      m.highlightScoreColour = kHighlightScore;
    });
    scene.Frame();
  }

  // This body runs before the members are destroyed, so the globals are cleared while the store
  // and the backend still exist and are not left pointing at dead objects.
  ~LeaderboardTest() override {
    GameBackendClient::Install(nullptr);
    PlayerPrefs::Install(nullptr);
  }

  void MakeScreen(GameObject& canvas, States s) {
    GameObject& obj = scene.CreateGameObject(GameState::Name(s), &canvas);
    obj.AddComponent<RectTransform>();
    groups[s] = &obj.AddComponent<CanvasGroup>();
    GameManager::DeactivateCanvasGroup(groups[s]);
    raycasters[s] = &obj.AddComponent<GraphicRaycaster>();
    raycasters[s]->SetEnabled(false);
    screenObjects[s] = &obj;
  }

  // Starts in the Loading state: the loading list and its UI stay active and the other three
  // objects are switched off.
  StatusObjects MakeStatusObjects(GameObject& root) {
    StatusObjects o;
    o.loading = &scene.CreateGameObject("Loading", &root);
    o.loaded = &scene.CreateGameObject("Loaded", &root);
    o.failed = &scene.CreateGameObject("Failed", &root);
    o.loadingUI = &scene.CreateGameObject("LoadingUI", &root);
    o.failedUI = &scene.CreateGameObject("FailedUI", &root);
    o.loaded->SetActive(false);
    o.failed->SetActive(false);
    o.failedUI->SetActive(false);
    return o;
  }

  static void Wire(LoadableScreen& screen, const StatusObjects& o) {
    screen.loading = {o.loading};
    screen.loaded = {o.loaded};
    screen.failed = {o.failed};
    screen.loadingUI = o.loadingUI;
    screen.failedUI = o.failedUI;
  }

  RowParts MakeRow(GameObject& parent, int i) {
    GameObject& obj = scene.CreateGameObject("Row" + std::to_string(i + 1), &parent);
    RowParts r;
    auto label = [&](const char* name) { return &scene.CreateGameObject(name, &obj).AddComponent<Text>(); };
    r.position = label("Position");
    r.low = label("LowPosition");
    r.name = label("Name");
    r.score = label("Score");
    r.row = &obj.AddComponentWith<LeaderboardPosition>([&](LeaderboardPosition& p) {
      p.defaultPositionText = r.position;
      p.lowPositionText = r.low;
      p.usernameText = r.name;
      p.scoreText = r.score;
    });
    return r;
  }

  // A screen takes input only with both parts on. The lookup uses at() because operator[] cannot
  // be called on a const map; it throws for a state that MakeScreen was not given.
  bool Live(States s) const { return groups.at(s)->interactable && raycasters.at(s)->enabled(); }

  // Logs in through the menu buttons' seam and answers the login (the answer runs in the
  // frame after this call).
  void LoginAnswered(bool forLeaderboards, States finish, std::optional<std::string> name) {
    // A failed ASSERT returns from this helper only; the calling code goes on.
    ASSERT_EQ(BackendLogin::installed, manager);
    BackendLogin::installed->Login(forLeaderboards, finish);
    // The account's custom id is the saved player id, and the backend id is derived from it:
    // profile-A logs in as PLAYER-profile-A. Passing no name makes a player without one.
    ASSERT_TRUE(
        backend.Answer<LoginWithCustomIdRequest>(Account(save->playerID(), "PLAYER-" + save->playerID(), name)));
    scene.Frame();
  }

  // Members are destroyed in reverse order: the scene goes before the backend and the store, so
  // its components die while both are still there.
  MemoryPreferenceStore store;
  ScriptedBackend backend;
  Scene scene;
  Sprite playSprite, homeSprite;
  UserSaveData* save = nullptr;
  GameManager* gm = nullptr;
  std::map<States, CanvasGroup*> groups;
  std::map<States, GraphicRaycaster*> raycasters;
  std::map<States, GameObject*> screenObjects;
  StatusObjects loginObjects, nameObjects, boardObjects;
  LeaderboardLoadingScreen* loginScreen = nullptr;
  LeaderboardNameGeneration* nameScreen = nullptr;
  LeaderboardCanvas* boardScreen = nullptr;
  Text* displayNameText = nullptr;
  std::vector<RowParts> rows;
  BackendManager* manager = nullptr;
};

}  // namespace lb_test
