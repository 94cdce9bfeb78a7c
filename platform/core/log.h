// The developer log. Lines never reach the player. Tests capture them through a sink.
#pragma once

#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Replaces the sink (nullptr restores the default, which writes to stderr).
  // Returns the previous sink so that a test can put it back.
  static Sink SetSink(Sink sink);
  // Lowest level that reaches the default stderr sink (quiet runs use Warning).
  static void SetStderrLevel(LogLevel level);

  // Registers a secret (token, ticket, key) that must never appear in a log line:
  // every later line has each registered secret replaced by "[redacted]".
  static void AddSecret(std::string_view secret);
  static void ClearSecrets();
  static std::string Redact(std::string_view line);
};

// Concatenates any streamable values: Str("NextTargetColor ", n, " CurIndex ", i).
template <typename... Args>
std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

// Captures log lines for the lifetime of the object (tests). Lines may arrive from any thread;
// Contains and Count may run meanwhile, lines() once the other threads are quiet.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  int Count(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  Log::Sink previous_;
};
