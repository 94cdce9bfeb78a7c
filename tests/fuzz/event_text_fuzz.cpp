// Fuzzing the platform's event texts. Arbitrary bytes take the road of a report from the
// platform's thread: the callback proxy logs the text (tokens left out), parses it and enqueues
// the event; then the main thread's drain parses the state payload, drops profiles without an
// id and calls the receiver. Nothing may crash or leak an event: a text that is not an event is
// rejected with EventParseError, an unknown id with NotImplementedError, and the queue is empty
// after the drain. An accepted event, and the state it carries, must also read back unchanged
// after being written out again.
//
// Built two ways. tests/fuzz/fuzz.cmake defines KICKBACK_LIBFUZZER and links it with
// -fsanitize=fuzzer as the program fuzz_event_text. Otherwise (test_fuzz, in every build) it is
// a GoogleTest that replays the seed corpus and a fixed batch of mutations of it through the
// same entry, so an ordinary test run keeps the entry and the corpus honest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform_sdk/sdk_errors.h"
#include "platform_sdk/velmora_android_callback.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_json.h"

using namespace Velmora;

namespace {

// A broken invariant: stop here, so that the fuzzer keeps the input.
[[noreturn]] void Fail() { __builtin_trap(); }

// Receivers may rely on FixEmptyObjects: a present profile has an id.
struct CheckingReceiver : Event::VelmoraEventReceiver {
  int states = 0;
  void OnVelmoraUIVisible() override {}
  void OnVelmoraUIHidden() override {}
  void OnUserStateChange(const VelmoraSdk::VelmoraSdkState& state) override {
    ++states;
    if (state.currentProfile && state.currentProfile->gamerProfileId.empty()) Fail();
    if (state.previousProfile && state.previousProfile->gamerProfileId.empty()) Fail();
  }
};

CheckingReceiver receiver;

void CheckRoundTrips(std::string_view text) {
  Event::VelmoraEvent event;
  try {
    event = VelmoraJson::ParseEvent(text);
  } catch (const EventParseError&) {
    return;
  }
  if (VelmoraJson::ParseEvent(VelmoraJson::EventToJson(event)) != event) Fail();
  VelmoraSdk::VelmoraSdkState state;
  try {
    state = VelmoraJson::ParseState(event.eventMsg);
  } catch (const EventParseError&) {
    return;
  }
  VelmoraEventSenderImpl::FixEmptyObjects(state);
  VelmoraSdk::VelmoraSdkState again = VelmoraJson::ParseState(VelmoraJson::StateToJson(state));
  VelmoraEventSenderImpl::FixEmptyObjects(again);
  if (again != state) Fail();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Event::RegisterEventReceiver(&receiver);
  try {
    VelmoraAndroidCallback::onVmEvent(text);
  } catch (const EventParseError&) {
    // Not an event: logged and dropped, nothing queued.
  }
  try {
    VelmoraEventSenderImpl::DispatchEventsToGameApp();
  } catch (const EventParseError&) {
    // A payload that is not a state.
  } catch (const NotImplementedError&) {
    // An id the game does not handle.
  }
  if (VelmoraEventSenderImpl::eventQueue().Count() != 0) Fail();
  CheckRoundTrips(text);
  Log::ClearSecrets();  // the parser registers every token it reads; keep the list short
  return 0;
}

#ifdef KICKBACK_LIBFUZZER

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Log::SetSink([](LogLevel, const std::string&) {});  // millions of lines otherwise
  return 0;
}

#else

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Corpus() {
  std::vector<std::string> seeds;
  for (const auto& entry : fs::directory_iterator(fs::path(__FILE__).parent_path() / "corpus")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    seeds.push_back(text.str());
  }
  return seeds;
}

void Feed(const std::string& text) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Cuts, flipped bytes, inserted bytes and doubled pieces: the kinds of damage a fuzzer tries
// first.
std::string Mutate(std::string text, std::mt19937& random) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(random) : 0; };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int i = 0; i < edits; ++i) {
    switch (pick(4)) {
      case 0:
        text.resize(pick(text.size() + 1));
        break;
      case 1:
        if (!text.empty()) text[pick(text.size())] = static_cast<char>(pick(256));
        break;
      case 2:
        text.insert(pick(text.size() + 1), 1, "\"{}[]:,\\\x00\xff"[pick(11)]);
        break;
      default:
        if (!text.empty()) {
          const size_t from = pick(text.size());
          text.insert(pick(text.size() + 1), text.substr(from, pick(text.size() - from) + 1));
        }
    }
  }
  return text;
}

TEST(EventTextFuzz, TheSeedCorpusAndItsMutationsNeverBreakTheBridge) {
  const std::vector<std::string> seeds = Corpus();
  ASSERT_GE(seeds.size(), 5u);
  LogCapture quiet;
  receiver.states = 0;
  for (const std::string& seed : seeds) Feed(seed);
  EXPECT_GE(receiver.states, 3) << "the corpus carries user states that reach the receiver";

  std::mt19937 random(20240611);
  for (int round = 0; round < 4000; ++round) {
    Feed(Mutate(seeds[static_cast<size_t>(round) % seeds.size()], random));
    if (round % 500 == 0) quiet.Clear();
  }
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u);
  Event::RegisterEventReceiver(nullptr);
}

}  // namespace

#endif
