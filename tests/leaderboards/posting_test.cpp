// Posting new high scores: the posting rule with its log lines, and what is sent.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "tests/leaderboards/leaderboard_fixture.h"

namespace lb_test {
namespace {

using PostingTest = LeaderboardTest;

// Posting needs a backend id equal to the save's player id and a display name, and this login
// supplies both. The whole log is compared, so an added, missing or reordered line in the posting
// path fails here.
TEST_F(PostingTest, AnAuthorisedLoginPostsTheScore) {
  LoginAnswered(false, States::Game, "Ace");
  // Capturing starts after the login, so the login's own lines stay out of the exact comparison
  // below.
  LogCapture log;
  manager->UpdateHighscoreLeaderboard(12, LeaderboardType::TargetModeLeaderboard);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"UpdateHighscoreLeaderboard Test", "UpdateHighscoreLeaderboard",
                                                   "backend authorised", "UpdatePlayerStatistics: 12"}));
  const auto posts = backend.RequestsOf<UpdatePlayerStatisticsRequest>();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].statistics, (std::vector<StatisticUpdate>{{"Target Mode Highscore", 12}}));
  backend.Answer<UpdatePlayerStatisticsRequest>({});
  // The answer's callback has run only once a frame has passed, so the success line is checked
  // after it.
  scene.Frame();
  EXPECT_TRUE(log.Contains("Leaderboard update successfully"));
}

TEST_F(PostingTest, APostThatFailsIsOnlyLogged) {
  LoginAnswered(false, States::Game, "Ace");
  manager->UpdateHighscoreLeaderboard(3, LeaderboardType::BlastModeLeaderboard);
  LogCapture log;
  backend.Fail<UpdatePlayerStatisticsRequest>(Unreachable());
  scene.Frame();
  EXPECT_TRUE(log.Contains("Error logging in/connecting to leaderboards"));
  EXPECT_TRUE(log.Contains("ServiceUnavailable: no route to the backend"));
  EXPECT_EQ(backend.PendingCount<UpdatePlayerStatisticsRequest>(), 0) << "not retried, not queued";
}

// Each failing test of the rule logs its lines, the score is dropped and nothing is sent.
TEST_F(PostingTest, UnauthorisedScoresAreDroppedWithTheirReason) {
  struct Case {
    const char* what;
    // Runs after the reset in the loop and brings the manager into the state under test; it gets
    // the fixture as an argument because the lambdas capture nothing.
    std::function<void(PostingTest&)> setUp;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"before any login", [](PostingTest&) {}, {"backend unauthorised - null backend id"}},
      {"after a profile switch",
       [](PostingTest& t) {
         t.LoginAnswered(false, States::Game, "Ace");
         t.save->SetPlayerID("profile-B");
       },
       {"backend id - profile-A", "velmora id - profile-B", "backend unauthorised - does not matcg velmora id"}},
      {"without a display name",
       [](PostingTest& t) { t.LoginAnswered(false, States::Game, std::nullopt); },
       {"backend unauthorised - null display name"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One manager and one save serve all the cases, so each round first wipes the session and puts
    // the profile back. Otherwise the first case would depend on its place in the table, and the
    // "profile-B" set by the second would carry over into the third.
    manager->customBackendID.clear();
    manager->DisplayName.clear();
    save->SetPlayerID(kProfile);
    c.setUp(*this);
    LogCapture log;
    manager->UpdateHighscoreLeaderboard(40, LeaderboardType::BlastModeLeaderboard);
    std::vector<std::string> expected{"UpdateHighscoreLeaderboard Test", "UpdateHighscoreLeaderboard"};
    // The reason lines sit between the two opening lines and the closing one: the profile switch
    // gives 2 + 3 + 1 = 6 lines, the other cases 4.
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back("!isBackendAuthorised");
    EXPECT_EQ(log.lines(), expected);
    EXPECT_FALSE(manager->authorised());
    EXPECT_EQ(backend.RequestsOf<UpdatePlayerStatisticsRequest>().size(), 0u);
  }
}

// After a switch, the new profile's own login makes posting possible again; nothing of the
// dropped score is sent late.
TEST_F(PostingTest, ANewLoginAfterAProfileSwitchPostsAgain) {
  LoginAnswered(false, States::Game, "Ace");
  scene.Frames(kSwitchFrames);
  save->SetPlayerID("profile-B");
  // The manager still holds the id of profile-A here, so this 40 is dropped.
  manager->UpdateHighscoreLeaderboard(40, LeaderboardType::BlastModeLeaderboard);
  gm->StartSequence(gm->GameStateTransition(States::Main));
  scene.Frames(kSwitchFrames);
  LoginAnswered(false, States::Game, "Bea");
  EXPECT_TRUE(manager->authorised());
  manager->UpdateHighscoreLeaderboard(7, LeaderboardType::BlastModeLeaderboard);
  const auto posts = backend.RequestsOf<UpdatePlayerStatisticsRequest>();
  // A single request with the value 7 shows that the 40 was neither sent at the time nor kept for
  // the new login.
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(posts[0].statistics[0].value, 7);
}

// Confirming a name posts the greater of normal and hard per mode, only when above 0.
TEST_F(PostingTest, ConfirmingANamePostsTheBestOfEachMode) {
  struct Case {
    int high, hard, target, targetHard;
    std::vector<StatisticUpdate> posted;
  };
  const Case cases[] = {
      {0, 0, 0, 0, {}},
      {4, 11, 0, 0, {{"Blast Mode Highscore", 11}}},
      {8, 2, 3, 6, {{"Blast Mode Highscore", 8}, {"Target Mode Highscore", 6}}},
      {0, 0, 5, 0, {{"Target Mode Highscore", 5}}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // The increment happens here, so the first round uses "profile-0" but "Name1".
    save->SetPlayerID(Str("profile-", n++));
    save->SetHighScore(c.high);
    save->SetHardHighScore(c.hard);
    save->SetTargetModeHighScore(c.target);
    save->SetTargetModeHardHighScore(c.targetHard);
    // The backend's list also holds the requests of earlier rounds; this count marks where the
    // current round's begin.
    const size_t before = backend.RequestsOf<UpdatePlayerStatisticsRequest>().size();
    gm->StartSequence(gm->GameStateTransition(States::Main));
    scene.Frames(kSwitchFrames);
    // Without a display name the login asks for a generated one, which must have arrived before
    // the confirm button can save it.
    LoginAnswered(false, States::Game, std::nullopt);
    backend.Answer<ExecuteCloudFunctionRequest>(NameAnswer({{"displayName", Str("Name", n)}}));
    scene.Frame();
    manager->OnConfirmNameButtonClick();
    // The bests are posted only after the name save is answered, hence the answer and the frame
    // before the posts are read.
    backend.Answer<UpdateDisplayNameRequest>({});
    scene.Frame();
    const auto posts = backend.RequestsOf<UpdatePlayerStatisticsRequest>();
    std::vector<StatisticUpdate> posted;
    // Joining the statistics makes the check independent of how they are split over requests, but
    // not of their order: 8, 2, 3, 6 must give Blast 8, then Target 6.
    for (size_t i = before; i < posts.size(); ++i)
      posted.insert(posted.end(), posts[i].statistics.begin(), posts[i].statistics.end());
    EXPECT_EQ(posted, c.posted);
    // Lets the move to the game finish before the next round starts its own transition to the main
    // screen.
    scene.Frames(kSwitchFrames);
  }
}

}  // namespace
}  // namespace lb_test
