// The event bridge: parsing, the per-frame drain (order, bound, failures) and many producers.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <stdexcept>

#include "platform_sdk/response_manager.h"
#include "platform_sdk/sdk_errors.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_json.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "tests/platform_sdk/sdk_fixture.h"

using namespace Velmora;

namespace {

// Queues JSON texts with the static AddVelmoraEvent, runs scene frames and compares what the
// recording receiver saw. The outer record is parsed on the producer's call, so malformed text
// throws there. The user state is a second JSON text inside eventMsg and is parsed only when a
// frame drains the queue, so its failures show up as log lines. The queue and the registered
// receiver are process-wide state, which is why the tests check that the queue is empty or
// register the receiver again.
const char* kVisible = R"({"eventId":"onVelmoraUiVisible","eventMsg":""})";
const char* kHidden = R"({"eventId":"onVelmoraUiHidden"})";

// The id is pasted in unescaped, so it must not contain quotes or backslashes. An empty id still
// gives a complete record, which the bridge has to turn into no profile.
std::string Profile(const std::string& id) {
  return R"({"gamerProfileId":")" + id +
         R"(","loggingId":"L","velmoraAccessToken":"","locale":{"language":"en","country":"US","variant":null}})";
}

class EventBridgeTest : public SdkTest {
 protected:
  // Without the registration the drain would discard events with an error instead of recording
  // them, as the test that registers null shows.
  void SetUp() override {
    SdkTest::SetUp();
    AddProvider();
    Event::RegisterEventReceiver(&receiver);
  }
};

TEST_F(EventBridgeTest, EventsOfOneFrameReachTheReceiverOnTheNextFrameInArrivalOrder) {
  VelmoraEventSenderImpl::AddVelmoraEvent(kVisible);
  VelmoraEventSenderImpl::AddVelmoraEvent(UserStateEvent(R"({"currentProfile":)" + Profile("P") + "}"));
  VelmoraEventSenderImpl::AddVelmoraEvent(kHidden);
  EXPECT_TRUE(receiver.events.empty()) << "nothing is delivered on the producer's call";
  scene.Frame();
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"visible", "state cur=P prev=none", "hidden"}));
  // The receiver must run on the thread that calls Frame, whichever thread queued the event.
  EXPECT_EQ(receiver.threads[0], std::this_thread::get_id());
}

TEST_F(EventBridgeTest, ProfilesWithoutAnIdReachTheReceiverAsNoProfile) {
  struct Case {
    const char* what;
    std::string state;
    const char* expected;
  };
  // Absence takes four forms here: an empty id, a missing member, a null member and a record
  // without an id. All must reach the receiver as an empty optional.
  const Case cases[] = {
      {"empty current id", R"({"currentProfile":)" + Profile("") + R"(,"previousProfile":)" + Profile("Q") + "}",
       "state cur=none prev=Q"},
      {"empty previous id", R"({"currentProfile":)" + Profile("P") + R"(,"previousProfile":)" + Profile("") + "}",
       "state cur=P prev=none"},
      {"no previous member", R"({"currentProfile":)" + Profile("P") + "}", "state cur=P prev=none"},
      {"null current, id missing in previous", R"({"currentProfile":null,"previousProfile":{"loggingId":"x"}})",
       "state cur=none prev=none"},
      {"both present", R"({"currentProfile":)" + Profile("P") + R"(,"previousProfile":)" + Profile("Q") + "}",
       "state cur=P prev=Q"},
  };
  for (const Case& c : cases) {
    receiver.events.clear();
    VelmoraEventSenderImpl::AddVelmoraEvent(UserStateEvent(c.state));
    scene.Frame();
    ASSERT_EQ(receiver.events.size(), 1u) << c.what;
    EXPECT_EQ(receiver.events[0], c.expected) << c.what;
  }
  // The locale comes through, null members as null.
  const VelmoraSdk::Locale& locale = receiver.states.back().currentProfile->locale;
  EXPECT_EQ(locale, (VelmoraSdk::Locale{"en", "US", std::nullopt}));
}

TEST_F(EventBridgeTest, AReactionThatAsksAgainIsDeliveredOnTheNextFrameOnly) {
  // The editor answers a check at once; the drain must not run on into that answer.
  receiver.onState = [](const VelmoraSdk::VelmoraSdkState&) { VelmoraSdk::CheckUserAuth(); };
  VelmoraSdk::CheckUserAuth();
  for (int frame = 1; frame <= 4; ++frame) {
    scene.Frame();
    // The first check queues one answer. Frame 1 delivers it and the reaction queues another,
    // which waits for frame 2, so after frame n exactly n events have arrived. A drain that ran
    // until the queue was empty would never return from frame 1.
    EXPECT_EQ(receiver.events.size(), static_cast<size_t>(frame)) << "one event per frame";
  }
  EXPECT_EQ(receiver.events.back(), "state cur=none prev=none");
}

TEST_F(EventBridgeTest, DeferredWorkRunsBeforeTheEventsOfTheSameFrame) {
  std::vector<std::string> order;
  receiver.onState = [&](const VelmoraSdk::VelmoraSdkState&) { order.push_back("event"); };
  VelmoraEventSenderImpl::AddVelmoraEvent(UserStateEvent(R"({"currentProfile":)" + Profile("A") + "}"));
  ResponseManager::AddNewResponseFromAnyThread([&] {
    order.push_back("response");
    // Queued before the event drain starts, so it counts for this frame.
    VelmoraEventSenderImpl::AddVelmoraEvent(UserStateEvent(R"({"currentProfile":)" + Profile("B") + "}"));
  });
  scene.Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"response", "event", "event"}));
  EXPECT_EQ(receiver.events.back(), "state cur=B prev=none");
}

// The outer record of each bad text is valid, so AddVelmoraEvent accepts it and the failure
// happens in the drain. The failed event must leave the queue before the drain stops, or it would
// fail again on the second frame and hold back the good event behind it.
TEST_F(EventBridgeTest, AnEventThatCannotBeHandledIsDroppedAndTheNextWaitsForTheNextFrame) {
  struct Case {
    const char* what;
    std::string text;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown id", R"({"eventId":"onSomethingNew","eventMsg":""})", "onSomethingNew"},
      {"missing id", R"({"eventMsg":"x"})", "no handling for the event id ''"},
      {"null id", R"({"eventId":null})", "no handling for the event id ''"},
      {"state that is not JSON", UserStateEvent("{not json"), "the user state is not JSON"},
      {"state with a bad member", UserStateEvent(R"({"currentProfile":{"gamerProfileId":12}})"), "is not a string"},
  };
  for (const Case& c : cases) {
    receiver.events.clear();
    VelmoraEventSenderImpl::AddVelmoraEvent(c.text);
    VelmoraEventSenderImpl::AddVelmoraEvent(kVisible);
    LogCapture log;
    scene.Frame();
    EXPECT_TRUE(receiver.events.empty()) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    scene.Frame();
    EXPECT_EQ(receiver.events, std::vector<std::string>{"visible"}) << c.what;
  }
}

TEST_F(EventBridgeTest, WithoutAReceiverTheEventIsLostWithAnError) {
  Event::RegisterEventReceiver(nullptr);
  VelmoraEventSenderImpl::AddVelmoraEvent(kVisible);
  LogCapture log;
  scene.Frame();
  EXPECT_TRUE(log.Contains("no event receiver registered"));
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u);
  // Registering again and running another frame shows that the lost event is not kept for a later
  // receiver.
  Event::RegisterEventReceiver(&receiver);
  scene.Frame();
  EXPECT_TRUE(receiver.events.empty());
}

TEST_F(EventBridgeTest, TextThatIsNotAnEventIsRejectedWithALogLine) {
  // These fail while the outer record is parsed: broken or truncated JSON, a root that is not an
  // object, an id or message that is not a string, and bytes that are not UTF-8. A null id is
  // different: it is queued and fails in the drain.
  const char* texts[] = {"",
                         "not json",
                         "[1,2]",
                         "\"onVelmoraUiVisible\"",
                         R"({"eventId":5})",
                         R"({"eventId":"onUserStateChange","eventMsg":7})",
                         R"({"eventId":"onUserSt)",
                         "{\"eventId\":\"\xff\xfe\"}"};
  for (const char* text : texts) {
    LogCapture log;
    EXPECT_THROW(VelmoraEventSenderImpl::AddVelmoraEvent(text), EventParseError) << text;
    EXPECT_TRUE(log.Contains("VelmoraEventSenderImpl rejected an event")) << text;
    EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u) << text;
  }
  // The message entry of the provider logs it too, and raises nothing.
  LogCapture log;
  scene.Find("VelmoraSDK")->GetComponent<SdkProvider>()->OnVmEvent("{oops");
  EXPECT_TRUE(log.Contains("SdkBridge OnVmEvent msg={oops"));
  EXPECT_TRUE(log.Contains("rejected"));
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u);
}

// Responses and events are separate queues, and each stops at its own first failure. The throwing
// response holds back response 2 but not the event drain, so both failures are logged in the same
// frame.
TEST_F(EventBridgeTest, AFailingReceiverOrResponseLeavesTheRestForTheNextFrame) {
  int calls = 0;
  receiver.onState = [&](const VelmoraSdk::VelmoraSdkState&) {
    if (++calls == 1) throw std::runtime_error("receiver broke");
  };
  VelmoraEventSenderImpl::AddVelmoraEvent(UserStateEvent(R"({"currentProfile":)" + Profile("A") + "}"));
  VelmoraEventSenderImpl::AddVelmoraEvent(kHidden);
  std::vector<int> ran;
  ResponseManager::AddNewResponseFromAnyThread([&] {
    ran.push_back(1);
    throw std::runtime_error("response broke");
  });
  ResponseManager::AddNewResponseFromAnyThread([&] { ran.push_back(2); });
  LogCapture log;
  scene.Frame();
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(log.Contains("response broke"));
  EXPECT_TRUE(log.Contains("receiver broke"));
  // The receiver records the event before it calls onState, so A is listed although its handler
  // threw.
  EXPECT_EQ(receiver.events, std::vector<std::string>{"state cur=A prev=none"})
      << "the drain stopped after the failure";
  scene.Frame();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(receiver.events.back(), "hidden");
}

TEST_F(EventBridgeTest, ManyProducersWhileTheMainThreadDrains) {
  constexpr int kThreads = 4, kEach = 300;
  LogCapture quiet;                              // two lines an event, from the drain
  std::map<std::string, std::vector<int>> seen;  // producer -> sequence numbers in arrival order
  // This runs inside Frame on the main thread, so the map needs no lock. Dereferencing
  // currentProfile relies on every producer sending a non-empty id.
  receiver.onState = [&](const VelmoraSdk::VelmoraSdkState& s) {
    const std::string& id = s.currentProfile->gamerProfileId;  // "t<producer>-<n>"
    size_t dash = id.find('-');
    seen[id.substr(0, dash)].push_back(std::stoi(id.substr(dash + 1)));
  };
  std::atomic<int> responses{0};
  std::vector<std::thread> producers;
  // Each thread copies its own t, because the loop variable changes. The counter is captured by
  // reference and stays valid because the threads are joined before the test ends.
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([t, &responses] {
      for (int n = 0; n < kEach; ++n) {
        // Producer 2's event 17 is "t2-17", which the receiver splits at the dash into the key
        // "t2" and the number 17.
        std::string id = "t" + std::to_string(t) + "-" + std::to_string(n);
        VelmoraEventSenderImpl::AddVelmoraEvent(
            nlohmann::json{{"eventId", "onUserStateChange"},
                           {"eventMsg", nlohmann::json{{"currentProfile", {{"gamerProfileId", id}}}}.dump()}}
                .dump());
        ResponseManager::AddNewResponseFromAnyThread([&responses] { responses.fetch_add(1); });
      }
    });
  // Drain while they produce, with a bound that only a hung drain reaches.
  size_t total = 0;
  for (int frame = 0; frame < 100000 && total < kThreads * kEach; ++frame) {
    scene.Frame();
    total = receiver.events.size();
    if (frame % 8 == 0) std::this_thread::yield();
  }
  for (auto& p : producers) p.join();
  // A producer queues its event before its response, so the loop can reach 1200 events while a
  // last response is still to be queued. After the join nothing more can arrive, and this frame
  // runs what is left.
  scene.Frame();
  ASSERT_EQ(receiver.events.size(), static_cast<size_t>(kThreads * kEach));
  EXPECT_EQ(responses.load(), kThreads * kEach);
  ASSERT_EQ(seen.size(), static_cast<size_t>(kThreads));
  for (auto& [producer, numbers] : seen) {
    ASSERT_EQ(numbers.size(), static_cast<size_t>(kEach)) << producer;
    // Number n at index n rules out loss, repeats and reordering within one producer. Nothing is
    // checked about the order between producers.
    for (int n = 0; n < kEach; ++n) ASSERT_EQ(numbers[static_cast<size_t>(n)], n) << producer << " out of order";
  }
}

TEST(VelmoraJsonTest, StatesRoundTripAndAbsentProfilesAreWrittenAsEmptyRecords) {
  VelmoraSdk::VelmoraProfile p{"P1", "L1", "tok-round-trip", {"th", "TH", std::nullopt}};
  VelmoraSdk::VelmoraSdkState state{p, std::nullopt};
  std::string text = VelmoraJson::StateToJson(state);
  auto j = nlohmann::json::parse(text);
  EXPECT_EQ(j["previousProfile"]["gamerProfileId"], "");
  EXPECT_TRUE(j["currentProfile"]["locale"]["variant"].is_null());
  VelmoraSdk::VelmoraSdkState back = VelmoraJson::ParseState(text);
  // The absent previous profile was written as a record with an empty id; this step turns it back
  // into an empty optional so that the states compare equal.
  VelmoraEventSenderImpl::FixEmptyObjects(back);
  EXPECT_EQ(back, state);
  // Passing false leaves the access token out of the text.
  EXPECT_EQ(VelmoraJson::StateToJson(state, false).find("tok-round-trip"), std::string::npos);
  // Parsing a state registers its token with the log as a secret; clearing keeps it from affecting
  // later tests in the process.
  Log::ClearSecrets();
}

}  // namespace
