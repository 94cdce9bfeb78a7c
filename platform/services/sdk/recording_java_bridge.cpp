/*
 * Logs the JavaBridge operations in calls_ and answers them from tables the test fills beforehand,
 * keyed by class and member name. Objects are plain holders of a class name; a proxy also holds
 * the handler that InvokeProxy runs. One mutex guards the log and the tables, but scripted answers
 * and proxy handlers run outside it, so they can call back into the bridge.
 */
#include "platform/services/sdk/recording_java_bridge.h"

#include <stdexcept>

#include "platform/core/log.h"

class RecordingJavaBridge::Object : public JavaObject {
 public:
  explicit Object(std::string className, JavaProxyHandler handler = {})
      : className_(std::move(className)), handler_(std::move(handler)) {}
  const std::string& className() const override { return className_; }
  const JavaProxyHandler& handler() const { return handler_; }  // set for proxies only

 private:
  std::string className_;
  JavaProxyHandler handler_;
};

void RecordingJavaBridge::SetAnswer(std::string className, std::string method, Answer answer) {
  std::lock_guard lock(mutex_);
  answers_[{std::move(className), std::move(method)}] = std::move(answer);
}

void RecordingJavaBridge::SetAnswer(std::string className, std::string method, JavaValue value) {
  // Wraps the fixed value in an answer that ignores its arguments; the overload it calls takes the
  // lock, so none is held here.
  SetAnswer(std::move(className), std::move(method), [value](const std::vector<JavaValue>&) { return value; });
}

void RecordingJavaBridge::SetStaticField(std::string className, std::string field, JavaValue value) {
  std::lock_guard lock(mutex_);
  fields_[{std::move(className), std::move(field)}] = std::move(value);
}

void RecordingJavaBridge::FailClass(std::string className) {
  std::lock_guard lock(mutex_);
  failing_.insert(std::move(className));
}

JavaRef RecordingJavaBridge::MakeObject(std::string className) {
  return std::make_shared<Object>(std::move(className));
}

std::vector<RecordingJavaBridge::Call> RecordingJavaBridge::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<RecordingJavaBridge::Call> RecordingJavaBridge::CallsTo(std::string_view method) const {
  std::lock_guard lock(mutex_);
  std::vector<Call> out;
  for (const Call& c : calls_)
    if (c.kind == Call::Kind::CallMethod && c.member == method) out.push_back(c);
  return out;
}

void RecordingJavaBridge::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

JavaValue RecordingJavaBridge::InvokeProxy(const JavaRef& proxy, const std::string& method,
                                           const std::vector<JavaValue>& args) {
  // The cast gives null for a null reference or another kind of JavaObject; an object from
  // NewObject or MakeObject passes it but has an empty handler.
  auto* object = dynamic_cast<Object*>(proxy.get());
  if (!object || !object->handler()) throw std::invalid_argument("RecordingJavaBridge: not a proxy");
  return object->handler()(method, args);
}

JavaRef RecordingJavaBridge::LastProxy(std::string_view interfaceName) const {
  std::lock_guard lock(mutex_);
  // Searches from the newest back, skipping proxies already released: if the second of two is
  // gone, the first is returned while it lives.
  for (auto it = proxies_.rbegin(); it != proxies_.rend(); ++it)
    if (it->first == interfaceName)
      if (JavaRef live = it->second.lock()) return live;
  return nullptr;
}

JavaRef RecordingJavaBridge::NewObject(std::string_view className, const std::vector<JavaValue>& args) {
  std::lock_guard lock(mutex_);
  // Recorded before the failure check, so a refused creation still shows up in calls().
  calls_.push_back({Call::Kind::NewObject, std::string(className), {}, args, nullptr});
  if (failing_.count(std::string(className))) {
    Log::Error(Str("JavaBridge: no class ", className));
    return nullptr;
  }
  return std::make_shared<Object>(std::string(className));
}

JavaValue RecordingJavaBridge::CallMethod(const JavaRef& target, std::string_view method,
                                          const std::vector<JavaValue>& args) {
  // Copied under the lock and run after it; run inside, an answer that called the bridge would
  // lock the non-recursive mutex twice.
  Answer answer;
  {
    std::lock_guard lock(mutex_);
    std::string className = target ? target->className() : std::string();
    // A call on null is recorded too, with an empty class name. The stored target keeps its object
    // alive until ClearCalls.
    calls_.push_back({Call::Kind::CallMethod, className, std::string(method), args, target});
    if (!target) {
      Log::Error(Str("JavaBridge: ", method, " called on a null object"));
      return {};
    }
    auto it = answers_.find({className, std::string(method)});
    if (it == answers_.end()) return {};
    answer = it->second;
  }
  return answer(args);
}

JavaValue RecordingJavaBridge::GetStaticField(std::string_view className, std::string_view field) {
  std::lock_guard lock(mutex_);
  calls_.push_back({Call::Kind::GetStaticField, std::string(className), std::string(field), {}, nullptr});
  auto it = fields_.find({std::string(className), std::string(field)});
  return it == fields_.end() ? JavaValue() : it->second;
}

JavaRef RecordingJavaBridge::CreateProxy(std::string_view interfaceName, JavaProxyHandler handler) {
  auto proxy = std::make_shared<Object>(std::string(interfaceName), std::move(handler));
  std::lock_guard lock(mutex_);
  calls_.push_back({Call::Kind::CreateProxy, std::string(interfaceName), {}, {}, nullptr});
  // Stored as a weak pointer, so this list does not keep the proxy alive; LastProxy finds it only
  // while a reference is held elsewhere.
  proxies_.emplace_back(std::string(interfaceName), proxy);
  return proxy;
}
