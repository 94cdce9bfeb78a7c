// Access tokens never reach a log line, on any path an event takes.
#include <gtest/gtest.h>

#include "platform/services/sdk/recording_java_bridge.h"
#include "platform_sdk/velmora_android_callback.h"
#include "platform_sdk/velmora_event_sender_impl.h"
#include "platform_sdk/velmora_json.h"
#include "platform_sdk/velmora_sdk_android_impl.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "tests/platform_sdk/sdk_fixture.h"

using namespace Velmora;

namespace {

// Sends profiles that carry an access token through the SDK, captures the log and searches it for
// the token. One test enters by the Java callback on a second thread and by the provider's message
// entry, one by the editor profile, and the last calls the redaction function on plain text. The
// log's secrets are static state, so the fixture empties them before and after its tests: a secret
// left by an earlier test could hide a leak in a later one.
class TokenTest : public SdkTest {
 protected:
  void SetUp() override {
    SdkTest::SetUp();
    Log::ClearSecrets();  // only what the SDK itself registers counts here
  }
  void TearDown() override {
    Log::ClearSecrets();
    SdkTest::TearDown();
  }
  // An empty log would pass the loop without testing anything, so it fails first.
  static void ExpectNoLineContains(const LogCapture& log, const std::string& secret) {
    ASSERT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
  }
};

TEST_F(TokenTest, SigningInOnTheDeviceNeverLogsTheToken) {
  const std::string token = "eyJhbGciOi.device-token.K7qz";
  RecordingJavaBridge bridge;
  JavaBridge::Install(&bridge);
  SdkProvider::platform = SdkProvider::Platform::Android;
  LogCapture log;
  AddProvider();
  Event::RegisterEventReceiver(&receiver);
  VelmoraSdk::VelmoraProfile signedIn{"P-9", "L-9", token, {"de", "DE", std::nullopt}};
  // The old token starts with the new one, so the one search at the end also finds a leak of the
  // previous profile.
  VelmoraSdk::VelmoraProfile before{"P-8", "L-8", token + "-old", {"de", "DE", std::nullopt}};
  std::string text =
      VelmoraJson::EventToJson({Event::ON_USER_STATE_CHANGE, VelmoraJson::StateToJson({signedIn, before})});

  // The thread uses text and bridge by reference and must be joined while they live. The join also
  // puts the event in before the frame that delivers it.
  std::thread library(
      [&] { bridge.InvokeProxy(VelmoraSdkAndroidImpl::gVelmoraCallback, "onVmEvent", {JavaValue(text)}); });
  library.join();
  scene.Frame();
  ASSERT_EQ(receiver.states.size(), 1u);
  EXPECT_EQ(receiver.states[0].currentProfile->velmoraAccessToken, token) << "the game still gets it";

  // The message entry, a malformed text and the game's own later lines.
  SdkProvider* provider = scene.Find("VelmoraSDK")->GetComponent<SdkProvider>();
  provider->OnVmEvent(text);
  // This text stops inside the token, with no closing quote or brace. It cannot be parsed as JSON,
  // so redaction has to work on the raw characters.
  provider->OnVmEvent(R"({"eventId":"onUserStateChange","eventMsg":"{\"currentProfile\":{\"velmoraAccessToken\":\")" +
                      token + "-cut");
  // No field name precedes the token here, so the value itself must be known to the log as a
  // secret.
  Log::Info("the receiver echoed " + receiver.states[0].currentProfile->velmoraAccessToken);
  scene.Frame();

  EXPECT_TRUE(log.Contains("VelmoraAndroidCallback onVmEvent"));
  EXPECT_TRUE(log.Contains("SdkBridge OnVmEvent msg="));
  EXPECT_TRUE(log.Contains("[redacted]"));
  ExpectNoLineContains(log, token);
}

TEST_F(TokenTest, TheEditorsProfileTokenIsNotLoggedEither) {
  const std::string token = "editor-secret-7f3a";
  LogCapture log;
  AddProvider();
  Event::RegisterEventReceiver(&receiver);
  VelmoraSdkDummyImpl::EditorCurrentProfile = VelmoraSdk::VelmoraProfile{"P-1", "L", token, {"en", "US", std::nullopt}};
  VelmoraSdk::CheckUserAuth();
  scene.Frame();
  Log::Info("profile token " + token);
  ASSERT_EQ(receiver.states.size(), 1u);
  ExpectNoLineContains(log, token);
}

TEST(RedactAccessTokensTest, FindsTokensAtAnyNesting) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // Only the value is replaced: spaces around the colon, escaped quotes and later fields stay.
  // Null and empty values hold no token and stay too, and a value without its closing quote is
  // replaced up to the end of the text.
  const Case cases[] = {
      {R"({"velmoraAccessToken":"abc123"})", R"({"velmoraAccessToken":"[redacted]"})"},
      {R"({"velmoraAccessToken" : "abc123", "x":1})", R"({"velmoraAccessToken" : "[redacted]", "x":1})"},
      {R"({"eventMsg":"{\"velmoraAccessToken\":\"abc123\",\"a\":\"b\"}"})",
       R"({"eventMsg":"{\"velmoraAccessToken\":\"[redacted]\",\"a\":\"b\"}"})"},
      {R"({"velmoraAccessToken":null,"velmoraAccessToken":""})",
       R"({"velmoraAccessToken":null,"velmoraAccessToken":""})"},
      {R"(velmoraAccessToken":"cut-off)", R"(velmoraAccessToken":"[redacted])"},
      // Escapes inside a token, at the top and one level down: the whole token goes.
      {R"({"velmoraAccessToken":"AbC\/dEf=Gh","x":1})", R"({"velmoraAccessToken":"[redacted]","x":1})"},
      {R"({"eventMsg":"{"velmoraAccessToken":"AbC\\/dEf\u003dGh","a":"b"}"})",
       R"({"eventMsg":"{"velmoraAccessToken":"[redacted]","a":"b"}"})"},
      {"no tokens here", "no tokens here"},
  };
  for (const Case& c : cases) EXPECT_EQ(VelmoraJson::RedactAccessTokens(c.text), c.expected) << c.text;
  // This test runs outside the fixture, so it clears the secrets itself.
  Log::ClearSecrets();
}

}  // namespace
