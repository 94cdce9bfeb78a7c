/*
 * Writes error and crash reports as JSON files, by two paths. Notify runs the callbacks and writes
 * a full report at once. For fatal signals the work is done beforehand: once started, each change
 * of breadcrumbs or metadata makes PrepareFatalReportLocked serialise a body into a static buffer,
 * and the handler only puts a short head before it. mutex_ guards the object's own state, while
 * the handler takes no lock and reads only static data. Notify drops reports until Start has
 * succeeded, and Stop takes the handlers out before it clears the state.
 */
#include "platform/services/sdk/crash_reporter.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/sdk/utc_time.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// ---- State read by the signal handler: fixed buffers, published through atomics. ----
constexpr size_t kBodyCapacity = 128 * 1024;
// Two buffers, so that a new body is copied into one while the other stays complete for a signal
// that comes in the meantime.
char fatalBodies[2][kBodyCapacity];
std::atomic<size_t> fatalBodyLength[2];
std::atomic<int> fatalBody{-1};  // the buffer to write, -1 = none prepared yet
char fatalPath[4096];
std::atomic<bool> fatalPathReady{false};
std::atomic<bool> fatalHandling{false};

// kSignals, kSignalNames and previousActions share one index, so an added signal needs an entry in
// the first two and a higher kSignalCount.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr const char* kSignalNames[] = {"SIGSEGV", "SIGABRT", "SIGFPE", "SIGILL", "SIGBUS"};
constexpr int kSignalCount = 5;
struct sigaction previousActions[kSignalCount];
alignas(16) char alternateStack[64 * 1024];  // so that a stack overflow can still be reported

void WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

void WriteText(int fd, const char* text) { WriteAll(fd, text, std::strlen(text)); }

// printf is not async-signal-safe, so the digits are made by hand, last one first: -42 is
// collected as 2, 4, - and then reversed. Subtracting from 0ULL gives the magnitude even of the
// lowest long long, whose plain negation would overflow.
void WriteNumber(int fd, long long value) {
  char digits[24];
  int n = 0;
  bool negative = value < 0;
  unsigned long long v =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    digits[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v > 0);
  if (negative) digits[n++] = '-';
  char out[24];
  for (int i = 0; i < n; ++i) out[i] = digits[n - 1 - i];
  WriteAll(fd, out, static_cast<size_t>(n));
}

// Async-signal-safe: open, write, close, clock_gettime and atomics only.
void OnFatalSignal(int sig, siginfo_t*, void*) {
  int index = 0;
  while (index < kSignalCount && kSignals[index] != sig) ++index;
  int body = fatalBody.load();
  // Only the first signal to get this far writes a report; a later one goes straight on to the
  // previous action.
  if (index < kSignalCount && body >= 0 && fatalPathReady.load() && !fatalHandling.exchange(true)) {
    int fd = ::open(fatalPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      WriteText(fd, "{\"severity\":\"fatal\",\"unhandled\":true,\"signal\":\"");
      WriteText(fd, kSignalNames[index]);
      WriteText(fd, "\",\"signalNumber\":");
      WriteNumber(fd, sig);
      WriteText(fd, ",\"timeSeconds\":");
      WriteNumber(fd, static_cast<long long>(now.tv_sec));
      WriteText(fd, ",");
      // The head ended with a comma and the body lacks its opening brace, so the two join into one
      // JSON object.
      WriteAll(fd, fatalBodies[body], fatalBodyLength[body].load());
      ::close(fd);
    }
  }
  if (index < kSignalCount) sigaction(sig, &previousActions[index], nullptr);
  raise(sig);  // delivered with the previous handler once this one returns
}

// A short, stable tag of the key (FNV-1a), enough to tell two projects' reports apart.
std::string KeyHash(std::string_view key) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return std::string(text, 8);
}

json BreadcrumbsJson(const std::vector<CrashReporter::Breadcrumb>& crumbs, size_t first = 0) {
  json out = json::array();
  for (size_t i = first; i < crumbs.size(); ++i)
    out.push_back({{"time", crumbs[i].time}, {"message", crumbs[i].message}});
  return out;
}

// Gives one line without indentation. Invalid UTF-8 in a text is replaced, because dump would
// otherwise throw and the report would be lost.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string CrashReporter::defaultReportFolder;

CrashReporter& CrashReporter::instance() {
  static CrashReporter* reporter = new CrashReporter();  // lives to the end, for late signals
  return *reporter;
}

bool CrashReporter::Start(std::string_view projectKey, int breadcrumbLimit, std::string reportFolder) {
  if (projectKey.empty()) {
    Log::Warning("CrashReporter: no project key; not started");
    return false;
  }
  Log::AddSecret(projectKey);
  if (reportFolder.empty()) reportFolder = defaultReportFolder.empty() ? std::string("crash") : defaultReportFolder;
  std::error_code ec;
  fs::create_directories(reportFolder, ec);
  if (ec) {
    Log::Error(Str("CrashReporter: cannot create the report folder ", reportFolder, ": ", ec.message()));
    return false;
  }
  bool install;
  {
    std::lock_guard lock(mutex_);
    started_ = true;
    limit_ = breadcrumbLimit < 0 ? 0 : breadcrumbLimit;
    folder_ = reportFolder;
    keyHash_ = KeyHash(projectKey);
    // Breadcrumbs left before Start are kept, up to the new limit: with 10 held and a limit of 4
    // the 6 oldest go.
    if (breadcrumbs_.size() > static_cast<size_t>(limit_))
      breadcrumbs_.erase(breadcrumbs_.begin(), breadcrumbs_.end() - limit_);
    std::string path = (fs::path(folder_) / Str("fatal-", ::getpid(), "-", UtcNowMillis(), ".json")).string();
    // Cleared while the path changes, so that a signal during the copy writes no report instead of
    // using half a path.
    fatalPathReady.store(false);
    if (path.size() < sizeof fatalPath) {
      std::memcpy(fatalPath, path.c_str(), path.size() + 1);
      fatalPathReady.store(true);
    } else {
      Log::Warning("CrashReporter: report folder path too long for fatal reports");
    }
    PrepareFatalReportLocked();
    install = catchFatalSignals && !handlersInstalled_;
  }
  if (install) InstallSignalHandlers();
  Log::Info(Str("CrashReporter: reports go to ", reportFolder));
  return true;
}

bool CrashReporter::started() const {
  std::lock_guard lock(mutex_);
  return started_;
}

void CrashReporter::Stop() {
  RemoveSignalHandlers();
  std::lock_guard lock(mutex_);
  started_ = false;
  limit_ = DEFAULT_BREADCRUMB_LIMIT;
  breadcrumbs_.clear();
  callbacks_.clear();
  fatalMetadata_.clear();
  fatalBody.store(-1);
  fatalPathReady.store(false);
}

std::string CrashReporter::Notify(std::string_view type, std::string_view message, std::string_view stack) {
  std::vector<BeforeReport> callbacks;
  {
    std::lock_guard lock(mutex_);
    if (!started_) {
      Log::Warning(Str("CrashReporter: not started; report of ", type, " dropped"));
      return {};
    }
    // A copy, so that the callbacks run without the lock and may call back into the reporter.
    callbacks = callbacks_;
  }
  Report report{"error", std::string(type), std::string(message), std::string(stack), {}};
  bool keep = true;
  for (auto& callback : callbacks) {
    try {
      keep = callback(report);
    } catch (const std::exception& e) {
      Log::Error(Str("CrashReporter: a before-report callback failed: ", e.what()));
    }
    // A callback that throws leaves keep true, so the report goes on; the first false drops it,
    // and the remaining callbacks are not asked.
    if (!keep) return {};
  }

  std::lock_guard lock(mutex_);
  // The metadata of the newest handled error also goes into a later fatal report, as the signal
  // handler runs no callbacks.
  fatalMetadata_ = report.metadata;
  PrepareFatalReportLocked();
  json doc = {{"severity", report.severity},
              {"unhandled", false},
              {"time", UtcNowText()},
              {"projectKeyHash", keyHash_},
              {"pid", ::getpid()},
              {"exception", {{"type", report.type}, {"message", report.message}, {"stack", report.stack}}},
              {"breadcrumbs", BreadcrumbsJson(breadcrumbs_)},
              {"metadata", report.metadata}};
  fs::path path = fs::path(folder_) / Str("report-", UtcNowMillis(), "-", ::getpid(), "-", ++reportCount_, ".json");
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << Dump(doc) << '\n';
    // Catches a failed open, write or flush alike, as the stream remembers an earlier failure.
    if (!out.flush()) {
      Log::Error(Str("CrashReporter: cannot write ", temp.string()));
      return {};
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);  // a reader never sees half a report
  if (ec) {
    Log::Error(Str("CrashReporter: cannot write ", path.string(), ": ", ec.message()));
    return {};
  }
  return path.string();
}

void CrashReporter::LeaveBreadcrumb(std::string_view message) {
  std::lock_guard lock(mutex_);
  if (limit_ == 0) return;
  // Makes room for one: at a limit of 3 with 3 held, the newest 2 stay and the new one is added.
  if (breadcrumbs_.size() >= static_cast<size_t>(limit_))
    breadcrumbs_.erase(breadcrumbs_.begin(), breadcrumbs_.end() - (limit_ - 1));
  breadcrumbs_.push_back({UtcNowText(), std::string(message)});
  if (started_) PrepareFatalReportLocked();
}

void CrashReporter::AddOnBeforeReport(BeforeReport callback) {
  if (!callback) return;
  // The callback runs once at registration to collect its metadata for fatal reports; whether it
  // would keep the report is ignored here.
  Report report{"fatal", {}, {}, {}, {}};
  {
    std::lock_guard lock(mutex_);
    callbacks_.push_back(callback);
    report.metadata = fatalMetadata_;
  }
  // Outside the lock: a callback may leave breadcrumbs.
  try {
    callback(report);
  } catch (const std::exception& e) {
    Log::Error(Str("CrashReporter: a before-report callback failed: ", e.what()));
  }
  std::lock_guard lock(mutex_);
  // Merged key by key, since another thread may have changed fatalMetadata_ while the lock was
  // free.
  for (auto& [section, entries] : report.metadata)
    for (auto& [key, value] : entries) fatalMetadata_[section][key] = value;
  if (started_) PrepareFatalReportLocked();
}

std::vector<CrashReporter::Breadcrumb> CrashReporter::breadcrumbs() const {
  std::lock_guard lock(mutex_);
  return breadcrumbs_;
}

std::string CrashReporter::reportFolder() const {
  std::lock_guard lock(mutex_);
  return folder_;
}

void CrashReporter::PrepareFatalReportLocked() {
  // The handler writes the head (severity, signal, time); this is the rest of the object,
  // without its opening brace. The oldest breadcrumbs give way when it does not fit.
  std::string body;
  // Leaves out 0, 1, 2, 4 and so on of the oldest, doubling to keep the number of attempts small:
  // five breadcrumbs give at most four tries.
  for (size_t first = 0; first <= breadcrumbs_.size(); first = first == 0 ? 1 : first * 2) {
    json doc = {{"projectKeyHash", keyHash_},
                {"pid", ::getpid()},
                {"breadcrumbs", BreadcrumbsJson(breadcrumbs_, first)},
                {"metadata", fatalMetadata_}};
    body = Dump(doc).substr(1) + "\n";
    if (body.size() <= kBodyCapacity) break;
    body.clear();
  }
  // Nothing fitted, so the body prepared before stays in use.
  if (body.empty()) return;
  int next = fatalBody.load() == 0 ? 1 : 0;
  std::memcpy(fatalBodies[next], body.data(), body.size());
  // Length first, index last: until the last store a signal finds the previous body with its own
  // length.
  fatalBodyLength[next].store(body.size());
  fatalBody.store(next);
}

void CrashReporter::InstallSignalHandlers() {
  stack_t alt{};
  alt.ss_sp = alternateStack;
  alt.ss_size = sizeof alternateStack;
  sigaltstack(&alt, nullptr);
  struct sigaction action {};
  action.sa_sigaction = &OnFatalSignal;
  // SA_NODEFER is left out, so a signal stays blocked while its handler runs and the raise at its
  // end takes effect only after it returns.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previousActions[i]);
  std::lock_guard lock(mutex_);
  handlersInstalled_ = true;
}

void CrashReporter::RemoveSignalHandlers() {
  {
    std::lock_guard lock(mutex_);
    if (!handlersInstalled_) return;
    handlersInstalled_ = false;
  }
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &previousActions[i], nullptr);
}

std::string CrashReporter::CurrentStack() {
  void* frames[64];
  int n = backtrace(frames, 64);
  char** symbols = backtrace_symbols(frames, n);
  if (!symbols) return {};
  std::string out;
  for (int i = 1; i < n; ++i) {  // frame 0 is this function
    std::string line = symbols[i];
    // "binary(_Z3foov+0x1c) [0x...]": demangle the name between '(' and '+'.
    size_t open = line.find('('), plus = line.find('+', open);
    if (open != std::string::npos && plus != std::string::npos && plus > open + 1) {
      // For "app(_Z3foov+0x1c)" open is 3 and plus is 11, so 7 characters are taken and become
      // "foo()". A name that is not mangled C++ gives a status other than 0 and stays as it was.
      std::string mangled = line.substr(open + 1, plus - open - 1);
      int status = 0;
      char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
      if (status == 0 && name) line.replace(open + 1, plus - open - 1, name);
      std::free(name);
    }
    out += line;
    out += '\n';
  }
  std::free(symbols);
  return out;
}
