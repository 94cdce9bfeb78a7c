// A clean SDK for each test: no implementation, no receiver, empty queues, the crash reporter
// stopped (reports into a temporary folder, no signal handlers), and a receiver that records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/services/sdk/crash_reporter.h"
#include "platform/services/sdk/java_bridge.h"
#include "platform_sdk/event.h"
#include "platform_sdk/sdk_provider.h"
#include "tests/store/temp_folder.h"

// Records every event as a short line: "visible", "hidden", "state cur=<id|none> prev=<id|none>".
class RecordingReceiver : public Velmora::Event::VelmoraEventReceiver {
 public:
  std::vector<std::string> events;
  std::vector<Velmora::VelmoraSdk::VelmoraSdkState> states;
  std::vector<std::thread::id> threads;
  std::function<void(const Velmora::VelmoraSdk::VelmoraSdkState&)> onState;  // a reaction, if any

  void OnVelmoraUIVisible() override { Record("visible"); }
  void OnVelmoraUIHidden() override { Record("hidden"); }
  void OnUserStateChange(const Velmora::VelmoraSdk::VelmoraSdkState& state) override {
    states.push_back(state);
    Record("state cur=" + Id(state.currentProfile) + " prev=" + Id(state.previousProfile));
    if (onState) onState(state);
  }

 private:
  static std::string Id(const std::optional<Velmora::VelmoraSdk::VelmoraProfile>& p) {
    return p ? p->gamerProfileId : "none";
  }
  void Record(std::string line) {
    events.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
};

class SdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Velmora::SdkProvider::ResetForTests();
    CrashReporter::instance().Stop();
    CrashReporter::instance().catchFatalSignals = false;
    CrashReporter::defaultReportFolder = (folder / "crash").string();
  }
  void TearDown() override {
    Velmora::SdkProvider::ResetForTests();
    CrashReporter::instance().Stop();
    CrashReporter::defaultReportFolder.clear();
    JavaBridge::Install(nullptr);
  }
  // The provider on its own object, as the scene builds it.
  Velmora::SdkProvider& AddProvider(const char* name = "VelmoraSDK") {
    return scene.CreateGameObject(name).AddComponent<Velmora::SdkProvider>();
  }
  // The text of a user-state event carrying this state JSON.
  static std::string UserStateEvent(const std::string& stateJson) {
    return nlohmann::json{{"eventId", "onUserStateChange"}, {"eventMsg", stateJson}}.dump();
  }

  TempFolder folder;
  Scene scene;
  RecordingReceiver receiver;
};
