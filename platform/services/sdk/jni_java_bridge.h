// The Java bridge over JNI. Calls attach the calling thread to the JVM when needed (and detach it
// when the thread ends); classes are found through the class loader that loaded the bridge's
// invocation handler, so that threads started in native code see the app's classes too.
// Methods, constructors and fields are found by reflection from their names and the boxed
// arguments. Proxies are java.lang.reflect.Proxy objects whose invocation handler is
// org.kickback.bridge.NativeInvocationHandler (platform/services/sdk/java/), which must be on the
// class path (the app's classes on Android; -Djava.class.path on the desktop).
#pragma once

#if KICKBACK_HAS_JNI

#include <memory>

#include "platform/services/sdk/java_bridge.h"

struct JavaVM_;  // JavaVM of <jni.h>, kept out of this header

class JniJavaBridge : public JavaBridge {
 public:
  static constexpr const char* HANDLER_CLASS = "org/kickback/bridge/NativeInvocationHandler";

  // Call on a thread whose class loader sees the handler class: on Android a thread that Java
  // started (the activity's), on the desktop any thread. nullptr (with an error line) when the
  // handler class cannot be found or its native method cannot be registered.
  static std::unique_ptr<JniJavaBridge> Create(JavaVM_* vm);
  ~JniJavaBridge() override;

  JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args = {}) override;
  JavaValue CallMethod(const JavaRef& target, std::string_view method,
                       const std::vector<JavaValue>& args = {}) override;
  JavaValue GetStaticField(std::string_view className, std::string_view field) override;
  JavaRef CreateProxy(std::string_view interfaceName, JavaProxyHandler handler) override;

  struct Impl;  // shared with the references it hands out, which may outlive the bridge

 private:
  explicit JniJavaBridge(std::shared_ptr<Impl> impl);
  std::shared_ptr<Impl> impl_;
};

#endif  // KICKBACK_HAS_JNI
