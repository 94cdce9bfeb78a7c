// The shared pieces of the leaderboard screens: the singleton base, the status record, the
// seam the menu buttons log in through, and the automation state.
#include <gtest/gtest.h>

#include "leaderboards/leaderboard_automation.h"
#include "leaderboards/singleton.h"
#include "platform/core/log.h"
#include "tests/leaderboards/leaderboard_fixture.h"

namespace lb_test {
namespace {

using ScreensTest = LeaderboardTest;

// Takes the singleton rule through its life: the first component of a type becomes `instance`, a
// later one neither replaces it nor survives, and destroying the first empties the pointer again.
// BackendManager must also keep `BackendLogin::installed` in step.
TEST_F(ScreensTest, EachScreenAndTheManagerIsASingleton) {
  EXPECT_EQ(LeaderboardLoadingScreen::instance, loginScreen);
  EXPECT_EQ(LeaderboardNameGeneration::instance, nameScreen);
  EXPECT_EQ(LeaderboardCanvas::instance, boardScreen);
  EXPECT_EQ(BackendManager::instance, manager);
  EXPECT_EQ(BackendLogin::installed, manager);

  // The second canvas and manager are added while the first ones are alive. The pointers are
  // checked before a frame has run, so a duplicate that took over `instance` even briefly would be
  // caught.
  GameObject& dupObj = scene.CreateGameObject("SecondCanvas");
  dupObj.AddComponent<LeaderboardCanvas>();
  GameObject& dupManager = scene.CreateGameObject("SecondManager");
  dupManager.AddComponent<BackendManager>();
  EXPECT_EQ(LeaderboardCanvas::instance, boardScreen);
  EXPECT_EQ(BackendManager::instance, manager);
  EXPECT_EQ(BackendLogin::installed, manager);
  // Destruction takes effect during a frame, so the duplicates' objects are looked up after this
  // one.
  scene.Frame();
  EXPECT_EQ(scene.Find("SecondCanvas"), nullptr) << "a duplicate destroys its own object";
  EXPECT_EQ(scene.Find("SecondManager"), nullptr);
  EXPECT_EQ(LeaderboardCanvas::instance, boardScreen);

  Destroy(boardScreen->gameObject());
  Destroy(manager->gameObject());
  scene.Frame();
  EXPECT_FALSE(LeaderboardCanvas::instanceExists());
  EXPECT_FALSE(BackendManager::instanceExists());
  EXPECT_EQ(BackendLogin::installed, nullptr);
  // The login screen was not destroyed, so its pointer must still be set: each screen type has its
  // own `instance`.
  EXPECT_TRUE(LeaderboardLoadingScreen::instanceExists());
}

// Answers that reach a manager that has gone do nothing.
TEST_F(ScreensTest, AnAnswerAfterTheManagerIsGoneIsDropped) {
  // This login leaves a LoginWithCustomIdRequest open. The manager is destroyed before the answer
  // is given, so the reply arrives with its receiver gone.
  BackendLogin::installed->Login(false, States::Game);
  Destroy(manager->gameObject());
  scene.Frame();
  backend.Answer<LoginWithCustomIdRequest>(Account(kProfile, "P", "Ace"));
  // Capture starts after the answer is given and before the frame, so a "Login Success" line
  // written while that frame runs would be seen.
  LogCapture log;
  scene.Frame();
  EXPECT_FALSE(log.Contains("Login Success"));
}

// `shared` is in both lists, so the last list applied decides its state. Loading() switches it on
// through `loading`, then off through `failed`; Failed() does the reverse and leaves it on. The
// null entry and the destroyed object must be passed over.
TEST_F(ScreensTest, UpdateUIAppliesTheListsInOrderAndSkipsMissingObjects) {
  LoadableScreen screen;
  GameObject& shared = scene.CreateGameObject("Shared");
  GameObject& gone = scene.CreateGameObject("Gone");
  screen.loading = {&shared, nullptr};
  screen.failed = {&shared, &gone};  // failed is applied last
  screen.loadingUI = &gone;
  Destroy(gone);
  scene.Frame();
  // The status is Loading before Loading() is called, yet the call must still apply the lists:
  // `shared` goes off although the status does not change.
  EXPECT_EQ(screen.loadingStatus(), LoadingStatus::Loading);
  screen.Loading();
  EXPECT_FALSE(shared.activeSelf());
  screen.Failed();
  EXPECT_TRUE(shared.activeSelf());
}

TEST_F(ScreensTest, TheBannerNamesTheSelectedBoard) {
  boardScreen->UpdateBanner(LeaderboardType::TargetModeLeaderboard);
  EXPECT_EQ(boardScreen->bannerTerm, "GameModeTarget");
  boardScreen->UpdateBanner(LeaderboardType::BlastModeLeaderboard);
  EXPECT_EQ(boardScreen->bannerTerm, "GameModeBlast");
  EXPECT_EQ(boardScreen->bannerLocalize->text, "BLAST MODE");
}

// A screen switched off cannot run its hold-back: the status is applied at once, with a warning.
TEST_F(ScreensTest, AnInactiveScreenTakesItsStatusAtOnce) {
  loginScreen->gameObject().SetActive(false);
  LogCapture log;
  loginScreen->Failed();
  // No frame runs between Failed() and this check, so the status cannot have come from a wait that
  // ended later.
  EXPECT_EQ(loginScreen->loadingStatus(), LoadingStatus::Failed);
  EXPECT_TRUE(log.Contains("applied without the hold-back"));
}

TEST_F(ScreensTest, AutomationState) {
  nlohmann::json state = nlohmann::json::object();
  WriteLeaderboardState(state);
  EXPECT_EQ(state["displayName"], "");
  EXPECT_EQ(state["backend"]["authorised"], false);
  EXPECT_EQ(state["loading"]["login"], "Loading");

  LoginAnswered(true, States::Leaderboard, "Ace");
  // The third value is a position counted from zero, and the state reports it plus one: 119
  // becomes rank 120 and 120 becomes 121. The highlight goes to the row whose id equals the
  // manager's backendPlayerID, here Ace's.
  LeaderboardEntry mine{"Ace", manager->backendPlayerID, 119, 33};
  LeaderboardEntry other{"Bo", "OTHER", 120, 30};
  GetLeaderboardResult board;
  board.leaderboard = {mine, other};
  backend.Answer<GetLeaderboardAroundPlayerRequest>(board);
  scene.Frame();
  backend.Fail<LoginWithCustomIdRequest>(Unreachable());  // none waits: nothing happens
  loginScreen->Failed();
  // On an active screen a new status is held back, so these frames must pass before the state can
  // report "Failed" for the login screen and "Loaded" for the board.
  scene.Frames(kHoldFrames);

  LogCapture log;
  // A new object is used so that values from the first reading cannot satisfy the checks below.
  state = nlohmann::json::object();
  WriteLeaderboardState(state);
  EXPECT_TRUE(log.lines().empty()) << "reading the state logs nothing";
  EXPECT_EQ(state["displayName"], "Ace");
  EXPECT_EQ(state["backend"],
            (nlohmann::json{{"customId", kProfile}, {"playerId", "PLAYER-profile-A"}, {"authorised", true}}));
  EXPECT_EQ(state["loading"], (nlohmann::json{{"login", "Failed"}, {"name", "Loading"}, {"board", "Loaded"}}));
  EXPECT_EQ(state["leaderboard"]["selected"], "BlastModeLeaderboard");
  // The whole array is compared, so an extra row, a missing key or a different order fails too.
  EXPECT_EQ(state["leaderboard"]["rows"],
            (nlohmann::json{{{"rank", 120}, {"name", "Ace"}, {"score", 33}, {"highlight", true}},
                            {{"rank", 121}, {"name", "Bo"}, {"score", 30}, {"highlight", false}}}));
}

}  // namespace
}  // namespace lb_test
