// The whole leaderboard road on the real embedded backend (SQLite in memory, its own worker
// thread): several profiles log in, get and confirm generated names, post their bests, and a
// returning player sees the board with their own row highlighted.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>

#include "platform/services/backend/embedded_backend.h"
#include "tests/leaderboards/leaderboard_fixture.h"

namespace lb_test {
namespace {

class EmbeddedTest : public LeaderboardTest {
 public:
  EmbeddedTest() : embedded(Options()) { GameBackendClient::Install(&embedded); }
  ~EmbeddedTest() override { GameBackendClient::Install(nullptr); }

  static BackendOptions Options() {
    BackendOptions o;
    o.path = ":memory:";
    o.seed = 20240611;
    return o;
  }

  // Runs frames until the condition holds; the answers come from the backend's thread, so
  // this waits for them (a bound on frames, not on time, decides failure).
  bool RunUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < 5000; ++frame) {
      if (condition()) return true;
      scene.Frame();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return condition();
  }

  void GoHome() {
    gm->StartSequence(gm->GameStateTransition(States::Main));
    scene.Frames(kSwitchFrames);
  }

  EmbeddedBackend embedded;
};

TEST_F(EmbeddedTest, NewPlayersGetUniqueNamesAndSeeTheirOwnRow) {
  const char* profiles[] = {"velmora-1", "velmora-2", "velmora-3"};
  const int bests[] = {14, 31, 22};
  std::vector<std::string> names;
  std::vector<std::string> playerIds;
  for (size_t i = 0; i < std::size(profiles); ++i) {
    SCOPED_TRACE(profiles[i]);
    save->SetPlayerID(profiles[i]);
    save->SetHardHighScore(bests[i]);
    GoHome();
    BackendLogin::installed->Login(false, States::Game);
    ASSERT_TRUE(RunUntil([&] {
      return GameState::curGameState == States::LeaderboardName && nameScreen->loadingStatus() == LoadingStatus::Loaded;
    }));
    EXPECT_EQ(manager->customBackendID, profiles[i]);
    EXPECT_FALSE(manager->DisplayName.empty());
    EXPECT_EQ(displayNameText->text, manager->DisplayName);
    names.push_back(manager->DisplayName);
    playerIds.push_back(manager->backendPlayerID);

    manager->OnConfirmNameButtonClick();
    ASSERT_TRUE(RunUntil([&] { return GameState::curGameState == States::Game; }));
    EXPECT_EQ(save->leaderboardName(), names.back());
    EXPECT_TRUE(manager->authorised());
  }
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "every name is unique";

  // The first player comes back: the stored name, no name screen; the board around them.
  save->SetPlayerID(profiles[0]);
  GoHome();
  BackendLogin::installed->Login(true, States::Leaderboard);
  ASSERT_TRUE(RunUntil([&] { return GameState::curGameState == States::LeaderboardSelect; }));
  EXPECT_EQ(manager->DisplayName, names[0]);
  manager->OnLoadBulletLeaderboard();
  ASSERT_TRUE(
      RunUntil([&] { return GameState::curGameState == States::Leaderboard && !manager->isLoadingLeaderboard; }));
  scene.Frames(kHoldFrames);
  EXPECT_EQ(boardObjects.Showing(), "Loaded");

  struct Expected {
    size_t account;
    const char* rank;
    const char* score;
  };
  const Expected order[] = {{1, "1.", "31"}, {2, "2.", "22"}, {0, "3.", "14"}};
  ASSERT_EQ(manager->shownRows().size(), std::size(order));
  for (size_t r = 0; r < std::size(order); ++r) {
    SCOPED_TRACE(r);
    const RowParts& row = rows[r];
    EXPECT_EQ(row.name->text, names[order[r].account]);
    EXPECT_EQ(row.position->text, order[r].rank);
    EXPECT_EQ(row.score->text, order[r].score);
    const bool own = order[r].account == 0;
    EXPECT_EQ(manager->shownRows()[r].highlight, own);
    EXPECT_TRUE(ApproxEqual(row.name->color, own ? kHighlightName : kDefaultName));
  }

  // A new best goes to the top.
  manager->UpdateHighscoreLeaderboard(50, LeaderboardType::BlastModeLeaderboard);
  manager->OnTopResultButtonClick();
  ASSERT_TRUE(RunUntil([&] { return !manager->isLoadingLeaderboard; }));
  EXPECT_EQ(rows[0].name->text, names[0]);
  EXPECT_EQ(rows[0].score->text, "50");
  EXPECT_TRUE(manager->shownRows()[0].highlight);
}

}  // namespace
}  // namespace lb_test
