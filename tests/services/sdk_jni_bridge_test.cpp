// The JNI bridge against a real JVM (the probe class of tests/platform_sdk/java/).
#include <gtest/gtest.h>

#include <thread>

#include "platform/core/log.h"
#include "platform/services/sdk/jni_java_bridge.h"
#include "platform/services/sdk/recording_java_bridge.h"
#include "tests/platform_sdk/test_jvm.h"

namespace {

constexpr const char* kProbe = "org.kickback.test.BridgeProbe";

#ifdef KICKBACK_TEST_JVM
// Each test gets its own bridge on the shared JVM and a probe object built with the name "probe".
// The null checks are ASSERTs in SetUp, so a failure there keeps the test body from running.
class JniBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(TestJvm(), nullptr);
    bridge = JniJavaBridge::Create(TestJvm());
    ASSERT_NE(bridge, nullptr);
    probe = bridge->NewObject(kProbe, {JavaValue("probe")});
    ASSERT_NE(probe, nullptr);
  }
  // Members are destroyed in reverse order, so the probe reference is released before the bridge
  // that made it.
  std::unique_ptr<JniJavaBridge> bridge;
  JavaRef probe;
};
#else
// Lets the test bodies compile without a JVM. Both members are null here, so the bodies rely on
// SetUp ending the test first.
class JniBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override { REQUIRE_TEST_JVM(); }
  JavaBridge* bridge = nullptr;
  JavaRef probe;
};
#endif

TEST_F(JniBridgeTest, MethodsAreChosenByTheBoxedArguments) {
  EXPECT_EQ(probe->className(), kProbe);
  struct Case {
    JavaValue arg;
    const char* expected;
  };
  // The value 5 appears as an int and as a long and must reach different overloads, so the choice
  // follows the type that the JavaValue carries and not its value.
  const Case cases[] = {
      {JavaValue(int32_t{5}), "int 5"},  {JavaValue(int64_t{5}), "long 5"}, {JavaValue(1.5), "double 1.5"},
      {JavaValue(true), "boolean true"}, {JavaValue("x"), "String x"},      {JavaValue(probe), "Object BridgeProbe"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bridge->CallMethod(probe, "describe", {c.arg}).AsString(), c.expected) << c.arg.ToString();
  // Ints widen to long and double; results come back unboxed.
  JavaValue sum = bridge->CallMethod(probe, "widen", {JavaValue(int32_t{5}), JavaValue(int32_t{2})});
  // Both arguments were ints, yet the result of 5 + 2 is a Long, because the kind follows what the
  // Java method returns.
  EXPECT_EQ(sum.kind(), JavaValue::Kind::Long);
  EXPECT_EQ(sum.AsLong(), 7);
  EXPECT_EQ(bridge->CallMethod(probe, "name").AsString(), "probe");
  EXPECT_TRUE(bridge->CallMethod(probe, "nothing").isNull());
  // An object handed back is the same Java object.
  JavaRef self = bridge->CallMethod(probe, "self").AsObject();
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(bridge->CallMethod(self, "name").AsString(), "probe");
}

TEST_F(JniBridgeTest, StringsCrossAsRealUtf16) {
  // Mixes characters that take two, three and four bytes in UTF-8. JNI's own string functions use
  // a modified UTF-8 that has no four-byte form, so passing standard UTF-8 straight to them would
  // garble the emoji.
  const std::string text = "h\u00e9llo \U0001F30D \u0e44\u0e17\u0e22";
  EXPECT_EQ(bridge->CallMethod(probe, "echo", {JavaValue(text)}).AsString(), text);
  // Java counts UTF-16 units: U+1F30D becomes the pair D83C DF0D, so the length is 2, although it
  // is one character and four UTF-8 bytes.
  EXPECT_EQ(bridge->CallMethod(probe, "length", {JavaValue("\U0001F30D")}).AsInt(), 2) << "one surrogate pair";
  EXPECT_EQ(bridge->GetStaticField(kProbe, "GREETING").AsString(), "h\u00e9llo \U0001F30D");
  EXPECT_EQ(bridge->GetStaticField(kProbe, "count").AsInt(), 7);
}

// Each failure gives a null result and a log line that names the cause, and no C++ exception
// leaves the bridge. This covers lookups that fail, Java code that throws, and null objects.
TEST_F(JniBridgeTest, FailuresAreLoggedAndGiveNull) {
  struct Case {
    std::function<bool()> failed;
    const char* logged;
  };
  const Case cases[] = {
      {[&] { return bridge->NewObject("org.kickback.test.Missing") == nullptr; },
       "finding class org.kickback.test.Missing"},
      {[&] { return bridge->NewObject(kProbe, {JavaValue(true)}) == nullptr; }, "has no public constructor"},
      {[&] {
         // Two arguments fit no describe overload, so the call fails at the lookup, before Java
         // code runs.
         return bridge->CallMethod(probe, "describe", {JavaValue(), JavaValue()}).isNull();
       },
       "has no public method describe"},
      {[&] { return bridge->CallMethod(probe, "fail").isNull(); }, "java.lang.IllegalStateException: probe failure"},
      {[&] { return bridge->CallMethod(nullptr, "name").isNull(); }, "called on a null object"},
      {[&] { return bridge->GetStaticField(kProbe, "noSuchField").isNull(); }, "NoSuchFieldException"},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a line logged by an earlier failure cannot satisfy a later
    // check.
    LogCapture log;
    EXPECT_TRUE(c.failed()) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
  }
  RecordingJavaBridge other;
  LogCapture log;
  // An object made by another bridge has no object of this JVM behind it, so it must be recognised
  // and refused before it is used as one.
  EXPECT_TRUE(bridge->CallMethod(other.MakeObject(kProbe), "name").isNull());
  EXPECT_TRUE(log.Contains("another bridge"));
  // After all that the bridge still works.
  EXPECT_EQ(bridge->CallMethod(probe, "name").AsString(), "probe");
}

TEST_F(JniBridgeTest, AProxyReceivesCallsFromJavaThreadsAndItsErrorsRaiseInJava) {
  std::thread::id caller;
  std::vector<JavaValue> received;
  JavaRef proxy = bridge->CreateProxy("org.kickback.test.BridgeProbe$Callback",
                                      [&](const std::string& method, const std::vector<JavaValue>& args) {
                                        // Written on the Java thread and read here only after
                                        // CallMethod returns. The call's result is built from the
                                        // callback's return value, so the callback is over by
                                        // then.
                                        caller = std::this_thread::get_id();
                                        received = args;
                                        if (args.at(0).AsString() == "boom") throw std::runtime_error("native said no");
                                        return JavaValue(method + " " + args.at(0).AsString());
                                      });
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(bridge->CallMethod(probe, "callFromThread", {JavaValue(proxy), JavaValue("abc")}).AsString(), "onCall abc");
  EXPECT_NE(caller, std::this_thread::get_id());
  // Checked before the "boom" call, which overwrites received. The number arrives as a native int
  // and not as an object.
  EXPECT_EQ(received, (std::vector<JavaValue>{JavaValue("abc"), JavaValue(int32_t{3})}));
  // The C++ exception must not unwind through Java frames. It becomes a Java exception with the
  // same message, which the probe catches and reports.
  EXPECT_EQ(bridge->CallMethod(probe, "callFromThread", {JavaValue(proxy), JavaValue("boom")}).AsString(),
            "raised: native said no");
  // Object's own methods are answered on the Java side.
  EXPECT_NE(bridge->CallMethod(proxy, "toString").AsString().find("NativeProxy@"), std::string::npos);
}

// A JNI environment belongs to one thread, so the bridge must attach this new thread to the JVM
// before its first call and cannot reuse the creator's environment.
TEST_F(JniBridgeTest, CallsFromAThreadThatJavaNeverSawAttachIt) {
  std::string name;
  std::thread worker([&] { name = bridge->CallMethod(probe, "echo", {JavaValue("from a native thread")}).AsString(); });
  worker.join();
  EXPECT_EQ(name, "from a native thread");
}

}  // namespace
