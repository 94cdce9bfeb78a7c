// The leaderboards in the real scene, on the embedded backend (SQLite in memory, its own
// worker thread): the menu's mode buttons log in behind the loading cover, a new player confirms
// a generated name and the game (or its tutorial) starts; a failed login shows the failure and
// still lets the player go on; after a new best the table shows the player's row highlighted
// between two other players.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "leaderboards/backend_manager.h"
#include "leaderboards/leaderboard_position.h"
#include "platform/core/transform.h"
#include "platform/services/backend/embedded_backend.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "progression/score.h"
#include "progression/user_save_data.h"
#include "scene/scroll_list.h"
#include "scene/style.h"
#include "tests/support/game_scene_harness.h"

namespace {

using States = GameState::States;

constexpr const char* kProfile = "profile-1";
constexpr int kIntroFrames = 40;  // a screen's elements pop in within 0.6 s

class LeaderboardSceneTest : public GameSceneHarness {
 protected:
  LeaderboardSceneTest() : GameSceneHarness(5) {}
  void TearDown() override {
    scene.reset();
    Velmora::VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
    Velmora::VelmoraSdkDummyImpl::mLastSentProfile.reset();
    GameBackendClient::Install(nullptr);
    backend.reset();
    GameSceneHarness::TearDown();
  }

  // The backend first (as the program does), then the scene; past the splash with a profile.
  void Start(double failureRate = 0, double latencySeconds = 0) {
    BackendOptions o;
    o.path = ":memory:";
    o.seed = 77;
    o.failureRate = failureRate;
    o.latencySeconds = latencySeconds;
    backend = std::make_unique<EmbeddedBackend>(o);
    GameBackendClient::Install(backend.get());
    GameSceneHarness::Start(kProfile);
    PastSplash();
    ASSERT_TRUE(RunUntil([] { return UserSaveData::userSaveData->playerID() == kProfile; }));
  }

  static UserSaveData& save() { return *UserSaveData::userSaveData; }
  static BackendManager& manager() { return *BackendManager::instance; }

  // Frames until the condition holds; the answers come from the backend's thread, so this waits
  // for them (a bound on frames, not on time, decides failure).
  bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (condition()) return true;
      scene->Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return condition();
  }
  bool InState(States state) {
    return RunUntil([&] { return GameState::curGameState == state; });
  }

  // Waits until the button takes presses and its screen has popped its elements in (as a
  // player would), then taps it.
  void Press(const std::string& name) {
    ASSERT_TRUE(RunUntil([&] { return Live(name); })) << name << " is not live";
    scene->Frames(kIntroFrames);
    GameSceneHarness::Press(name);
  }
  // The term the button's caption shows.
  static std::string Caption(const std::string& button) {
    Transform* t = Find(button)->transform().Find("Face/Caption");
    const Localize* l = t ? t->gameObject().GetComponent<Localize>() : nullptr;
    return l ? l->term : std::string("(none)");
  }
  // A child of a screen's root, by path.
  static GameObject* Part(CanvasGroup* screen, const char* path) {
    Transform* t = screen->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }

  void ChooseMode(const char* button) {
    Press("Main.Play");
    Press(button);
  }

  // Another player with a name and a best on the Blast board, made through the same client.
  void SeedRival(const std::string& customId, const std::string& name, int best) {
    GameBackendClient& client = GameBackendClient::Current();
    bool done = false;
    std::string failure;
    auto fail = [&](const BackendError& e) {
      failure = e.Report();
      done = true;
    };
    client.LoginWithCustomId({customId, true}, nullptr, fail);
    UpdateDisplayNameRequest rename;
    rename.displayName = name;
    client.UpdateDisplayName(rename, nullptr, fail);
    UpdatePlayerStatisticsRequest post;
    post.statistics.push_back({"Blast Mode Highscore", best});
    client.UpdatePlayerStatistics(post, [&](const UpdatePlayerStatisticsResult&) { done = true; }, fail);
    ASSERT_TRUE(RunUntil([&] { return done; }));
    ASSERT_EQ(failure, "") << customId;
  }

  std::unique_ptr<EmbeddedBackend> backend;
};

// A new player picks a mode: the login, the name screen with a generated name, confirm, then
// the game or the mode's tutorial.
struct Road {
  const char* mode;
  bool tutorialDone;
  States leadsTo;
};

void PrintTo(const Road& r, std::ostream* os) {
  *os << r.mode << (r.tutorialDone ? "+tutorialDone" : "") << "->" << GameState::Name(r.leadsTo);
}

class LeaderboardRoadTest : public LeaderboardSceneTest, public ::testing::WithParamInterface<Road> {};

TEST_P(LeaderboardRoadTest, ANewPlayerConfirmsTheGeneratedNameAndPlays) {
  const Road& road = GetParam();
  Start();
  if (road.tutorialDone) {
    save().SetTutorialShown(1);
    save().SetTargetModeTutorialShown(1);
  }
  ChooseMode(road.mode);
  ASSERT_TRUE(InState(States::LeaderboardName));
  CanvasGroup* name = GameManager::instance->leaderboardNameGroup;
  ASSERT_TRUE(RunUntil([&] { return Part(name, "Dialog/Loaded")->activeSelf(); }));
  EXPECT_FALSE(Part(name, "Dialog/Loading")->activeSelf());
  EXPECT_FALSE(manager().DisplayName.empty());
  EXPECT_EQ(Part(name, "Dialog/Loaded/NamePlate/Name")->GetComponent<Text>()->text, manager().DisplayName);
  EXPECT_EQ(manager().customBackendID, kProfile);
  EXPECT_TRUE(Live("Name.ContinueWithout"));

  Press("Name.Confirm");
  EXPECT_FALSE(Live("Name.Confirm")) << "confirming makes the screen dead";
  ASSERT_TRUE(InState(road.leadsTo));
  EXPECT_EQ(save().leaderboardName(), manager().DisplayName);
  EXPECT_TRUE(manager().authorised());

  nlohmann::json state;
  hooks.writeState(state);
  EXPECT_EQ(state["displayName"], manager().DisplayName);
  EXPECT_EQ(state["backend"]["customId"], kProfile);
  EXPECT_EQ(state["loading"]["name"], "Loaded");
}

INSTANTIATE_TEST_SUITE_P(Modes, LeaderboardRoadTest,
                         ::testing::Values(Road{"Main.BlastMode", false, States::Tutorial},
                                           Road{"Main.BlastMode", true, States::Game},
                                           Road{"Main.TargetMode", true, States::Game}));

TEST_F(LeaderboardSceneTest, DecliningTheNameGoesBackToTheMenu) {
  Start();
  ChooseMode("Main.BlastMode");
  ASSERT_TRUE(InState(States::LeaderboardName));
  Press("Name.ContinueWithout");
  ASSERT_TRUE(InState(States::Main));
  EXPECT_EQ(save().leaderboardName(), "") << "a declined name is not kept";
}

// Every request fails: the loading screen shows the failure with its ways on.
struct Failure {
  const char* button;
  States leadsTo;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.button << "->" << GameState::Name(f.leadsTo); }

class LeaderboardFailureTest : public LeaderboardSceneTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(LeaderboardFailureTest, AFailedLoginShowsTheFailureAndStillLetsThePlayerGoOn) {
  Start(1);
  ChooseMode("Main.BlastMode");
  ASSERT_TRUE(InState(States::LeaderboardLoading));
  CanvasGroup* loading = GameManager::instance->leaderboardLoadingGroup;
  ASSERT_TRUE(RunUntil([&] { return Part(loading, "Dialog/Failed")->activeSelf(); }));
  EXPECT_FALSE(Part(loading, "Dialog/Loading")->activeSelf());
  for (const char* b : {"Loading.Retry", "Loading.Continue", "Loading.ContinueWithout", "Loading.Home"})
    EXPECT_TRUE(RunUntil([&] { return Live(b); })) << b;
  EXPECT_EQ(Caption("Loading.Continue"), "Button/PlayOffline");
  EXPECT_TRUE(log.Contains("Error logging in/connecting to leaderboards"));

  const Failure& f = GetParam();
  Press(f.button);
  ASSERT_TRUE(InState(f.leadsTo)) << f.button;
  EXPECT_FALSE(manager().authorised());
}

INSTANTIATE_TEST_SUITE_P(WaysOn, LeaderboardFailureTest,
                         ::testing::Values(Failure{"Loading.ContinueWithout", States::Main},
                                           Failure{"Loading.Continue", States::Tutorial}));

TEST_F(LeaderboardSceneTest, ARetryShowsTheSpinnerAgainAndFailsAgain) {
  Start(1);
  ChooseMode("Main.BlastMode");
  ASSERT_TRUE(InState(States::LeaderboardLoading));
  CanvasGroup* loading = GameManager::instance->leaderboardLoadingGroup;
  ASSERT_TRUE(RunUntil([&] { return Part(loading, "Dialog/Failed")->activeSelf(); }));
  Press("Loading.Retry");
  // From Failed the change to Loading is not held back; the failure comes back after it.
  EXPECT_TRUE(Part(loading, "Dialog/Loading")->activeSelf());
  EXPECT_FALSE(Part(loading, "ContinueBtn")->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return Part(loading, "Dialog/Failed")->activeSelf(); }));
  EXPECT_EQ(GameState::curGameState, States::LeaderboardLoading);
}

TEST_F(LeaderboardSceneTest, AFailedLeaderboardLoginLeadsHomeOnly) {
  Start(1);
  Press("Main.Leaderboard");
  ASSERT_TRUE(InState(States::LeaderboardLoading));
  CanvasGroup* loading = GameManager::instance->leaderboardLoadingGroup;
  ASSERT_TRUE(RunUntil([&] { return Part(loading, "Dialog/Failed")->activeSelf(); }));
  EXPECT_FALSE(Part(loading, "UpperHomeBtn")->activeSelf());
  EXPECT_TRUE(RunUntil([&] { return Caption("Loading.Continue") == "Button/Home"; }));
  Press("Loading.Continue");
  ASSERT_TRUE(InState(States::Main));
}

// After a game with a new best, the table shows the player's row between two other players',
// highlighted in both views, with the medals on the ranks.
TEST_F(LeaderboardSceneTest, TheTableHighlightsThePlayersRowAfterANewBest) {
  Start();
  SeedRival("rival-1", "Rival One", 30);
  SeedRival("rival-2", "Rival Two", 5);
  save().SetTutorialShown(1);
  ChooseMode("Main.BlastMode");
  ASSERT_TRUE(InState(States::LeaderboardName));
  Press("Name.Confirm");
  ASSERT_TRUE(InState(States::Game));
  const std::string me = manager().DisplayName;

  // The game's end checks the best (the game screen's Score, or one of the test's own).
  Score* score = Score::instance ? Score::instance : &scene->CreateGameObject("Score").AddComponent<Score>();
  score->ResetScore();
  score->AddScore(12);
  score->CheckHighscore();
  EXPECT_EQ(save().highScore(), 12);
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Leaderboard update successfully"); }));

  Press("Game.Home");
  ASSERT_TRUE(InState(States::Main));
  if (!Live("Main.Leaderboard")) Press("Main.Arrow");  // the column went in behind the chooser
  Press("Main.Leaderboard");
  ASSERT_TRUE(InState(States::LeaderboardSelect));
  Press("LeaderboardSelect.Blast");
  ASSERT_TRUE(InState(States::Leaderboard));
  ASSERT_TRUE(RunUntil([&] { return !manager().isLoadingLeaderboard && manager().shownRows().size() == 3; }));

  const struct {
    const char* name;
    const char* rank;
    const char* score;
    const char* medal;
    bool own;
  } expected[] = {{"Rival One", "1.", "30", "rank_gold", false},
                  {me.c_str(), "2.", "12", "rank_silver", true},
                  {"Rival Two", "3.", "5", "rank_bronze", false}};
  auto check = [&](const char* view) {
    scene->Frame();  // the look follows the rows at the end of the frame
    for (size_t i = 0; i < std::size(expected); ++i) {
      SCOPED_TRACE(std::string(view) + " row " + std::to_string(i + 1));
      const LeaderboardPosition& row = *manager().leaderboardPositions[i];
      ASSERT_TRUE(row.gameObject().activeSelf());
      EXPECT_EQ(row.usernameText->text, expected[i].name);
      EXPECT_EQ(row.defaultPositionText->text, expected[i].rank);
      EXPECT_EQ(row.scoreText->text, expected[i].score);
      const bool own = expected[i].own;
      EXPECT_TRUE(ApproxEqual(row.usernameText->color, own ? Style::kNavy : Style::kNavySoft));
      EXPECT_TRUE(ApproxEqual(row.scoreText->color, own ? Style::kAccentDark : Style::kNavy));
      EXPECT_EQ(row.GetComponent<Image>()->sprite, Sprite::Get(own ? "row_highlight" : "row_default"));
      const Image* medal = row.transform().Find("Medal")->gameObject().GetComponent<Image>();
      EXPECT_TRUE(medal->gameObject().activeSelf());
      EXPECT_EQ(medal->sprite, Sprite::Get(expected[i].medal));
    }
    EXPECT_FALSE(manager().leaderboardPositions[3]->gameObject().activeSelf());
  };
  check("around me");
  EXPECT_EQ(Part(GameManager::instance->leaderboardGroup, "Banner/Text")->GetComponent<Text>()->text, "BLAST MODE");

  Press("Leaderboard.Top");
  ASSERT_TRUE(RunUntil([&] { return !manager().isLoadingLeaderboard && manager().shownRows().size() == 3; }));
  check("top");

  nlohmann::json state;
  hooks.writeState(state);
  ASSERT_EQ(state["leaderboard"]["rows"].size(), 3u);
  EXPECT_EQ(state["leaderboard"]["rows"][1]["highlight"], true);
  EXPECT_EQ(state["leaderboard"]["rows"][1]["name"], me);

  Press("Leaderboard.Back");
  EXPECT_TRUE(InState(States::LeaderboardSelect));
}

// A long board: around-me scrolls the list to the player's row, with no medals down there; the
// top view starts at the top with the medals.
TEST_F(LeaderboardSceneTest, AroundMeScrollsToThePlayersRowOfALongBoard) {
  Start();
  for (int i = 0; i < 25; ++i) SeedRival("rival-" + std::to_string(i), "Rival" + std::to_string(i), 100 + i);
  save().SetHighScore(12);  // posted when the name is confirmed
  Press("Main.Leaderboard");
  ASSERT_TRUE(InState(States::LeaderboardName));
  Press("Name.Confirm");
  ASSERT_TRUE(InState(States::LeaderboardSelect));
  Press("LeaderboardSelect.Blast");
  ASSERT_TRUE(InState(States::Leaderboard));
  ASSERT_TRUE(RunUntil([&] { return !manager().isLoadingLeaderboard && !manager().shownRows().empty(); }));
  scene->Frames(kIntroFrames);  // the card pops in

  const auto& shown = manager().shownRows();
  size_t own = shown.size();
  for (size_t i = 0; i < shown.size(); ++i)
    if (shown[i].highlight) own = i;
  ASSERT_LT(own, shown.size());
  EXPECT_EQ(shown[own].entry.position + 1, 26);
  const ScrollList& list = *GameManager::instance->leaderboardGroup->GetComponent<ScrollList>();
  auto centreY = [&](size_t i) {
    return manager().leaderboardPositions[i]->GetComponent<RectTransform>()->canvasBounds().center().y;
  };
  const Rect view = list.viewport->canvasBounds();
  EXPECT_GT(list.offset(), 0);
  EXPECT_GT(centreY(own), view.y);
  EXPECT_LT(centreY(own), view.y + view.height);
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_FALSE(manager().leaderboardPositions[i]->transform().Find("Medal")->gameObject().activeSelf()) << i;

  Press("Leaderboard.Top");
  ASSERT_TRUE(RunUntil([&] { return !manager().isLoadingLeaderboard && !manager().shownRows().empty(); }));
  scene->Frame();
  EXPECT_EQ(list.offset(), 0);
  EXPECT_EQ(manager().shownRows()[0].entry.displayName, "Rival24");
  EXPECT_TRUE(manager().leaderboardPositions[0]->transform().Find("Medal")->gameObject().activeSelf());
}

// The first player ever opens the boards: the name first, then an empty board says so.
TEST_F(LeaderboardSceneTest, AnEmptyBoardSaysThereAreNoScoresYet) {
  Start();
  Press("Main.Leaderboard");
  ASSERT_TRUE(InState(States::LeaderboardName));
  Press("Name.Confirm");
  ASSERT_TRUE(InState(States::LeaderboardSelect));
  Press("LeaderboardSelect.Target");
  ASSERT_TRUE(InState(States::Leaderboard));
  GameObject* empty = Part(GameManager::instance->leaderboardGroup, "Card/Empty");
  ASSERT_TRUE(RunUntil([&] { return empty->activeSelf(); }));
  EXPECT_TRUE(manager().shownRows().empty());
  EXPECT_EQ(manager().selectedLeaderboard, LeaderboardType::TargetModeLeaderboard);
  EXPECT_EQ(Part(GameManager::instance->leaderboardGroup, "Banner/Text")->GetComponent<Localize>()->term,
            "GameModeTarget");
}

// A slow login keeps the screen covered: once the cover has closed, a card says the game is
// connecting, until the answer comes.
TEST_F(LeaderboardSceneTest, ASlowLoginShowsThatItIsConnecting) {
  Start(0, 1.5);  // seconds of real time on the backend's thread; frames run much faster
  GameObject* card = nullptr;
  for (GameObject* o : scene->objects())
    if (o->name == "LoginWait") card = o;
  ASSERT_NE(card, nullptr);
  ChooseMode("Main.BlastMode");
  EXPECT_FALSE(card->activeSelf());
  scene->Frames(30);  // the cover closes
  EXPECT_FALSE(card->activeSelf());
  scene->Frames(30);
  EXPECT_EQ(GameState::curGameState, States::Main) << "still covered: the login has not answered";
  EXPECT_TRUE(card->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !GameManager::instance->waitingForLeaderboards; }, 20000));
  scene->Frame();
  EXPECT_FALSE(card->activeSelf());
  EXPECT_TRUE(InState(States::LeaderboardName));
}

}  // namespace
