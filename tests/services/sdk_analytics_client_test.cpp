// The analytics client: typed events in order, dropped without a user id, a durable outbox, and
// uploads that keep the outbox until the collector answers 2xx (a local HTTP server).
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#if KICKBACK_TEST_HTTPLIB
#include <httplib.h>
#endif

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/services/sdk/memory_analytics_client.h"
#include "platform/services/sdk/outbox_analytics_client.h"
#include "tests/store/temp_folder.h"

namespace {

// Parses the outbox back into events in file order, one JSON object per line. A line that is valid
// JSON but that FromJson refuses is skipped, while a line that is not JSON makes parse throw, so
// this helper suits only outboxes without a torn line.
std::vector<AnalyticsEvent> ReadOutbox(const std::string& path) {
  std::vector<AnalyticsEvent> out;
  std::istringstream in(ReadFile(path));
  for (std::string line; std::getline(in, line);) {
    AnalyticsEvent e;
    if (AnalyticsEvent::FromJson(nlohmann::ordered_json::parse(line), e)) out.push_back(e);
  }
  return out;
}

const std::vector<AnalyticsParam> kPoints = {{"points", int32_t{12}}, {"gameMode", "Blast"}};
// Covers a bool, a float, a string and a negative int. "3" is text that looks like a number, which
// a loose decoder would turn into an int, and 0.5 is exact in binary, so it can be compared with
// == after its trip through JSON.
const std::vector<AnalyticsParam> kMixed = {{"hard", true}, {"ratio", 0.5f}, {"ballID", "3"}, {"goal", int32_t{-4}}};

// Waits for a condition that another thread makes true; the deadline only stops a hung test.
template <typename F>
bool Eventually(F condition) {
  // The steady clock does not jump when the system time is set. The condition is tested before the
  // deadline, so one that already holds returns true without sleeping.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// Each event takes the user id that is current when it is recorded: two under P-1, then one under
// P-2. Start also switches the user, and an empty id puts the client back in the state where
// RecordEvent returns false and stores nothing.
TEST(AnalyticsClientTest, EventsWithoutAUserAreDroppedAndTheRestKeepTheirOrderAndTypes) {
  TempFolder folder;
  // Only the folder is given, so there is no collector address and no upload can empty the file
  // while the test reads it.
  OutboxAnalyticsClient client({folder.path().string()});
  client.SetLoggingLevel(AnalyticsClient::LoggingLevel::Debug);
  LogCapture log;
  EXPECT_FALSE(client.RecordEvent("timerModeToggled", {{"timerOn", true}}));
  EXPECT_TRUE(log.Contains("AnalyticsClient: event timerModeToggled dropped: no user id yet"));
  client.Start("P-1");
  EXPECT_TRUE(client.RecordEvent("pointsScored", kPoints));
  EXPECT_TRUE(client.RecordEvent("mixed", kMixed));
  client.Start("P-2");
  EXPECT_TRUE(client.RecordEvent("ballSelected", {{"ballID", "3"}}));
  client.Start("");
  EXPECT_FALSE(client.RecordEvent("afterSignOut", {}));

  std::vector<AnalyticsEvent> events = ReadOutbox(client.outboxPath());
  // An ASSERT, because the lines below index events 0 to 2. The count also shows that neither
  // dropped event reached the file.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "pointsScored");
  EXPECT_EQ(events[0].params, kPoints);
  EXPECT_EQ(events[0].userId, "P-1");
  EXPECT_EQ(events[1].params, kMixed);
  EXPECT_EQ(events[2].userId, "P-2");
  // On the wire the types are explicit and "3" stays text.
  auto line = nlohmann::json::parse(ReadFile(client.outboxPath()).substr(0, ReadFile(client.outboxPath()).find('\n')));
  EXPECT_EQ(line["parameters"][0]["type"], "int");
  EXPECT_TRUE(line["parameters"][0]["value"].is_number_integer());
  EXPECT_EQ(client.PendingEvents(), 3u) << "no collector: the outbox only grows";

  // The outbox is durable: a later session sees the same events.
  OutboxAnalyticsClient later({folder.path().string()});
  // The second client recorded nothing itself, so its count of 3 can only come from what the first
  // one wrote to disk.
  EXPECT_EQ(later.PendingEvents(), 3u);
}

// The same dropped event is recorded at two levels. Its log line is hidden at Error and shown at
// Debug, while RecordEvent returns false both times, so the level changes only the logging.
TEST(AnalyticsClientTest, LoggingLevelFiltersTheClientsOwnLines) {
  MemoryAnalyticsClient client;
  client.SetLoggingLevel(AnalyticsClient::LoggingLevel::Error);
  LogCapture log;
  EXPECT_FALSE(client.RecordEvent("quiet", {}));
  EXPECT_TRUE(log.lines().empty());
  client.SetLoggingLevel(AnalyticsClient::LoggingLevel::Debug);
  EXPECT_FALSE(client.RecordEvent("loud", {}));
  EXPECT_TRUE(log.Contains("loud dropped"));
}

#if KICKBACK_TEST_HTTPLIB
// A local collector (cpp-httplib) answering every post with `status`.
class CollectorServer {
 public:
  CollectorServer() {
    server_.Post("/collect", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      bodies_.push_back(request.body);
      statuses_.push_back(status.load());
      response.status = status.load();
      response.set_content("{}", "application/json");
    });
    // The port is bound here and not on the server thread, so url() already holds the real port
    // when the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~CollectorServer() {
    // stop() makes listen_after_bind return. Joining first would wait forever, and destroying a
    // thread that is still joinable would terminate the program.
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/collect"; }
  std::vector<std::string> bodies() {
    // Returns a copy made under the lock, so the test can read it while the server thread goes on
    // adding bodies.
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  size_t requests() { return bodies().size(); }

  // Atomic because the test changes it while the handler thread reads it. Uploads get a 500 until
  // the test sets 200.
  std::atomic<int> status{500};

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::vector<int> statuses_;
};

TEST(AnalyticsClientTest, AFailedUploadKeepsTheOutboxAndALaterOneEmptiesIt) {
  TempFolder folder;
  CollectorServer collector;
  // A line cut short by an earlier crash; it must not swallow the next event.
  std::filesystem::create_directories(folder / "analytics");
  // The text has no closing brace and no newline. An event appended straight after it would become
  // part of the broken line and be lost with it, and then the counts of 3 below would fail.
  WriteFile(folder / "analytics" / "outbox.jsonl", R"({"eventName":"cut)");

  OutboxAnalyticsClient::Options options{folder.path().string(), collector.url()};
  options.retryDelay = std::chrono::milliseconds(20);
  options.maxRetryDelay = std::chrono::milliseconds(40);
  // Declared outside the block so that it outlives the client, whose callback holds a reference to
  // it.
  std::vector<OutboxAnalyticsClient::UploadResult> results;
  {
    OutboxAnalyticsClient client(options);
    client.SetOnUploadResult([&](const OutboxAnalyticsClient::UploadResult& r) { results.push_back(r); });
    client.Start("P-5");
    client.RecordEvent("gameModeStarted", {{"gameMode", "Target"}});
    client.RecordEvent("pointsScored", kPoints);
    client.RecordEvent("mixed", kMixed);

    // One request could be just the first attempt. The second can only be a retry, since the
    // collector has answered nothing but 500 so far.
    ASSERT_TRUE(Eventually([&] { return collector.requests() >= 2; })) << "it retries after a 500";
    EXPECT_EQ(client.PendingEvents(), 3u) << "nothing leaves the outbox on a 500";
    collector.status = 200;
    ASSERT_TRUE(Eventually([&] { return client.PendingEvents() == 0; }));

    LogCapture log;
    // The capture is opened only after the failed uploads, so the expected line has to come from
    // work that Drain runs on this thread.
    MainThreadQueue::instance().Drain();
    EXPECT_TRUE(log.Contains("failed (HTTP 500); kept in the outbox"));
  }
  // Guards front() and back(). There must be at least one failure and the final success, but the
  // number of failures between them depends on timing.
  ASSERT_GE(results.size(), 2u);
  EXPECT_FALSE(results.front().ok);
  EXPECT_EQ(results.front().status, 500);
  EXPECT_TRUE(results.back().ok);
  EXPECT_EQ(results.back().events, 3u);

  // The accepted batch: a JSON array of the three events, in order, with their typed parameters.
  nlohmann::ordered_json batch = nlohmann::ordered_json::parse(collector.bodies().back());
  ASSERT_TRUE(batch.is_array());
  ASSERT_EQ(batch.size(), 3u);
  std::vector<AnalyticsEvent> sent(3);
  for (size_t i = 0; i < 3; ++i) ASSERT_TRUE(AnalyticsEvent::FromJson(batch[i], sent[i]));
  EXPECT_EQ(sent[0].name, "gameModeStarted");
  EXPECT_EQ(sent[1].params, kPoints);
  EXPECT_EQ(sent[2].params, kMixed);
  EXPECT_EQ(sent[2].userId, "P-5");
  // The first request may have gone out before all three events were recorded, but its element 0
  // is gameModeStarted either way. Equal ids show that the id belongs to the stored event and is
  // not made anew for each attempt.
  EXPECT_EQ(batch[0]["eventUUID"], nlohmann::ordered_json::parse(collector.bodies().front())[0]["eventUUID"])
      << "a retry sends the same events";
}
#else
// Keeps the same test name, so a build without the server library reports the test as skipped and
// does not silently lack it.
TEST(AnalyticsClientTest, AFailedUploadKeepsTheOutboxAndALaterOneEmptiesIt) {
  GTEST_SKIP() << "built without cpp-httplib for the local collector (include tests/platform_sdk/http.cmake)";
}
#endif

TEST(AnalyticsClientTest, AnUnreachableCollectorKeepsEverything) {
  TempFolder folder;
  // A port that nobody listens on: bound once, then closed.
  int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks the system to pick a free one, and getsockname then reads back which one
  // it was, in network byte order.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(socket);
  int port = ntohs(address.sin_port);
  OutboxAnalyticsClient::Options options{folder.path().string(), "http://127.0.0.1:" + std::to_string(port) + "/c"};
  options.retryDelay = std::chrono::milliseconds(10);
  options.requestTimeout = std::chrono::milliseconds(2000);
  // Declared before the client, so it is destroyed after it and the callback's reference stays
  // valid.
  std::atomic<int> failures{0};
  OutboxAnalyticsClient client(options);
  client.SetOnUploadResult([&](const OutboxAnalyticsClient::UploadResult& r) {
    // Counts only attempts that got no HTTP answer at all: status 0 with an error text. A 500
    // would not count here.
    if (!r.ok && r.status == 0 && !r.error.empty()) failures.fetch_add(1);
  });
  client.Start("P-6");
  client.RecordEvent("x", {});
  ASSERT_TRUE(Eventually([&] {
    // Nothing else in this test drains the main thread queue, so each poll does it to let upload
    // results reach the callback.
    MainThreadQueue::instance().Drain();
    return failures.load() >= 2;
  }));
  EXPECT_EQ(client.PendingEvents(), 1u);
}

}  // namespace
