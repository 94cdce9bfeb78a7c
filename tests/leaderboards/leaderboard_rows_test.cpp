// Showing a leaderboard: choosing one, the rows and their rank texts, the player's own row,
// the top / around-player buttons and failures.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/leaderboards/leaderboard_fixture.h"

namespace lb_test {
namespace {

// Drives the manager's leaderboard calls and checks the rows on screen against scripted answers.
// The login in the constructor leaves a request for the rows around the player unanswered, so a
// test starts with isLoadingLeaderboard true: it can answer that request with its own board or
// clear it with an empty result before pressing a button. Answers go to the oldest pending request
// of their type and take effect in the next frame. Positions count from 0, so the rank shown is
// one higher.
LeaderboardEntry Entry(std::string name, std::string playerId, int position, int value) {
  return {std::move(name), std::move(playerId), position, value};
}

GetLeaderboardResult Board(std::vector<LeaderboardEntry> entries) {
  GetLeaderboardResult r;
  r.leaderboard = std::move(entries);
  return r;
}

class RowsTest : public LeaderboardTest {
 protected:
  RowsTest() {
    // An account that already has a name skips the name screen. The change to LeaderboardSelect
    // then needs 54 frames, and the request is still pending after them.
    LoginAnswered(true, States::Leaderboard, "Ace");  // the around-player rows are requested
    scene.Frames(kSwitchFrames);
  }
};

TEST_F(RowsTest, ChoosingALeaderboardOpensItAroundThePlayer) {
  ASSERT_EQ(GameState::curGameState, States::LeaderboardSelect);
  // Clears the login's own request; otherwise two would be pending below and the oldest would name
  // the other board.
  backend.Answer<GetLeaderboardAroundPlayerRequest>({});
  scene.Frame();
  manager->OnLoadTargetLeaderboard();
  EXPECT_EQ(manager->backButtonState, States::LeaderboardSelect);
  EXPECT_EQ(manager->selectedLeaderboard, LeaderboardType::TargetModeLeaderboard);
  EXPECT_EQ(boardScreen->bannerTerm, "GameModeTarget");
  EXPECT_EQ(boardScreen->bannerLocalize->text, "TARGET MODE");
  ASSERT_EQ(backend.PendingCount<GetLeaderboardAroundPlayerRequest>(), 1);
  EXPECT_EQ(backend.OldestPending<GetLeaderboardAroundPlayerRequest>()->statisticName, "Target Mode Highscore");
  scene.Frames(kSwitchFrames);
  EXPECT_EQ(GameState::curGameState, States::Leaderboard);

  manager->OnBackButton();
  scene.Frames(kSwitchFrames);
  EXPECT_EQ(GameState::curGameState, States::LeaderboardSelect);
  manager->OnLoadBulletLeaderboard();
  EXPECT_EQ(boardScreen->bannerTerm, "GameModeBlast");
  EXPECT_EQ(manager->selectedLeaderboard, LeaderboardType::BlastModeLeaderboard);
}

// The login's request for one board is still out when the player picks the other: only the
// chosen board's rows are shown.
TEST_F(RowsTest, ALateAnswerForAnotherBoardIsNotShown) {
  manager->OnLoadTargetLeaderboard();
  ASSERT_EQ(backend.PendingCount<GetLeaderboardAroundPlayerRequest>(), 2);
  backend.Answer<GetLeaderboardAroundPlayerRequest>(Board({Entry("BlastKing", "B1", 0, 90)}));
  scene.Frame();
  // The late answer must not end the loading state either, since the chosen board's rows are still
  // on their way.
  EXPECT_TRUE(manager->isLoadingLeaderboard);
  EXPECT_TRUE(manager->shownRows().empty());
  backend.Answer<GetLeaderboardAroundPlayerRequest>(Board({Entry("TargetQueen", "T1", 0, 40)}));
  scene.Frame();
  EXPECT_FALSE(manager->isLoadingLeaderboard);
  ASSERT_EQ(manager->shownRows().size(), 1u);
  EXPECT_EQ(rows[0].name->text, "TargetQueen");
}

TEST_F(RowsTest, RankTexts) {
  struct Case {
    int position;
    bool low;
    const char* text;
  };
  // The change falls between positions 98 and 99: 98 + 1 = 99 is still short and goes to the
  // position label, 99 + 1 = 100 goes to the low label with its prefix.
  const Case cases[] = {{0, false, "1."}, {98, false, "99."}, {99, true, "NO. 100"}, {119, true, "NO. 120"}};
  std::vector<LeaderboardEntry> entries;
  for (const Case& c : cases) entries.push_back(Entry(Str("P", c.position), "X", c.position, 10));
  backend.Answer<GetLeaderboardAroundPlayerRequest>(Board(entries));
  scene.Frame();
  size_t i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const RowParts& r = rows.at(i++);
    EXPECT_TRUE(r.row->gameObject().activeSelf());
    EXPECT_EQ(r.position->gameObject().activeSelf(), !c.low);
    EXPECT_EQ(r.low->gameObject().activeSelf(), c.low);
    EXPECT_EQ((c.low ? r.low : r.position)->text, c.text);
  }
}

// The own row is found by the backend's player id, in the top view and around the player.
TEST_F(RowsTest, TheOwnRowIsHighlightedInBothViews) {
  // Without this answer both buttons below would do nothing, as the login's request would still
  // count as loading.
  backend.Answer<GetLeaderboardAroundPlayerRequest>({});
  scene.Frame();
  const std::string me = manager->backendPlayerID;
  for (bool top : {true, false}) {
    SCOPED_TRACE(top ? "top" : "around the player");
    if (top)
      manager->OnTopResultButtonClick();
    else
      manager->OnYourResultButtonClick();
    EXPECT_EQ(boardScreen->loadingStatus(), LoadingStatus::Loading);
    // The own entry stands between two others, so the highlight has to land on index 1 alone. Its
    // position 5 gives the rank text 6.
    const GetLeaderboardResult board =
        Board({Entry("Zed", "Z", 4, 70), Entry("Ace", me, 5, 66), Entry("Kim", "K", 6, 60)});
    if (top) {
      ASSERT_EQ(backend.OldestPending<GetLeaderboardRequest>()->startPosition, 0);
      ASSERT_EQ(backend.OldestPending<GetLeaderboardRequest>()->maxResults, 20);
      backend.Answer<GetLeaderboardRequest>(board);
    } else {
      backend.Answer<GetLeaderboardAroundPlayerRequest>(board);
    }
    scene.Frame();
    for (int i = 0; i < 3; ++i) {
      const bool own = i == 1;
      const RowParts& r = rows[static_cast<size_t>(i)];
      EXPECT_TRUE(ApproxEqual(r.name->color, own ? kHighlightName : kDefaultName)) << i;
      // Both rank labels follow the name's colour; the score has its own pair.
      EXPECT_TRUE(ApproxEqual(r.position->color, own ? kHighlightName : kDefaultName)) << i;
      EXPECT_TRUE(ApproxEqual(r.low->color, own ? kHighlightName : kDefaultName)) << i;
      EXPECT_TRUE(ApproxEqual(r.score->color, own ? kHighlightScore : kDefaultScore)) << i;
    }
    EXPECT_EQ(rows[1].name->text, "Ace");
    EXPECT_EQ(rows[1].score->text, "66");
    EXPECT_EQ(rows[1].position->text, "6.");
    EXPECT_FALSE(rows[3].row->gameObject().activeSelf()) << "a row without an entry stays hidden";
  }
}

TEST_F(RowsTest, TopAndAroundDoNothingWhileARequestIsOutstanding) {
  ASSERT_TRUE(manager->isLoadingLeaderboard);
  manager->OnTopResultButtonClick();
  manager->OnYourResultButtonClick();
  EXPECT_EQ(backend.RequestsOf<GetLeaderboardRequest>().size(), 0u);
  // The one request counted here is the login's; the two presses have added none of either type.
  EXPECT_EQ(backend.RequestsOf<GetLeaderboardAroundPlayerRequest>().size(), 1u);
  backend.Answer<GetLeaderboardAroundPlayerRequest>({});
  scene.Frame();
  manager->OnTopResultButtonClick();
  EXPECT_EQ(backend.PendingCount<GetLeaderboardRequest>(), 1);
}

TEST_F(RowsTest, MoreEntriesThanRowsFillEveryRowAndNoMore) {
  std::vector<LeaderboardEntry> entries;
  // Entry i is named N plus i and scores 100 - i, so the fourth and last row shows N3 and the
  // other sixteen entries are left out.
  for (int i = 0; i < 20; ++i) entries.push_back(Entry(Str("N", i), "X", i, 100 - i));
  backend.Answer<GetLeaderboardAroundPlayerRequest>(Board(entries));
  scene.Frame();
  EXPECT_EQ(manager->shownRows().size(), static_cast<size_t>(kRows));
  for (const RowParts& r : rows) EXPECT_TRUE(r.row->gameObject().activeSelf());
  EXPECT_EQ(rows.back().name->text, "N3");
  // The status change is held back, so the loaded list is checked after the hold time and not
  // right after the answer.
  scene.Frames(kHoldFrames);
  EXPECT_EQ(boardObjects.Showing(), "Loaded");

  // A new request hides the rows at once.
  manager->OnTopResultButtonClick();
  for (const RowParts& r : rows) EXPECT_FALSE(r.row->gameObject().activeSelf());
}

TEST_F(RowsTest, AFailedLoadIsLoggedAndShownAsFailed) {
  LogCapture log;
  backend.Fail<GetLeaderboardAroundPlayerRequest>({BackendError::Code::StorageError, "disk I/O error"});
  scene.Frame();
  EXPECT_TRUE(log.Contains("Error logging in/connecting to leaderboards"));
  EXPECT_TRUE(log.Contains("StorageError: disk I/O error"));
  // A failure must end the loading state too; if it stayed true, the retry below would be ignored.
  EXPECT_FALSE(manager->isLoadingLeaderboard);
  scene.Frames(kHoldFrames);
  EXPECT_EQ(boardScreen->loadingStatus(), LoadingStatus::Failed);
  manager->OnYourResultButtonClick();  // free to try again
  // Going from Failed back to Loading is not held back, so no frame has to run before this check.
  EXPECT_EQ(boardObjects.Showing(), "Loading");
  EXPECT_EQ(backend.PendingCount<GetLeaderboardAroundPlayerRequest>(), 1);
}

}  // namespace
}  // namespace lb_test
