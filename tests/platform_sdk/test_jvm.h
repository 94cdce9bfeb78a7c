// The JVM of a test program (one per process, created on first use with the test classes on its
// class path), for the tests that run the Java bridge for real.
#pragma once

#if KICKBACK_HAS_JNI && defined(KICKBACK_TEST_CLASSPATH)
#define KICKBACK_TEST_JVM 1
#include <jni.h>

#include <string>

inline JavaVM* TestJvm() {
  static JavaVM* vm = [] {
    static std::string classPath = std::string("-Djava.class.path=") + KICKBACK_TEST_CLASSPATH;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};  // leave SIGINT and friends to us
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
      return static_cast<JavaVM*>(nullptr);
    return created;
  }();
  return vm;
}
#endif

// The JVM is never destroyed and its threads synchronise in ways ThreadSanitizer does not see.
// Include this header from one source file per test program: the suppressions are definitions.
#if defined(KICKBACK_TEST_JVM) && defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() { return "race:libjvm.so\n"; }
#endif
#if defined(KICKBACK_TEST_JVM) && defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}
#endif

// Skips the test when the test program was built without the Java test classes.
#ifdef KICKBACK_TEST_JVM
#define REQUIRE_TEST_JVM() ASSERT_NE(TestJvm(), nullptr) << "JNI_CreateJavaVM failed"
#else
#define REQUIRE_TEST_JVM() \
  GTEST_SKIP()             \
      << "built without the Java test classes (include platform_sdk/java.cmake and tests/platform_sdk/java.cmake)"
#endif
