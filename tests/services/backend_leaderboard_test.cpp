// Leaderboard pages and the window around the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/services/backend/embedded_backend.h"
#include "tests/services/backend_test_support.h"

namespace {
// Checks the leaderboard requests of EmbeddedBackend against a board whose rows can be computed
// from their position. The fixture fills it before each test by logging players in one after
// another, naming them and posting their scores, and keeps the ids the backend handed out so that
// whole rows can be compared. Requests act for the latest login, so a test first logs in the
// player it wants to ask for. The tie test builds its own small board instead.
const std::string BOARD = "Blast Mode Highscore";

// 200 named players; "p<i>" has score 10000 - 10 i, so it is at position i.
class BackendLeaderboardTest : public ::testing::Test {
 protected:
  static constexpr int PLAYERS = 200;

  void SetUp() override {
    // The queue is one shared instance, so answers still waiting from earlier tests run out before
    // this test sends anything.
    DrainLeftovers();
    // Requests are served in order with the latest login's session, so one player's login,
    // name and score can be sent without waiting for each answer.
    std::vector<Reply<LoginResult>> logins(PLAYERS);
    // Sized up front because SendInto keeps a reference to the element until its answer arrives;
    // growing the vector meanwhile would leave that reference dangling.
    std::vector<Reply<UpdateDisplayNameResult>> names(PLAYERS);
    std::vector<Reply<UpdatePlayerStatisticsResult>> scores(PLAYERS);
    for (int i = 0; i < PLAYERS; ++i) {
      SendInto(backend, LoginWithCustomIdRequest{Id(i)}, logins[i]);
      SendInto(backend, UpdateDisplayNameRequest{Str("Player", i)}, names[i]);
      SendInto(backend, UpdatePlayerStatisticsRequest{{{BOARD, 10000 - 10 * i}}}, scores[i]);
    }
    // Requests are answered in order, so an answer to the last score means the earlier ones are in
    // too.
    DrainUntil([&] { return scores.back().answered(); });
    for (int i = 0; i < PLAYERS; ++i) {
      ASSERT_TRUE(logins[i].value && names[i].value && scores[i].value) << i;
      playerIds[i] = logins[i].value->playerId;
    }
  }

  static std::string Id(int i) { return Str("p", i); }

  // Checks that entries are the consecutive board rows first, first + 1, ...
  void ExpectRows(const std::vector<LeaderboardEntry>& entries, int first, size_t count) {
    ASSERT_EQ(entries.size(), count);
    for (size_t k = 0; k < entries.size(); ++k) {
      const int position = first + static_cast<int>(k);
      // Name, id, position and score must all match: position 37 is Player37 with 10000 - 370 =
      // 9630.
      EXPECT_EQ(entries[k],
                (LeaderboardEntry{Str("Player", position), playerIds[position], position, 10000 - 10 * position}))
          << "row " << k;
    }
  }

  EmbeddedBackend backend{BackendOptions{":memory:", 0, 0, 5}};
  std::map<int, std::string> playerIds;
};
}  // namespace

TEST_F(BackendLeaderboardTest, PagesHoldAtMost20RowsWithZeroBasedPositions) {
  struct Case {
    int start, maxResults;
    int first;
    size_t count;
  };
  // A page stops at 20 rows even when 50 are asked for, and at the end of the board: from 190 just
  // 190 to 199 remain. Starting at 200, one past the last row, is a valid request with an empty
  // page.
  const Case cases[] = {
      {0, 20, 0, 20}, {0, 50, 0, 20}, {37, 3, 37, 3}, {190, 20, 190, 10}, {199, 20, 199, 1}, {200, 20, 200, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str("start ", c.start, " max ", c.maxResults));
    auto reply = Call(backend, GetLeaderboardRequest{BOARD, c.start, c.maxResults});
    ASSERT_TRUE(reply.value) << ErrorText(reply.error);
    ExpectRows(reply.value->leaderboard, c.first, c.count);
  }
  // No score was posted to this board, which gives an empty page and not an error.
  auto other = Call(backend, GetLeaderboardRequest{"Target Mode Highscore", 0, 20});
  ASSERT_TRUE(other.value);
  EXPECT_TRUE(other.value->leaderboard.empty());
  // A negative start is refused, unlike a start past the end, and so is a maximum of 0.
  EXPECT_TRUE(Call(backend, GetLeaderboardRequest{BOARD, -1, 20}).failedWith(BackendError::Code::InvalidRequest));
  EXPECT_TRUE(Call(backend, GetLeaderboardRequest{BOARD, 0, 0}).failedWith(BackendError::Code::InvalidRequest));
  EXPECT_TRUE(Call(backend, GetLeaderboardRequest{"", 0, 20}).failedWith(BackendError::Code::InvalidRequest));
}

TEST_F(BackendLeaderboardTest, AroundPlayerCentresTheWindowOnThePlayer) {
  struct Case {
    int player, maxResults;
    int first;
    size_t count;
  };
  // The window starts (max - 1) / 2 rows above the player, with max capped at 20: for 120 and 5
  // that is 120 - 2 = 118. At the ends it shifts to stay full, so player 5 gets rows 0 to 19 and
  // player 199 gets 180 to 199.
  const Case cases[] = {
      {120, 20, 111, 20},  // 9 rows above, 10 below
      {120, 5, 118, 5},   {120, 50, 111, 20}, {0, 20, 0, 20}, {5, 20, 0, 20}, {199, 20, 180, 20}, {195, 4, 194, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str("player at ", c.player, " max ", c.maxResults));
    // The request names no player; this login decides whom the window is built around.
    Login(backend, Id(c.player));
    auto reply = Call(backend, GetLeaderboardAroundPlayerRequest{BOARD, c.maxResults});
    ASSERT_TRUE(reply.value) << ErrorText(reply.error);
    ExpectRows(reply.value->leaderboard, c.first, c.count);
    const auto& rows = reply.value->leaderboard;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const LeaderboardEntry& e) {
      return e.playerId == playerIds[c.player] && e.position == c.player;
    }));
  }
}

TEST_F(BackendLeaderboardTest, PlayersWithoutTheStatisticOrAName) {
  // A newcomer without a score sees the top; once scored but unnamed, still the top, and no
  // one's position moves.
  const LoginResult newcomer = Login(backend, "newcomer");
  auto top = Call(backend, GetLeaderboardAroundPlayerRequest{BOARD, 20});
  ASSERT_TRUE(top.value);
  ExpectRows(top.value->leaderboard, 0, 20);

  // 99999 beats the best score of 10000, yet without a display name it shows up in neither kind of
  // request and shifts nobody.
  ASSERT_TRUE(Call(backend, UpdatePlayerStatisticsRequest{{{BOARD, 99999}}}).value);
  top = Call(backend, GetLeaderboardAroundPlayerRequest{BOARD, 20});
  ASSERT_TRUE(top.value);
  ExpectRows(top.value->leaderboard, 0, 20);
  auto page = Call(backend, GetLeaderboardRequest{BOARD, 0, 20});
  ASSERT_TRUE(page.value);
  ExpectRows(page.value->leaderboard, 0, 20);

  // Naming the player is enough to bring in the score posted earlier: the newcomer takes position
  // 0 and Player0 moves to 1.
  ASSERT_TRUE(Call(backend, UpdateDisplayNameRequest{"Newcomer"}).value);
  page = Call(backend, GetLeaderboardRequest{BOARD, 0, 2});
  ASSERT_TRUE(page.value);
  ASSERT_EQ(page.value->leaderboard.size(), 2u);
  EXPECT_EQ(page.value->leaderboard[0], (LeaderboardEntry{"Newcomer", newcomer.playerId, 0, 99999}));
  EXPECT_EQ(page.value->leaderboard[1].playerId, playerIds[0]);
  EXPECT_EQ(page.value->leaderboard[1].position, 1);
}

TEST(BackendLeaderboardTies, EqualScoresKeepTheOrderTheyWereReached) {
  DrainLeftovers();
  EmbeddedBackend backend(BackendOptions{":memory:", 0, 0, 3});
  const std::string board = "Target Mode Highscore";
  std::map<std::string, std::string> ids;
  // Posting order: c, a, b reach 50; d reaches 60; a posts 50 again and b a lower 40.
  const std::pair<const char*, int> posts[] = {{"c", 50}, {"a", 50}, {"b", 50}, {"d", 60}, {"a", 50}, {"b", 40}};
  // Login with a known custom id returns to the same player, so the second posts of a and b update
  // their existing entries.
  for (const auto& [who, score] : posts) {
    ids[who] = Login(backend, who).playerId;
    Call(backend, UpdateDisplayNameRequest{Str("Name ", who)});
    ASSERT_TRUE(Call(backend, UpdatePlayerStatisticsRequest{{{board, score}}}).value);
  }
  auto page = Call(backend, GetLeaderboardRequest{board, 0, 20});
  ASSERT_TRUE(page.value);
  // A repeated 50 does not renew a's place, or a would fall behind b. The lower 40 does not
  // replace b's 50.
  const std::vector<LeaderboardEntry> expected = {{"Name d", ids["d"], 0, 60},
                                                  {"Name c", ids["c"], 1, 50},
                                                  {"Name a", ids["a"], 2, 50},
                                                  {"Name b", ids["b"], 3, 50}};
  EXPECT_EQ(page.value->leaderboard, expected);

  // The loop left b logged in. With a maximum of 1 there is no room above or below, so a's own row
  // is the whole answer.
  Login(backend, "a");
  auto around = Call(backend, GetLeaderboardAroundPlayerRequest{board, 1});
  ASSERT_TRUE(around.value);
  EXPECT_EQ(around.value->leaderboard, std::vector<LeaderboardEntry>{expected[2]});
}
