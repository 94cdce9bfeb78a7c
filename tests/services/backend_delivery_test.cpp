// How answers reach the game: on the main thread, never inside the call, in order, with the
// simulated latency and failures, and never after the client is gone. Also several backends
// (threads and processes) on one file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "platform/core/log.h"
#include "platform/services/backend/embedded_backend.h"
#include "platform/services/backend/scripted_backend.h"
#include "tests/services/backend_test_support.h"
#include "tests/store/temp_folder.h"

namespace {
using Code = BackendError::Code;

// One request of each kind, sent into a shared tally; valid once "someone" is logged in.
struct AnyRequest {
  const char* name;
  // Hides the request's type so that different kinds fit in one list. The tallies are kept by
  // reference until the answer arrives, so the caller must keep them alive and drain the queue
  // before they go out of scope.
  std::function<void(GameBackendClient&, int& successes, int& errors, std::vector<Code>& codes)> send;
};

// Wraps a request of any type as an AnyRequest. The request is copied into the function, so it can
// be sent again and again; its nested Result type tells the success callback what to accept.
template <class Request>
AnyRequest Make(const char* name, Request request) {
  return {name, [request](GameBackendClient& client, int& successes, int& errors, std::vector<Code>& codes) {
            Send(
                client, request, [&successes](const typename Request::Result&) { ++successes; },
                [&errors, &codes](const BackendError& error) {
                  ++errors;
                  codes.push_back(error.code);
                });
          }};
}

// Built on the first call and then shared. Every entry can be repeated by the same account: saving
// one's own name again and posting an equal score both succeed.
const std::vector<AnyRequest>& SessionRequests() {
  static const std::vector<AnyRequest> requests = {
      Make("ExecuteCloudFunction", ExecuteCloudFunctionRequest{{}, "GetDisplayName", {}}),
      Make("UpdateDisplayName", UpdateDisplayNameRequest{"QuietOwl12"}),
      Make("UpdatePlayerStatistics", UpdatePlayerStatisticsRequest{{{"Blast Mode Highscore", 3}}}),
      Make("GetLeaderboard", GetLeaderboardRequest{"Blast Mode Highscore", 0, 20}),
      Make("GetLeaderboardAroundPlayer", GetLeaderboardAroundPlayerRequest{"Blast Mode Highscore", 20}),
  };
  return requests;
}

class BackendDeliveryTest : public ::testing::Test {
 protected:
  // An answer left over from an earlier test could otherwise run during this one and upset its
  // counts.
  void SetUp() override { DrainLeftovers(); }
};
}  // namespace

// Sends the same five requests twice, before and after a login, so the login alone accounts for
// the change from errors to successes.
TEST_F(BackendDeliveryTest, RequestsBeforeLoginFailAndNoAnswerArrivesInsideTheCall) {
  EmbeddedBackend backend(BackendOptions{});
  for (const AnyRequest& request : SessionRequests()) {
    SCOPED_TRACE(request.name);
    int successes = 0, errors = 0;
    std::vector<Code> codes;
    request.send(backend, successes, errors, codes);
    // Checked before the first drain, when a tally above zero could only come from a callback run
    // inside send.
    EXPECT_EQ(successes + errors, 0) << "answered inside the call";
    DrainUntil([&] { return successes + errors > 0; });
    EXPECT_EQ(successes, 0);
    // Comparing the whole list also proves that there was exactly one error.
    EXPECT_EQ(codes, std::vector<Code>{Code::NotLoggedIn});
  }

  Reply<LoginResult> login;
  SendInto(backend, LoginWithCustomIdRequest{"ivy"}, login);
  EXPECT_FALSE(login.answered()) << "answered inside the call";
  DrainUntil([&] { return login.answered(); });
  ASSERT_TRUE(login.value);
  for (const AnyRequest& request : SessionRequests()) {
    SCOPED_TRACE(request.name);
    int successes = 0, errors = 0;
    std::vector<Code> codes;
    request.send(backend, successes, errors, codes);
    EXPECT_EQ(successes + errors, 0) << "answered inside the call";
    DrainUntil([&] { return successes + errors > 0; });
    // The message reads the first code only if there is one, because a success leaves the list
    // empty.
    EXPECT_EQ(successes, 1) << (codes.empty() ? "" : BackendError::CodeName(codes[0]));
  }
}

TEST_F(BackendDeliveryTest, FailureRateOneFailsEveryRequestAndZeroNone) {
  // Each rate gets its own backend, so the second pass starts without a session.
  for (const double rate : {1.0, 0.0}) {
    SCOPED_TRACE(Str("failure rate ", rate));
    EmbeddedBackend backend(BackendOptions{":memory:", 0, rate, 8});
    // The login goes first because the other requests need it. At rate 1 it fails too, yet the
    // rest must still report SimulatedFailure and not NotLoggedIn, so the simulated failure has to
    // be decided before the session is checked.
    std::vector<AnyRequest> all = {Make("Login", LoginWithCustomIdRequest{"jack"})};
    all.insert(all.end(), SessionRequests().begin(), SessionRequests().end());
    // Three rounds of six requests, 18 for each rate.
    for (int round = 0; round < 3; ++round) {
      for (const AnyRequest& request : all) {
        int successes = 0, errors = 0;
        std::vector<Code> codes;
        request.send(backend, successes, errors, codes);
        DrainUntil([&] { return successes + errors > 0; });
        if (rate == 1.0)
          EXPECT_EQ(codes, std::vector<Code>{Code::SimulatedFailure}) << request.name;
        else
          EXPECT_EQ(successes, 1) << request.name;
      }
    }
  }
}

TEST_F(BackendDeliveryTest, SimulatedFailuresFollowTheSeed) {
  // Runs 40 logins at a failure rate of one half and returns a string with one character for each,
  // x for a failure and a dot for a success. Two runs can then be compared as plain text.
  auto pattern = [](std::uint64_t seed) {
    EmbeddedBackend backend(BackendOptions{":memory:", 0, 0.5, seed});
    // Sized in advance because the callbacks write into these elements; a vector that grew could
    // move them while answers are outstanding.
    std::vector<Reply<LoginResult>> replies(40);
    for (auto& reply : replies) SendInto(backend, LoginWithCustomIdRequest{"kim"}, reply);
    // Answers come in the order sent, so once the last has arrived they all have.
    DrainUntil([&] { return replies.back().answered(); });
    std::string failed;
    for (const auto& reply : replies) {
      // Each request must be answered exactly once, whether it succeeds or fails.
      EXPECT_EQ(reply.callbacks, 1);
      failed += reply.failedWith(Code::SimulatedFailure) ? 'x' : '.';
    }
    return failed;
  };
  const std::string first = pattern(11);
  EXPECT_EQ(pattern(11), first);
  // Both outcomes must occur, otherwise a backend that ignored the rate could pass by repeating
  // one constant pattern.
  EXPECT_NE(first.find('x'), std::string::npos) << first;
  EXPECT_NE(first.find('.'), std::string::npos) << first;
  EXPECT_NE(pattern(12), first);
}

TEST_F(BackendDeliveryTest, OutOfRangeOptionsAreBroughtBackWithAWarning) {
  // Must exist before the backend, whose constructor gives the warnings.
  LogCapture capture;
  // The latency of -2 is raised to 0 and the failure rate of 1.5 lowered to 1, with one warning
  // for each, hence the count of two.
  EmbeddedBackend backend(BackendOptions{":memory:", -2, 1.5, 1});
  EXPECT_EQ(backend.options().latencySeconds, 0);
  EXPECT_EQ(backend.options().failureRate, 1);
  EXPECT_EQ(capture.Count("EmbeddedBackend:"), 2);
}

TEST_F(BackendDeliveryTest, LatencyHoldsTheAnswerBackForManyFrames) {
  EmbeddedBackend backend(BackendOptions{":memory:", 1.0, 0, 1});
  Reply<LoginResult> reply;
  SendInto(backend, LoginWithCustomIdRequest{"lena"}, reply);
  // Twenty frames' drains take far less than the second of latency.
  for (int frame = 0; frame < 20; ++frame) {
    MainThreadQueue::instance().Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(reply.answered());
  const int drains = DrainUntil([&] { return reply.answered(); });
  ASSERT_TRUE(reply.value) << ErrorText(reply.error);
  // DrainUntil returns how many drains it took. More than one shows that the answer was still
  // being held back when the waiting began.
  EXPECT_GT(drains, 1);
}

TEST_F(BackendDeliveryTest, NoCallbackRunsAfterTheBackendIsDestroyed) {
  int callbacks = 0;
  // The generic parameter lets one lambda serve as both success and error callback, so either kind
  // of answer would be counted.
  auto count = [&callbacks](const auto&) { ++callbacks; };
  {
    // Answered and queued, but not drained before the end.
    EmbeddedBackend backend(BackendOptions{});
    backend.LoginWithCustomId({"mia"}, count, count);
    // Waits for the queue to fill without draining it, so the answer is ready but undelivered when
    // the backend is destroyed at the end of the scope.
    DrainUntil([] { return MainThreadQueue::instance().size() > 0; });
    ASSERT_GT(MainThreadQueue::instance().size(), 0u);
  }
  {
    // Still waiting out its latency, with more queued behind it: shutdown cuts it short.
    EmbeddedBackend backend(BackendOptions{":memory:", 30, 0, 1});
    backend.LoginWithCustomId({"mia"}, count, count);
    backend.GetLeaderboard({"Blast Mode Highscore"}, count, count);
  }
  // Runs whatever is still queued after both backends are gone. Without this drain the count would
  // be zero even if stale callbacks were waiting there.
  DrainLeftovers();
  EXPECT_EQ(callbacks, 0);
}

TEST_F(BackendDeliveryTest, AnUnusableFileFailsEveryRequestWithoutCrashing) {
  TempFolder folder;
  WriteFile(folder / "junk.db", std::string(8192, 'j'));
  // Two ways to be unusable: a path that is a folder, and an existing file whose content is not a
  // database.
  const std::filesystem::path paths[] = {folder.path(), folder / "junk.db"};
  for (const auto& path : paths) {
    SCOPED_TRACE(path.string());
    LogCapture capture;
    EmbeddedBackend backend(BackendOptions{path.string(), 0, 0, 1});
    auto login = Call(backend, LoginWithCustomIdRequest{"nina"});
    EXPECT_TRUE(login.failedWith(Code::ServiceUnavailable)) << ErrorText(login.error);
    // The failed login left no session, and that is reported ahead of the trouble with the file.
    EXPECT_TRUE(Call(backend, GetLeaderboardRequest{"x"}).failedWith(Code::NotLoggedIn));
    // Two requests failed but the log has one entry, so the problem is reported once for each
    // backend.
    EXPECT_EQ(capture.Count("EmbeddedBackend: cannot use"), 1);
  }
  EXPECT_EQ(ReadFile(folder / "junk.db"), std::string(8192, 'j')) << "a file that is not ours stays untouched";
}

TEST_F(BackendDeliveryTest, TwoBackendsOnOneFileShareAccountsAndBoards) {
  TempFolder folder;
  const std::string file = (folder / "backend.db").string();
  // The seeds differ so that the two backends do not draw the same ids for different accounts.
  EmbeddedBackend a(BackendOptions{file, 0, 0, 1});
  EmbeddedBackend b(BackendOptions{file, 0, 0, 2});

  const LoginResult alice = Login(a, "alice");
  const LoginResult aliceOnB = Login(b, "alice");
  EXPECT_FALSE(aliceOnB.newlyCreated);
  EXPECT_EQ(aliceOnB.playerId, alice.playerId);
  // Written through b and read back through a below, so the data has to pass through the file.
  ASSERT_TRUE(Call(b, UpdateDisplayNameRequest{"BraveLynx3"}).value);
  ASSERT_TRUE(Call(b, UpdatePlayerStatisticsRequest{{{"Blast Mode Highscore", 42}}}).value);

  auto board = Call(a, GetLeaderboardRequest{"Blast Mode Highscore", 0, 20});
  ASSERT_TRUE(board.value);
  // Name, player id, position and value. Positions count from zero, so the leader is at 0.
  const std::vector<LeaderboardEntry> expected = {{"BraveLynx3", alice.playerId, 0, 42}};
  EXPECT_EQ(board.value->leaderboard, expected);

  // Both write at once; every request gets through.
  constexpr int EACH = 40;
  // Sized before anything is sent, because the callbacks write into the elements.
  std::vector<Reply<LoginResult>> onA(EACH), onB(EACH);
  std::vector<Reply<UpdatePlayerStatisticsResult>> postsA(EACH), postsB(EACH);
  for (int i = 0; i < EACH; ++i) {
    // Each client sends a login followed by a score, and the requests are handled in order, so
    // every score goes to the account named just before it.
    SendInto(a, LoginWithCustomIdRequest{Str("a", i)}, onA[i]);
    SendInto(a, UpdatePlayerStatisticsRequest{{{"Blast Mode Highscore", i}}}, postsA[i]);
    SendInto(b, LoginWithCustomIdRequest{Str("b", i)}, onB[i]);
    SendInto(b, UpdatePlayerStatisticsRequest{{{"Blast Mode Highscore", i}}}, postsB[i]);
  }
  // Order holds within one backend but not between the two, so the last answer of each has to be
  // awaited. Together they cover all 160 requests.
  DrainUntil([&] { return postsA.back().answered() && postsB.back().answered(); });
  for (int i = 0; i < EACH; ++i) {
    ASSERT_TRUE(onA[i].value && onB[i].value && postsA[i].value && postsB[i].value) << i;
    // Accounts that b created during the rush must be known to a under the same id.
    EXPECT_EQ(Login(a, Str("b", i)).playerId, onB[i].value->playerId);
  }
}

TEST_F(BackendDeliveryTest, TwoProcessesOnOneFileSeeEachOthersAccounts) {
  TempFolder folder;
  const std::string file = (folder / "backend.db").string();
  // Each process makes accounts with names and scores, both at the same time.
  auto play = [&file](const std::string& prefix, std::uint64_t seed) {
    EmbeddedBackend backend(BackendOptions{file, 0, 0, seed});
    int failures = 0;
    for (int i = 0; i < 25; ++i) {
      const auto id = Str(prefix, i);
      // Each reply's value is optional, so the negation adds one for a request that failed.
      failures += !Call(backend, LoginWithCustomIdRequest{id}).value;
      failures += !Call(backend, UpdateDisplayNameRequest{Str("Name ", id)}).value;
      failures += !Call(backend, UpdatePlayerStatisticsRequest{{{"Blast Mode Highscore", i}}}).value;
    }
    return failures;
  };
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit so that it neither goes on with the remaining tests nor runs
  // the parent's exit handlers. Its exit status is its only report: 0 if every request succeeded,
  // otherwise 1.
  if (child == 0) _exit(play("child-", 21) == 0 ? 0 : 1);
  // EXPECT and not ASSERT, so that the child is still waited for if the parent's requests fail.
  EXPECT_EQ(play("parent-", 22), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // The exit status has a meaning only if the child ended normally, so this is asserted before it
  // is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's requests failed";

  EmbeddedBackend backend(BackendOptions{file, 0, 0, 23});
  // The last of the child's 25 accounts, numbered 0 to 24.
  const LoginResult fromChild = Login(backend, "child-24");
  EXPECT_FALSE(fromChild.newlyCreated);
  EXPECT_EQ(fromChild.accountInfo.titleDisplayName, "Name child-24");
  auto top = Call(backend, GetLeaderboardRequest{"Blast Mode Highscore", 0, 2});
  ASSERT_TRUE(top.value);
  ASSERT_EQ(top.value->leaderboard.size(), 2u);
  // Each process gave its last account a score of 24, so two entries of 24 at the top show that
  // the scores of both were kept.
  EXPECT_EQ(top.value->leaderboard[0].statValue, 24);
  EXPECT_EQ(top.value->leaderboard[1].statValue, 24);
}

TEST_F(BackendDeliveryTest, ScriptedBackendRecordsRequestsAndAnswersWhenTold) {
  ScriptedBackend backend;
  Reply<LoginResult> login;
  Reply<GetLeaderboardResult> top, around;
  SendInto(backend, LoginWithCustomIdRequest{"olga"}, login);
  SendInto(backend, GetLeaderboardRequest{"Blast Mode Highscore", 0, 20}, top);
  SendInto(backend, GetLeaderboardAroundPlayerRequest{"Blast Mode Highscore", 20}, around);

  // Requests are recorded as soon as they are sent, in that order, before any is answered.
  ASSERT_EQ(backend.requests().size(), 3u);
  EXPECT_EQ(std::get<LoginWithCustomIdRequest>(backend.requests()[0]).customId, "olga");
  EXPECT_EQ(backend.PendingCount<GetLeaderboardRequest>(), 1);
  ASSERT_NE(backend.OldestPending<GetLeaderboardAroundPlayerRequest>(), nullptr);

  LoginResult result;
  result.playerId = "0123456789ABCDEF";
  // Answers are given by request type, not by age: the third request fails here while the second
  // is left waiting.
  ASSERT_TRUE(backend.Answer<LoginWithCustomIdRequest>(result));
  ASSERT_TRUE(backend.Fail<GetLeaderboardAroundPlayerRequest>({Code::ServiceUnavailable, "down"}));
  // The one login has been answered already, so Answer finds nothing to match and returns false.
  EXPECT_FALSE(backend.Answer<LoginWithCustomIdRequest>(result)) << "nothing else waits";
  EXPECT_FALSE(login.answered()) << "answers wait for the queue";

  DrainUntil([&] { return login.answered() && around.answered(); });
  ASSERT_TRUE(login.value);
  EXPECT_EQ(login.value->playerId, "0123456789ABCDEF");
  EXPECT_TRUE(around.failedWith(Code::ServiceUnavailable));
  EXPECT_FALSE(top.answered());
  EXPECT_EQ(backend.PendingCount<GetLeaderboardRequest>(), 1);
  // RequestsOf covers everything sent, answered or not, whereas PendingCount covers what still
  // waits. Here both give one, as the leaderboard request was never answered.
  EXPECT_EQ(backend.RequestsOf<GetLeaderboardRequest>().size(), 1u);
}

TEST_F(BackendDeliveryTest, CurrentClientIsUnavailableUntilOneIsInstalled) {
  // With nothing installed, Current still returns a client that can be called, and its requests
  // fail through the usual callback.
  auto reply = Call(GameBackendClient::Current(), LoginWithCustomIdRequest{"pia"});
  EXPECT_TRUE(reply.failedWith(Code::ServiceUnavailable));
  ScriptedBackend scripted;
  GameBackendClient::Install(&scripted);
  EXPECT_EQ(&GameBackendClient::Current(), &scripted);
  // Removed before scripted goes out of scope, so that Current does not go on referring to a
  // destroyed object.
  GameBackendClient::Install(nullptr);
  EXPECT_NE(&GameBackendClient::Current(), &scripted);
}

// A headless run waits for the backend before each frame: after the wait every answer of the
// requests sent so far is in the main-thread queue, and one drain delivers them all in order.
TEST_F(BackendDeliveryTest, AfterWaitingUntilIdleOneDrainDeliversEveryAnswer) {
  BackendOptions options;
  // A short latency keeps the answers from being ready at once, so WaitUntilIdle has something to
  // wait for.
  options.latencySeconds = 0.02;
  EmbeddedBackend backend(options);
  backend.WaitUntilIdle();  // nothing sent: returns at once

  Reply<LoginResult> login;
  SendInto(backend, LoginWithCustomIdRequest{"ivy"}, login);
  Reply<UpdateDisplayNameResult> name;
  // Sent before the login is answered. It succeeds because the backend handles requests in order
  // and the login is finished by then.
  SendInto(backend, UpdateDisplayNameRequest{"QuietOwl12"}, name);
  backend.WaitUntilIdle();
  EXPECT_FALSE(login.answered()) << "answers wait for the main thread";
  // A single drain instead of DrainUntil: if the wait had returned early, one of the two replies
  // would still be missing.
  MainThreadQueue::instance().Drain();
  ASSERT_TRUE(login.value) << ErrorText(login.error);
  ASSERT_TRUE(name.value) << ErrorText(name.error);
  EXPECT_EQ(name.value->displayName, "QuietOwl12");
}
