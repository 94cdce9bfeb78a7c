// JniJavaBridge's internals: the JVM, the classes and methods it uses (looked up once), thread
// attachment, boxing and unboxing, Java exceptions. Included only by the bridge's sources.
#pragma once

#if KICKBACK_HAS_JNI

#include <jni.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/sdk/jni_java_bridge.h"

// A Java object held by a global reference. Keeps the bridge's internals alive so that it can
// release the reference (from any thread) even after the bridge is gone.
class JniObject : public JavaObject {
 public:
  JniObject(std::shared_ptr<JniJavaBridge::Impl> impl, jobject global, std::string className, jlong proxyId = 0);
  ~JniObject() override;
  const std::string& className() const override { return className_; }
  jobject ref() const { return ref_; }

 private:
  std::shared_ptr<JniJavaBridge::Impl> impl_;
  jobject ref_;
  std::string className_;
  jlong proxyId_;
};

// Pops every local reference made since its construction (the bridge's calls run on threads
// that may never return to Java, where local references would pile up).
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, jint capacity) : env_(env), pushed_(env->PushLocalFrame(capacity) == 0) {}
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

struct JniJavaBridge::Impl : std::enable_shared_from_this<JniJavaBridge::Impl> {
  JavaVM* vm = nullptr;
  jobject classLoader = nullptr;  // global; loads the app's classes
  std::vector<jobject> owned;     // every global reference below, released with the bridge
  // Global class references.
  jclass classClass = nullptr, stringClass = nullptr, booleanClass = nullptr, integerClass = nullptr,
         longClass = nullptr, doubleClass = nullptr, floatClass = nullptr, shortClass = nullptr, byteClass = nullptr,
         characterClass = nullptr, numberClass = nullptr, methodClass = nullptr, constructorClass = nullptr,
         fieldClass = nullptr, proxyClass = nullptr, handlerClass = nullptr, runtimeExceptionClass = nullptr,
         invocationTargetClass = nullptr, objectClass = nullptr;
  // The primitive types (int.class, ...), global.
  jclass booleanType = nullptr, intType = nullptr, longType = nullptr, doubleType = nullptr, floatType = nullptr;
  jmethodID forName{}, getName{}, getClassLoader{}, getMethods{}, getConstructors{}, getField{}, isPrimitive{},
      isInstance{}, getClass{}, toString{}, methodGetName{}, methodParams{}, methodInvoke{}, setAccessible{},
      ctorParams{}, ctorNewInstance{}, fieldGet{}, newProxy{}, handlerInit{}, targetException{}, booleanValueOf{},
      booleanValue{}, integerValueOf{}, longValueOf{}, doubleValueOf{}, intValue{}, longValue{}, doubleValue{},
      charValue{};

  ~Impl();
  // Looks everything up on the calling thread; false (logged) when something is missing.
  bool Init(JNIEnv* env);

  // The calling thread's JNIEnv, attaching the thread if needed; nullptr (logged) on failure.
  JNIEnv* Env() const;
  // Logs and clears a pending Java exception; true when there was one.
  bool Failed(JNIEnv* env, std::string_view what) const;
  // A class by dotted name through the app's class loader (local reference), or nullptr (logged).
  jclass FindClass(JNIEnv* env, std::string_view dottedName) const;
  std::string ClassNameOf(JNIEnv* env, jobject object) const;

  // Boxed values to Java objects (new local references; Bool -> Boolean, Int -> Integer, ...).
  // An object value that is not this bridge's reference boxes to null, with an error line.
  jobject Box(JNIEnv* env, const JavaValue& value) const;
  // Java objects to boxed values: String, the number boxes and Boolean unbox; others are kept as
  // object references.
  JavaValue Unbox(JNIEnv* env, jobject object);
  jstring NewString(JNIEnv* env, std::string_view utf8) const;
  std::string ReadString(JNIEnv* env, jstring s) const;
  jobjectArray BoxAll(JNIEnv* env, const std::vector<JavaValue>& values) const;
  std::vector<JavaValue> UnboxAll(JNIEnv* env, jobjectArray array);
};

// UTF-8 <-> UTF-16 (Java strings); invalid input becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

#endif  // KICKBACK_HAS_JNI
