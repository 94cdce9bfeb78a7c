/*
 * Redacts each log line and passes it to the installed sink, or to stderr when there is none. One
 * mutex guards the sink and the list of secrets, and Write lets go of it before it calls the sink,
 * so that a sink can log or be replaced without a deadlock. LogCapture is such a sink: it stores
 * lines under a mutex of its own and puts the previous sink back at its end.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace {
// Built on first use, so that a static object in another file can already log.
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
std::vector<std::string>& Secrets() {
  static std::vector<std::string> secrets;
  return secrets;
}
LogLevel stderrLevel = LogLevel::Info;

void RedactInPlace(std::string& out) {
  for (const auto& secret : Secrets()) {
    for (size_t pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos)) {
      out.replace(pos, secret.size(), "[redacted]");
      // Steps over the 10 characters of "[redacted]"; otherwise a secret such as "redacted" would
      // be found in its own replacement for ever.
      pos += 10;
    }
  }
}

// The caller must hold the mutex.
std::string RedactLocked(std::string_view line) {
  std::string out(line);
  RedactInPlace(out);
  return out;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  // One line buffer per thread, reused, so that a log line during play allocates nothing once
  // the buffer has grown; a sink that logs itself gets a fresh one for its own line.
  thread_local std::string buffer;
  thread_local int depth = 0;
  std::string own;
  // A nested call can't use buffer, because the outer sink is still reading its line from there.
  std::string& text = depth == 0 ? buffer : own;
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } nested;
  Sink sink;
  {
    std::lock_guard lock(Mutex());
    text.assign(line);
    RedactInPlace(text);
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, text);
    return;
  }
  // The level filters stderr only; an installed sink gets lines of each level.
  if (level < stderrLevel) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%s\n", prefix, text.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(Mutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetStderrLevel(LogLevel level) { stderrLevel = level; }

void Log::AddSecret(std::string_view secret) {
  if (secret.size() < 4) return;  // a very short "secret" would shred ordinary text
  std::lock_guard lock(Mutex());
  for (const auto& s : Secrets())
    if (s == secret) return;
  Secrets().emplace_back(secret);
}

void Log::ClearSecrets() {
  std::lock_guard lock(Mutex());
  Secrets().clear();
}

std::string Log::Redact(std::string_view line) {
  std::lock_guard lock(Mutex());
  return RedactLocked(line);
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel, const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
  });
}

// Nested captures must end in reverse order, since each puts back the sink it found.
LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& l : lines_)
    if (l.find(fragment) != std::string::npos) ++n;
  return n;
}
