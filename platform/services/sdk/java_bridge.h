// The bridge to Android Java objects: create an object by class name, call a method by name with
// boxed arguments, read a static field, and implement a Java interface by a proxy whose calls
// arrive here by method name. Android only in the shipped game; desktop tests use the recording
// fake or the JNI bridge against a real JVM.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A reference to a Java object held by a bridge. Dropping the last JavaRef releases it.
class JavaObject {
 public:
  virtual ~JavaObject() = default;
  // The Java class name, dotted ("java.lang.String").
  virtual const std::string& className() const = 0;
};
using JavaRef = std::shared_ptr<JavaObject>;

// A boxed value crossing the bridge: null, bool, int32, int64, double, string or object.
class JavaValue {
 public:
  enum class Kind { Null, Bool, Int, Long, Double, String, Object };

  JavaValue() = default;
  JavaValue(std::nullptr_t) {}
  JavaValue(bool v) : value_(v) {}
  JavaValue(int32_t v) : value_(v) {}
  JavaValue(int64_t v) : value_(v) {}
  JavaValue(double v) : value_(v) {}
  JavaValue(std::string v) : value_(std::move(v)) {}
  JavaValue(const char* v) : value_(std::string(v)) {}
  JavaValue(JavaRef v);  // a null reference becomes the null value
  // A string that may be null (nullopt passes as Java null).
  static JavaValue Nullable(const std::optional<std::string>& v) { return v ? JavaValue(*v) : JavaValue(); }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNull() const { return kind() == Kind::Null; }

  // Lenient readers: a value of another kind reads as false, 0, "" or nullptr (numbers convert
  // among themselves), so an unexpected answer from Java never throws.
  bool AsBool() const;
  int32_t AsInt() const;
  int64_t AsLong() const;
  double AsDouble() const;
  std::string AsString() const;
  std::optional<std::string> AsNullableString() const;  // nullopt unless the value is a string
  JavaRef AsObject() const;

  // For logs and test messages: null, true, 7, 7L, 1.5, "text", <java.lang.Object>.
  std::string ToString() const;
  friend bool operator==(const JavaValue& a, const JavaValue& b) { return a.value_ == b.value_; }

 private:
  std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, JavaRef> value_;
};

// Receives the calls made on a proxy: method name and boxed arguments; returns the boxed result
// (ignored for void methods). Runs on whatever thread Java called from. An exception thrown here
// is raised in Java on that thread as a RuntimeException.
using JavaProxyHandler = std::function<JavaValue(const std::string& method, const std::vector<JavaValue>& args)>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // Failures (no such class, no matching constructor or method, a Java exception) are logged as
  // errors and give nullptr or the null value; they never throw. Any thread.
  virtual JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args = {}) = 0;
  // Picks the public method with this name and a parameter list the arguments fit (ints widen to
  // long and double; null fits any object parameter). void methods return the null value.
  virtual JavaValue CallMethod(const JavaRef& target, std::string_view method,
                               const std::vector<JavaValue>& args = {}) = 0;
  virtual JavaValue GetStaticField(std::string_view className, std::string_view field) = 0;
  // A Java object implementing the interface; each call on it reaches the handler. The handler
  // lives as long as the returned reference.
  virtual JavaRef CreateProxy(std::string_view interfaceName, JavaProxyHandler handler) = 0;

  // The bridge in use: the null bridge (every call logs a warning, once, and gives null) until
  // the program installs the device's one. nullptr restores the null bridge.
  static JavaBridge& Current();
  static void Install(JavaBridge* bridge);
};

// The desktop's bridge: there is no Java here.
class NullJavaBridge : public JavaBridge {
 public:
  JavaRef NewObject(std::string_view className, const std::vector<JavaValue>& args = {}) override;
  JavaValue CallMethod(const JavaRef& target, std::string_view method,
                       const std::vector<JavaValue>& args = {}) override;
  JavaValue GetStaticField(std::string_view className, std::string_view field) override;
  JavaRef CreateProxy(std::string_view interfaceName, JavaProxyHandler handler) override;

 private:
  void WarnOnce();
  std::atomic<bool> warned_{false};
};
