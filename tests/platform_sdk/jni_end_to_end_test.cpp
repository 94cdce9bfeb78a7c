// The device implementation end to end against a real JVM: the JNI bridge creates the stand-in
// of the platform's library by class name, and the library answers from a thread of its own
// through the callback proxy.
#include <gtest/gtest.h>

#include "platform/services/sdk/jni_java_bridge.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_sdk_android_impl.h"
#include "tests/platform_sdk/sdk_fixture.h"
#include "tests/platform_sdk/test_jvm.h"

using namespace Velmora;

namespace {

// The bridge is made only in builds with KICKBACK_TEST_JVM and only when TestJvm() gives a JVM;
// otherwise it stays null or does not exist, so the test bodies sit behind the same #ifdef. SetUp
// creates the bridge but does not install it: a test does that itself before it adds the provider.
class JniEndToEndTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
#ifdef KICKBACK_TEST_JVM
    if (TestJvm()) bridge = JniJavaBridge::Create(TestJvm());
#endif
  }
  void TearDown() override {
    SdkTest::TearDown();  // releases the Java objects while the bridge is alive
#ifdef KICKBACK_TEST_JVM
    bridge.reset();
#endif
  }
  // Waits until the library's thread has handed over its last event; returns the error the
  // callback raised in Java, or "".
  std::string AwaitLibrary() {
    // Goes through the installed bridge and the Java object made at startup, so both must exist
    // before this is called. An empty string means the callback raised nothing.
    return JavaBridge::Current().CallMethod(VelmoraSdkAndroidImpl::vmgSdkImpl, "awaitSent").AsString();
  }
  std::string RecordedCalls() {
    return JavaBridge::Current().CallMethod(VelmoraSdkAndroidImpl::vmgSdkImpl, "recordedCalls").AsString();
  }

#ifdef KICKBACK_TEST_JVM
  std::unique_ptr<JniJavaBridge> bridge;
#endif
};

TEST_F(JniEndToEndTest, ACheckIsAnsweredFromTheLibrarysThreadAndDeliveredOnTheMainThread) {
  REQUIRE_TEST_JVM();
#ifdef KICKBACK_TEST_JVM
  ASSERT_NE(bridge, nullptr);
  // Install gets a plain pointer and the fixture keeps ownership. This and the platform choice
  // come before AddProvider, because adding the provider already creates the Java object.
  JavaBridge::Install(bridge.get());
  SdkProvider::platform = SdkProvider::Platform::Android;
  LogCapture log;
  AddProvider();
  Event::RegisterEventReceiver(&receiver);
  ASSERT_NE(VelmoraSdkAndroidImpl::vmgSdkImpl, nullptr);
  EXPECT_EQ(VelmoraSdkAndroidImpl::vmgSdkImpl->className(), "com.velmora.game.api.VmGameSdk");
  EXPECT_TRUE(log.Contains("crashReporterConfig.guid guid-42"));
  EXPECT_TRUE(log.Contains("nativeSdkVersion 9.1.0-test"));
  EXPECT_TRUE(log.Contains("crash reporter started"));
  EXPECT_FALSE(log.Contains("0123456789abcdef0123456789abcdef")) << "the project key is never logged";

  const std::string token = "tok-e2e-51c2a9";
  JavaBridge::Current().CallMethod(VelmoraSdkAndroidImpl::vmgSdkImpl, "signIn", {JavaValue("P-77"), JavaValue(token)});
  VelmoraSdk::CheckUserAuth();
  // Without this wait the empty receiver below would prove little: the library's thread might
  // simply not have answered yet.
  ASSERT_EQ(AwaitLibrary(), "");
  EXPECT_TRUE(receiver.events.empty()) << "queued, not delivered, on the library's thread";
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 1u);
  scene.Frame();
  ASSERT_EQ(receiver.events, std::vector<std::string>{"state cur=P-77 prev=none"});
  EXPECT_EQ(receiver.threads[0], std::this_thread::get_id());
  // The ASSERT on the events stops the test before this point unless a state for P-77 arrived, so
  // the profile can be dereferenced.
  const VelmoraSdk::VelmoraProfile& profile = *receiver.states[0].currentProfile;
  EXPECT_EQ(profile.velmoraAccessToken, token);
  EXPECT_EQ(profile.loggingId, "log-P-77");
  EXPECT_EQ(profile.locale, (VelmoraSdk::Locale{"en", "US", std::nullopt}));

  // Three requests share one wait and one frame, so the expected list also checks that events keep
  // the order of the calls. The last state has prev=P-77 because that profile was delivered in the
  // earlier frame.
  VelmoraSdk::ShowVelmoraMenu(VelmoraSdk::TOP_RIGHT);
  VelmoraSdk::HideVelmoraMenu();
  VelmoraSdk::CheckUserAuth();
  ASSERT_EQ(AwaitLibrary(), "");
  scene.Frame();
  EXPECT_EQ(receiver.events,
            (std::vector<std::string>{"state cur=P-77 prev=none", "visible", "hidden", "state cur=P-77 prev=P-77"}));
  VelmoraSdk::SetLocale({"sr", std::nullopt, "Latn"});

  std::string calls = RecordedCalls();
  // Each entry is searched for on its own, so neither order nor repeats are checked. TOP_RIGHT
  // reaches Java as 2, and the locale's absent second part as null.
  for (const char* call :
       {"<init>", "init org.kickback.engine.KickbackActivity$ApplicationContext", "registerVelmoraCallback true",
        "getCrashReporterConfig", "checkUserAuth org.kickback.engine.KickbackActivity", "showVelmoraMenu 2",
        "hideVelmoraMenu", "setLocale sr null Latn"})
    EXPECT_NE(calls.find(call), std::string::npos) << call << " missing from:\n" << calls;
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(token), std::string::npos) << line;
#endif
}

TEST_F(JniEndToEndTest, AMalformedEventRaisesInJavaAndQueuesNothing) {
  REQUIRE_TEST_JVM();
#ifdef KICKBACK_TEST_JVM
  ASSERT_NE(bridge, nullptr);
  JavaBridge::Install(bridge.get());
  SdkProvider::platform = SdkProvider::Platform::Android;
  AddProvider();
  Event::RegisterEventReceiver(&receiver);
  LogCapture log;
  // The text stops after the key's colon, so it cannot be parsed. The error travels back through
  // the callback into Java, where awaitSent picks it up.
  JavaBridge::Current().CallMethod(VelmoraSdkAndroidImpl::vmgSdkImpl, "sendRaw", {JavaValue("{\"eventId\":")});
  std::string raised = AwaitLibrary();
  EXPECT_NE(raised.find("not JSON"), std::string::npos) << raised;
  EXPECT_TRUE(log.Contains("VelmoraEventSenderImpl rejected an event"));
  EXPECT_EQ(VelmoraEventSenderImpl::eventQueue().Count(), 0u);
  // A frame is run even though the queue is empty, to show that nothing reached the receiver by
  // another way.
  scene.Frame();
  EXPECT_TRUE(receiver.events.empty());
#endif
}

}  // namespace
