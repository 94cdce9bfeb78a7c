// The facade, the provider's choice of implementation, the editor implementation and the device
// implementation over the recording Java bridge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "platform/services/sdk/recording_java_bridge.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform_sdk/game_app_event_handler.h"
#include "platform_sdk/sdk_errors.h"
#include "platform_sdk/sdk_holder.h"
#include "platform_sdk/sdk_tester.h"
#include "platform_sdk/velmora_android_callback.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_java_converter.h"
#include "platform_sdk/velmora_sdk_android_impl.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "tests/platform_sdk/sdk_fixture.h"

using namespace Velmora;
namespace fs = std::filesystem;
using Call = RecordingJavaBridge::Call;

namespace {

// The token is a distinctive string so that a test can search shown text for it and prove it was
// left out.
const VelmoraSdk::VelmoraProfile kProfile{"P-1", "log-1", "tok-editor-0001", {"en", "US", std::nullopt}};

// Returns the parsed report if exactly one file name in the folder starts with "report-". With
// none or several it returns a null JSON value, so a caller must check is_object() before it reads
// fields. A folder that does not exist makes the iterator throw.
nlohmann::json OnlyReport(const fs::path& folder) {
  std::vector<fs::path> reports;
  for (auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().rfind("report-", 0) == 0) reports.push_back(entry.path());
  if (reports.size() != 1) return {};
  std::ifstream in(reports[0]);
  return nlohmann::json::parse(in);
}

using FacadeTest = SdkTest;

TEST_F(FacadeTest, TheEditorReportsItsProfileAndThePreviouslySentOne) {
  EXPECT_FALSE(VelmoraSdk::IsInitialized());
  AddProvider();
  EXPECT_TRUE(VelmoraSdk::IsInitialized());
  EXPECT_NE(dynamic_cast<VelmoraSdkDummyImpl*>(SdkHolder::vmsdk()), nullptr);
  Event::RegisterEventReceiver(&receiver);

  VelmoraSdk::CheckUserAuth();  // nobody set
  VelmoraSdkDummyImpl::EditorCurrentProfile = kProfile;
  VelmoraSdk::CheckUserAuth();
  VelmoraSdk::CheckUserAuth();
  VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
  VelmoraSdk::CheckUserAuth();  // signed out
  // One frame delivers all four answers in order. The second and third still carry P-1 although
  // the editor profile was reset before the frame, so an event holds the profile as it was when
  // the check was made, not when it is delivered.
  scene.Frame();
  EXPECT_EQ(receiver.events, (std::vector<std::string>{"state cur=none prev=none", "state cur=P-1 prev=none",
                                                       "state cur=P-1 prev=P-1", "state cur=none prev=P-1"}));
  EXPECT_EQ(receiver.states[1].currentProfile, kProfile);
}

TEST_F(FacadeTest, TheEditorOnlyLogsTheOtherCallsAndGivesAFixedConfig) {
  AddProvider();
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  const Case cases[] = {
      {[] { VelmoraSdk::ShowVelmoraMenu(VelmoraSdk::TOP_RIGHT); }, "VelmoraSdkDummyImpl ShowVelmoraMenu."},
      {[] { VelmoraSdk::HideVelmoraMenu(); }, "VelmoraSdkDummyImpl HideVelmoraMenu."},
      {[] {
         VelmoraSdk::SetLocale({"en", "US", std::nullopt});
       },
       "VelmoraSdkDummyImpl SetLocale."},
      {[] { VelmoraSdk::LogHandledException(std::runtime_error("x")); }, "VelmoraSdkDummyImpl LogHandledException"},
      {[] { VelmoraSdk::LeaveBreadcrumb("crumb"); }, "VelmoraSdkDummyImpl LeaveBreadcrumb."},
  };
  for (const Case& c : cases) {
    // A fresh capture per case lets the whole log be compared with one expected line; an extra
    // line from the same call would fail the test.
    LogCapture log;
    c.call();
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
  }
  // The table leaves out CheckUserAuth because that call does queue an event in the editor, which
  // would spoil this count.
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u) << "no overlay events in the editor";
  EXPECT_FALSE(CrashReporter::instance().started()) << "the editor does not start the crash reporter";

  SdkApi::CrashReporterConfig config = SdkHolder::vmsdk()->GetCrashReporterConfig();
  EXPECT_EQ(config.guid, "iteo8");
  EXPECT_FALSE(config.abList.has_value());
  // regex_match must cover the whole string, so the id has to be exactly 32 lower-case hex digits.
  // Only its form is checked, not its value.
  EXPECT_TRUE(std::regex_match(config.projectId, std::regex("[0-9a-f]{32}")));
}

TEST_F(FacadeTest, ASecondProviderChangesNothingAndDoesNotDrainAgain) {
  LogCapture log;
  AddProvider("first");
  SdkApi* first = SdkProvider::GetSdk();
  AddProvider("second");
  EXPECT_EQ(SdkProvider::GetSdk(), first);
  // The capture was opened before the first provider, so the count covers both starts: the second
  // provider must not set up the crash reporter again.
  EXPECT_EQ(log.Count("SetupCrashReporter"), 1);
  EXPECT_TRUE(log.Contains("SdkBridge my gameObject is second"));

  Event::RegisterEventReceiver(&receiver);
  VelmoraEventSenderImpl::AddVelmoraEvent(R"({"eventId":"onVelmoraUiVisible"})");
  // The receiver asks for a new check while a state is being delivered. That puts an event in the
  // queue in the middle of a frame, which is what tells one drain from two.
  receiver.onState = [](const VelmoraSdk::VelmoraSdkState&) { VelmoraSdk::CheckUserAuth(); };
  VelmoraSdk::CheckUserAuth();
  scene.Frame();
  // The queue held the visible event and one state, which gives 2. The check made during delivery
  // waits for the next frame; a second drain in this frame would already have picked it up and
  // made it 3.
  EXPECT_EQ(receiver.events.size(), 2u);
  scene.Frame();
  EXPECT_EQ(receiver.events.size(), 3u) << "still one drain per frame";
}

TEST_F(FacadeTest, AnUnsupportedPlatformRaisesAndStoresNothing) {
  SdkProvider::platform = SdkProvider::Platform::Other;
  // A try block is used instead of EXPECT_THROW because the message is checked too. FAIL is
  // reached only if AddProvider returns normally.
  try {
    AddProvider();
    FAIL() << "no error raised";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "unsupported platform");
  }
  EXPECT_FALSE(VelmoraSdk::IsInitialized());
  EXPECT_THROW(SdkProvider::CreateImplementation(SdkProvider::Platform::Other), std::runtime_error);
  LogCapture log;
  VelmoraSdk::CheckUserAuth();  // fails without crashing
  EXPECT_TRUE(log.Contains("before the SdkProvider chose an implementation"));
}

// The device implementation over a scripted bridge.
class AndroidImplTest : public SdkTest {
 protected:
  // The scripted config returns this as its project id. Tests then search logs and crash reports
  // for it, so it must not look like any other text in them.
  static constexpr const char* kKey = "fedcba9876543210fedcba9876543210";
  void SetUp() override {
    SdkTest::SetUp();
    // Kept in a member so that tests can compare it with the arguments that the Java methods
    // receive.
    activity = bridge.MakeObject(VelmoraSdkAndroidImpl::ENGINE_PLAYER_CLASS);
    JavaRef context = bridge.MakeObject("android.app.Application");
    JavaRef config = bridge.MakeObject("com.velmora.game.api.CrashReporterConfig");
    const std::string sdkClass = VelmoraSdkAndroidImpl::VM_GAME_SDK_JAVA_OBJECT_NAME;
    bridge.SetStaticField(VelmoraSdkAndroidImpl::ENGINE_PLAYER_CLASS, "currentActivity", JavaValue(activity));
    bridge.SetAnswer(VelmoraSdkAndroidImpl::ENGINE_PLAYER_CLASS, "getApplicationContext", JavaValue(context));
    bridge.SetAnswer(sdkClass, "getCrashReporterConfig", JavaValue(config));
    bridge.SetAnswer(sdkClass, "getVmgSdkVersion", JavaValue("9.1"));
    bridge.SetAnswer(sdkClass, "getEngineSdkVersion", JavaValue("4.2"));
    bridge.SetAnswer(config->className(), "getProjectId", JavaValue(kKey));
    bridge.SetAnswer(config->className(), "getGuid", JavaValue("g-7"));
    bridge.SetAnswer(config->className(), "getAbTestCount", JavaValue(abTests));
    // The answer depends on the index passed in: 0 gives "t0" and 1 gives "t1". The cell numbers
    // below work the same way, so a mixed-up index or pair shows in the result.
    bridge.SetAnswer(config->className(), "getAbTestNumber",
                     [](const std::vector<JavaValue>& a) { return JavaValue("t" + std::to_string(a.at(0).AsInt())); });
    bridge.SetAnswer(config->className(), "getAbCellNumber",
                     [](const std::vector<JavaValue>& a) { return JavaValue("c" + std::to_string(a.at(0).AsInt())); });
    // Installed once the answers are scripted, since AddProvider in the tests calls into Java
    // right away and reads them during startup.
    JavaBridge::Install(&bridge);
    SdkProvider::platform = SdkProvider::Platform::Android;
  }

  // A member and not a local of SetUp, because the installed pointer refers to it. gtest destroys
  // the fixture only after TearDown, so the bridge is still there while the base class cleans up.
  RecordingJavaBridge bridge;
  JavaRef activity;
  int32_t abTests = 2;
};

TEST_F(AndroidImplTest, StartCreatesTheJavaSdkRegistersTheCallbackAndStartsTheCrashReporter) {
  LogCapture log;
  AddProvider();
  auto* impl = dynamic_cast<VelmoraSdkAndroidImpl*>(SdkProvider::GetSdk());
  ASSERT_NE(impl, nullptr);

  std::vector<Call> calls = bridge.calls();
  ASSERT_FALSE(calls.empty());
  // The first thing recorded must be the constructor call without arguments; init and the rest are
  // made on that object.
  EXPECT_EQ(calls[0].kind, Call::Kind::NewObject);
  EXPECT_EQ(calls[0].className, "com.velmora.game.api.VmGameSdk");
  EXPECT_TRUE(calls[0].args.empty());
  auto init = bridge.CallsTo("init");
  ASSERT_EQ(init.size(), 1u);
  // init must get the application context and not the activity, which is why the two were given
  // different class names in SetUp.
  EXPECT_EQ(init[0].args.at(0).AsObject()->className(), "android.app.Application");
  auto registered = bridge.CallsTo("registerVelmoraCallback");
  ASSERT_EQ(registered.size(), 1u);
  JavaRef proxy = bridge.LastProxy("com.velmora.game.api.VelmoraPluginCallback");
  ASSERT_NE(proxy, nullptr);
  // The proxy that the bridge made, the one passed to Java and the one kept in gVelmoraCallback
  // have to be the same object, or events would be sent to a callback that the code does not hold.
  EXPECT_EQ(registered[0].args.at(0).AsObject(), proxy);
  EXPECT_EQ(VelmoraSdkAndroidImpl::gVelmoraCallback, proxy);

  for (const char* line :
       {"SdkBridge calling init", "SdkBridge init called", "SetupCrashReporter",
        "VelmoraSdkAndroidImpl GetCrashReporterConfig", "VelmoraSdkAndroidImpl crashReporterConfig guid=g-7",
        "crashReporterConfig.guid g-7", "crash reporter started", "nativeSdkVersion 9.1", "engineSdkVersion 4.2"})
    EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_FALSE(log.Contains(kKey));
  EXPECT_TRUE(CrashReporter::instance().started());

  // The SDK object is made once.
  VelmoraSdk::CheckUserAuth();
  VelmoraSdk::HideVelmoraMenu();
  int created = 0;
  // The comparison adds 0 or 1. The list goes back to startup, so a total of 1 means the later
  // facade calls reused the first object.
  for (const Call& c : bridge.calls()) created += c.kind == Call::Kind::NewObject;
  EXPECT_EQ(created, 1);
}

TEST_F(AndroidImplTest, EachOperationLogsAndCallsJavaWithTheCurrentActivity) {
  AddProvider();
  struct Case {
    std::function<void()> call;
    const char* line;
    const char* method;
    std::vector<JavaValue> args;  // an object argument here stands for the activity
  };
  JavaValue a(activity);
  // An absent part of the locale is passed as an empty JavaValue in its own place, not dropped, so
  // Java gets three arguments in both cases: "pt", "BR", empty and "sr", empty, "Latn".
  const Case cases[] = {
      {[] { VelmoraSdk::CheckUserAuth(); }, "VelmoraSdkAndroidImpl CheckUserAuth", "checkUserAuth", {a}},
      {[] { VelmoraSdk::ShowVelmoraMenu(VelmoraSdk::TOP_RIGHT); },
       "VelmoraSdkAndroidImpl ShowVelmoraMenu",
       "showVelmoraMenu",
       {a, JavaValue(int32_t{2})}},
      {[] { VelmoraSdk::HideVelmoraMenu(); }, "VelmoraSdkAndroidImpl HideVelmoraMenu", "hideVelmoraMenu", {a}},
      {[] {
         VelmoraSdk::SetLocale({"pt", "BR", std::nullopt});
       },
       "VelmoraSdkAndroidImpl SetLocale",
       "setLocale",
       {JavaValue("pt"), JavaValue("BR"), JavaValue()}},
      {[] {
         VelmoraSdk::SetLocale({"sr", std::nullopt, "Latn"});
       },
       "VelmoraSdkAndroidImpl SetLocale",
       "setLocale",
       {JavaValue("sr"), JavaValue(), JavaValue("Latn")}},
  };
  for (const Case& c : cases) {
    // Drops the calls of startup and of the previous case, so the counts below belong to this case
    // alone.
    bridge.ClearCalls();
    LogCapture log;
    c.call();
    EXPECT_TRUE(log.Contains(c.line)) << c.method;
    auto made = bridge.CallsTo(c.method);
    ASSERT_EQ(made.size(), 1u) << c.method;
    EXPECT_EQ(made[0].args, c.args) << c.method;
    EXPECT_EQ(made[0].target, VelmoraSdkAndroidImpl::vmgSdkImpl);
    // The activity is read afresh for the call when it passes one.
    bool passesActivity = !c.args.empty() && c.args[0].kind() == JavaValue::Kind::Object;
    // Expects one read for calls whose first argument is an object, such as checkUserAuth, and
    // none for setLocale, whose first argument is a string. An activity cached at startup would
    // give 0 reads and fail.
    int reads = 0;
    for (const Call& call : bridge.calls())
      reads += call.kind == Call::Kind::GetStaticField && call.member == "currentActivity";
    EXPECT_EQ(reads, passesActivity ? 1 : 0) << c.method;
  }
}

TEST_F(AndroidImplTest, EventsFromTheLibrarysThreadReachTheReceiverOnTheNextFrame) {
  AddProvider();
  Event::RegisterEventReceiver(&receiver);
  JavaRef proxy = VelmoraSdkAndroidImpl::gVelmoraCallback;
  // The proxy is invoked from a second thread, as the library does it. The broken event's
  // exception is caught inside the lambda by EXPECT_THROW; if it left the thread function, the
  // program would be terminated.
  std::thread library([&] {
    bridge.InvokeProxy(proxy, "onVmEvent", {JavaValue(R"({"eventId":"onVelmoraUiVisible","eventMsg":""})")});
    EXPECT_THROW(bridge.InvokeProxy(proxy, "onVmEvent", {JavaValue("{broken")}), EventParseError)
        << "the library's thread sees the parse error";
  });
  // After the join both invocations are over, so an empty receiver means the event is waiting and
  // not merely late.
  library.join();
  EXPECT_TRUE(receiver.events.empty());
  scene.Frame();
  EXPECT_EQ(receiver.events, std::vector<std::string>{"visible"});
  EXPECT_EQ(receiver.threads[0], std::this_thread::get_id());
}

TEST_F(AndroidImplTest, TheConfigListsTheAbCellsInOrderAndAnEmptyListWhenThereAreNone) {
  AddProvider();
  JavaRef config = bridge.CallMethod(VelmoraSdkAndroidImpl::vmgSdkImpl, "getCrashReporterConfig").AsObject();
  SdkApi::CrashReporterConfig c = VelmoraJavaConverter::ToCrashReporterConfig(bridge, config);
  EXPECT_EQ(c.projectId, kKey);
  EXPECT_EQ(c.guid, "g-7");
  ASSERT_TRUE(c.abList.has_value());
  // The scripted count of 2 makes the converter ask for indexes 0 and 1, and each test number is
  // paired with the cell number of the same index.
  EXPECT_EQ(*c.abList, (std::vector<SdkApi::AbInfo>{{"t0", "c0"}, {"t1", "c1"}}));

  // Replaces the answer given in SetUp, and the conversion is then run again on the same config
  // object. A count of 0 must still give a list, unlike the editor's config, where abList has no
  // value.
  bridge.SetAnswer(config->className(), "getAbTestCount", JavaValue(int32_t{0}));
  c = VelmoraJavaConverter::ToCrashReporterConfig(bridge, config);
  ASSERT_TRUE(c.abList.has_value()) << "an empty list, not null";
  EXPECT_TRUE(c.abList->empty());
}

TEST_F(AndroidImplTest, ReportsCarryTheSdksMetadataBreadcrumbsAndHandledExceptions) {
  AddProvider();
  {
    LogCapture log;
    // Left before the exception is logged, so that it is part of the report written then. The
    // capture around it ends with the block, which keeps the exact comparison free of the later
    // lines.
    VelmoraSdk::LeaveBreadcrumb("opened the skins");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"CrashReporter LeaveBreadcrumb:opened the skins"});
  }
  LogCapture log;
  VelmoraSdk::LogHandledException(std::invalid_argument("bad skin index"));
  EXPECT_TRUE(log.Contains("CrashReporter LogHandledException: std::invalid_argument: bad skin index"));
  EXPECT_TRUE(log.Contains("crash reporter BeforeNotify"));

  nlohmann::json report = OnlyReport(folder / "crash");
  // Stops here if there was not exactly one report, since OnlyReport then returns null and the
  // lookups below would have nothing to read.
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["exception"]["type"], "std::invalid_argument");
  EXPECT_EQ(report["exception"]["message"], "bad skin index");
  // The metadata comes from the scripted Java answers: "g-7" from getGuid, "9.1" from
  // getVmgSdkVersion and "4.2" from getEngineSdkVersion.
  EXPECT_EQ(report["metadata"]["User"]["guid"], "g-7");
  EXPECT_EQ(report["metadata"]["Velmora"]["nativeSdkVersion"], "9.1");
  EXPECT_EQ(report["metadata"]["Velmora"]["engineSdkVersion"], "4.2");
  ASSERT_EQ(report["breadcrumbs"].size(), 1u);
  EXPECT_EQ(report["breadcrumbs"][0]["message"], "opened the skins");
  // Searches the report's full text, so the key would be found under whatever field it was stored.
  EXPECT_EQ(report.dump().find(kKey), std::string::npos);
}

TEST_F(AndroidImplTest, AMissingJavaLibraryIsLoggedAndRetriedOnTheNextUse) {
  // Must come before AddProvider, because startup is the first to ask for the class.
  bridge.FailClass(VelmoraSdkAndroidImpl::VM_GAME_SDK_JAVA_OBJECT_NAME);
  LogCapture log;
  AddProvider();
  EXPECT_TRUE(log.Contains("JavaBridge: no class com.velmora.game.api.VmGameSdk"));
  EXPECT_FALSE(CrashReporter::instance().started()) << "no config, no key";
  EXPECT_EQ(VelmoraSdkAndroidImpl::vmgSdkImpl, nullptr);
  auto attempts = [&] {
    int n = 0;
    for (const Call& c : bridge.calls()) n += c.kind == Call::Kind::NewObject;
    return n;
  };
  // Startup may already have tried more than once, so the test compares with the count so far and
  // not with a fixed number. The increase by one also shows that failed attempts are recorded.
  int before = attempts();
  VelmoraSdk::CheckUserAuth();  // logged by the bridge, nothing raised
  EXPECT_EQ(attempts(), before + 1) << "every use tries again";
  EXPECT_TRUE(log.Contains("checkUserAuth called on a null object"));
}

TEST_F(FacadeTest, TheDebugHandlerShowsEventsWithoutTokensAndAsksAgainAfterASignOut) {
  AddProvider();
  GameObject& label = scene.CreateGameObject("event");
  Text& text = label.AddComponent<Text>();
  scene.CreateGameObject("handler").AddComponent<GameAppEventHandler>();
  scene.Frame();  // Start registers the consumer

  VelmoraSdkDummyImpl::EditorCurrentProfile = kProfile;
  VelmoraSdk::CheckUserAuth();
  scene.Frame();
  // rfind with position 0 is a test for a prefix. The profile's id must appear in the text that
  // follows, but its token must not.
  EXPECT_EQ(text.text.rfind("event=OnUserStateChange {", 0), 0u) << text.text;
  EXPECT_NE(text.text.find("P-1"), std::string::npos);
  EXPECT_EQ(text.text.find("tok-editor-0001"), std::string::npos);

  VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
  VelmoraSdk::CheckUserAuth();  // reports: signed out of P-1
  scene.Frame();
  // This frame delivers "nobody now, P-1 before", and the handler answers with a new check. That
  // check reports nobody both now and before, which must not cause another one, or the handler
  // would keep asking in every frame.
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 1u) << "the sign-out made it ask again";
  scene.Frame();  // now nobody, and nobody before: no new check
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u);

  VelmoraEventSenderImpl::AddVelmoraEvent(R"({"eventId":"onVelmoraUiHidden"})");
  scene.Frame();
  EXPECT_EQ(text.text, "event=OnVelmoraUIHidden");
}

TEST_F(FacadeTest, TheDebugTesterButtonsCallTheFacade) {
  AddProvider();
  Text& debugText = scene.CreateGameObject("debugText").AddComponent<Text>();
  Text& eventText = scene.CreateGameObject("event").AddComponent<Text>();
  std::map<std::string, Button*> buttons;
  for (const char* name : {"checkUserAuth", "showVelmoraUi", "hideVelmoraUi", "setLocale"})
    buttons[name] = &scene.CreateGameObject(name).AddComponent<Button>();
  GameObject& testerObject = scene.CreateGameObject("tester");
  scene.CreateGameObject("child", &testerObject);
  SdkTester& tester = testerObject.AddComponent<SdkTester>();
  LogCapture log;
  // The frame runs the tester's start, which fills in its button fields. The clicks below depend
  // on that, so the labels and buttons have to exist before it.
  scene.Frame();
  EXPECT_TRUE(log.Contains("SdkTester start found this.gameObject=tester"));
  // The test never hands the buttons to the tester, so this shows that it found the right one by
  // itself through the object's name.
  EXPECT_EQ(tester.setLocaleButton, buttons["setLocale"]);
  EXPECT_NE(SdkTester::GetChildWithName(testerObject, "child"), nullptr);
  EXPECT_EQ(SdkTester::GetChildWithName(testerObject, "nobody"), nullptr);

  // A click takes both steps, a press followed by a release, so the helper does them together.
  auto click = [&](const char* name) {
    buttons[name]->Press();
    buttons[name]->Release(true);
  };
  click("showVelmoraUi");
  // The menu call is reported on the "event" label, while the setLocale and checkUserAuth clicks
  // below write to "debugText".
  EXPECT_EQ(eventText.text, "calling VelmoraSdk.ShowVelmoraMenu");
  EXPECT_TRUE(log.Contains("VelmoraSdkDummyImpl ShowVelmoraMenu."));
  click("setLocale");
  EXPECT_EQ(debugText.text, "calling VelmoraSdk.SetLocale");
  click("checkUserAuth");
  EXPECT_EQ(debugText.text, "calling VelmoraSdk.CheckUserAuth");
  // Of the three clicks only checkUserAuth queues an event in the editor. No frame has run since,
  // so it is still waiting.
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 1u);
}

}  // namespace
