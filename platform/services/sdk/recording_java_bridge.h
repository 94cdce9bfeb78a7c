// A Java bridge for unit tests: records every call, answers from a script, and lets a test call
// a proxy as if Java did, from any thread. No Java runs.
#pragma once

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/sdk/java_bridge.h"

class RecordingJavaBridge : public JavaBridge {
 public:
  struct Call {
    enum class Kind { NewObject, CallMethod, GetStaticField, CreateProxy };
    Kind kind;
    std::string className;  // the created class, the target's class, the field's or proxy's class
    std::string member;     // method or field name; empty for NewObject and CreateProxy
    std::vector<JavaValue> args;
    JavaRef target;  // CallMethod only
  };
  using Answer = std::function<JavaValue(const std::vector<JavaValue>& args)>;

  // What `method` answers on every object of `className` (default: the null value). The answer
  // runs outside the bridge's lock, so it may call the bridge.
  void SetAnswer(std::string className, std::string method, Answer answer);
  void SetAnswer(std::string className, std::string method, JavaValue value);
  void SetStaticField(std::string className, std::string field, JavaValue value);
  // NewObject of this class fails (logged, nullptr), as for a class missing from the app.
  void FailClass(std::string className);
  // An object that the script can hand out (e.g. a config object); not recorded as a call.
  JavaRef MakeObject(std::string className);

  std::vector<Call> calls() const;
  std::vector<Call> CallsTo(std::string_view method) const;  // CallMethod calls by name
  void ClearCalls();

  // Calls the proxy's handler as Java would; any thread. Throws std::invalid_argument when the
  // reference is not a live proxy of this bridge; the handler's own exceptions pass through.
  JavaValue InvokeProxy(const JavaRef& proxy, const std::string& method, const std::vector<JavaValue>& args);
  // The newest proxy made for this interface, or nullptr.
  JavaRef LastProxy(std::string_view interfaceName) const;

  JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args = {}) override;
  JavaValue CallMethod(const JavaRef& target, std::string_view method,
                       const std::vector<JavaValue>& args = {}) override;
  JavaValue GetStaticField(std::string_view className, std::string_view field) override;
  JavaRef CreateProxy(std::string_view interfaceName, JavaProxyHandler handler) override;

 private:
  class Object;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<std::pair<std::string, std::string>, Answer> answers_;
  std::map<std::pair<std::string, std::string>, JavaValue> fields_;
  std::set<std::string> failing_;
  std::vector<std::pair<std::string, std::weak_ptr<JavaObject>>> proxies_;
};
