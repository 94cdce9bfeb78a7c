/*
 * Reads boxed values leniently and directs Java calls to whichever bridge is installed. A value is
 * a variant, and each reader checks which alternative it holds before taking it. Callers reach
 * Java through one process-wide atomic pointer, which starts at a fallback bridge that logs a
 * single warning and answers null.
 */
#include "platform/services/sdk/java_bridge.h"

#include <cmath>

#include "platform/core/log.h"

JavaValue::JavaValue(JavaRef v) {
  // An empty reference leaves the variant in its null state, so a value of kind Object holds a
  // real object and ToString can dereference it unchecked.
  if (v) value_ = std::move(v);
}

bool JavaValue::AsBool() const {
  const bool* b = std::get_if<bool>(&value_);
  return b && *b;
}

int32_t JavaValue::AsInt() const { return static_cast<int32_t>(AsLong()); }

int64_t JavaValue::AsLong() const {
  // The kind is the variant's index, so the enumerators must keep the order of the alternatives,
  // or std::get would throw here.
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(value_);
    case Kind::Long:
      return std::get<int64_t>(value_);
    case Kind::Double: {
      double d = std::get<double>(value_);
      // The fraction is cut off, so -2.7 reads as -2. NaN and the infinities have no integer value
      // and read as 0.
      return std::isfinite(d) ? static_cast<int64_t>(d) : 0;
    }
    default:
      return 0;
  }
}

double JavaValue::AsDouble() const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int32_t>(value_);
    case Kind::Long:
      return static_cast<double>(std::get<int64_t>(value_));
    case Kind::Double:
      return std::get<double>(value_);
    default:
      return 0;
  }
}

std::string JavaValue::AsString() const { return AsNullableString().value_or(std::string()); }

std::optional<std::string> JavaValue::AsNullableString() const {
  if (const std::string* s = std::get_if<std::string>(&value_)) return *s;
  return std::nullopt;
}

JavaRef JavaValue::AsObject() const {
  if (const JavaRef* r = std::get_if<JavaRef>(&value_)) return *r;
  return nullptr;
}

std::string JavaValue::ToString() const {
  switch (kind()) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return AsBool() ? "true" : "false";
    case Kind::Int:
      return std::to_string(std::get<int32_t>(value_));
    case Kind::Long:
      return std::to_string(std::get<int64_t>(value_)) + "L";
    case Kind::Double:
      return Str(std::get<double>(value_));
    case Kind::String:
      return "\"" + std::get<std::string>(value_) + "\"";
    case Kind::Object:
      return "<" + std::get<JavaRef>(value_)->className() + ">";
  }
  return "?";
}

namespace {
NullJavaBridge nullBridge;
std::atomic<JavaBridge*> current{&nullBridge};
}  // namespace

JavaBridge& JavaBridge::Current() { return *current.load(); }
// The bridge is not owned, so it must stay alive while installed.
void JavaBridge::Install(JavaBridge* bridge) { current.store(bridge ? bridge : &nullBridge); }

void NullJavaBridge::WarnOnce() {
  // The exchange returns the old flag, so of several threads racing here one logs.
  if (!warned_.exchange(true)) Log::Warning("JavaBridge: no Java on this platform; Java calls do nothing");
}

JavaRef NullJavaBridge::NewObject(std::string_view, const std::vector<JavaValue>&) {
  WarnOnce();
  return nullptr;
}

JavaValue NullJavaBridge::CallMethod(const JavaRef&, std::string_view, const std::vector<JavaValue>&) {
  WarnOnce();
  return {};
}

JavaValue NullJavaBridge::GetStaticField(std::string_view, std::string_view) {
  WarnOnce();
  return {};
}

JavaRef NullJavaBridge::CreateProxy(std::string_view, JavaProxyHandler) {
  WarnOnce();
  return nullptr;
}
