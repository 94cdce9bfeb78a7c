// The crash-reporting client: handled exceptions and fatal signals become JSON reports in the
// report folder (the data folder's "crash" subfolder), each with the last breadcrumbs and the
// metadata sections that the before-report callbacks add. Process-wide; any thread.
//
// The project key identifies the game to the crash service. It is registered as a log secret
// and reports carry only a short hash of it ("projectKeyHash"), never the key itself.
//
// Fatal signals (SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS) are caught by a handler that only
// writes a report prepared in advance (no allocation, no locks) and then re-raises the signal
// with the previous handler in place. Because no code can run for the report when the signal
// arrives, the before-report callbacks also run when they are added, and again before each
// handled report; the fatal report carries the metadata of the latest run.
// A stack overflow is caught on the thread that called Start only (it has the alternate signal
// stack).
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CrashReporter {
 public:
  // section -> key -> value, e.g. "User" -> "guid" -> "iteo8".
  using Metadata = std::map<std::string, std::map<std::string, std::string>>;

  struct Breadcrumb {
    std::string time;  // UTC, ISO 8601 with milliseconds
    std::string message;
  };

  // What a before-report callback sees and may add to.
  struct Report {
    std::string severity;  // "error" for handled exceptions, "fatal" for the prepared signal report
    std::string type;      // exception type (empty for the prepared fatal report)
    std::string message;
    std::string stack;
    Metadata metadata;
  };
  // Returns false to suppress a handled report. May be called on any thread that reports.
  using BeforeReport = std::function<bool(Report& report)>;

  static constexpr int DEFAULT_BREADCRUMB_LIMIT = 100;

  static CrashReporter& instance();

  // Where Start puts reports when given no folder; the program sets it to <data>/crash.
  static std::string defaultReportFolder;
  // Whether Start installs the fatal-signal handlers (tests in a process with a JVM, which uses
  // SIGSEGV itself, switch it off). Read by Start.
  bool catchFatalSignals = true;

  // Starts reporting. An empty key refuses to start (logged), as does a folder that cannot be
  // created. A second Start changes the limit and the folder. Returns whether it is started.
  bool Start(std::string_view projectKey, int breadcrumbLimit = DEFAULT_BREADCRUMB_LIMIT,
             std::string reportFolder = {});
  bool started() const;
  // Stops, removes the signal handlers (putting back the previous ones) and forgets the
  // breadcrumbs and callbacks. For tests and shutdown.
  void Stop();

  // Writes a report of a handled exception; returns its path, or "" when not started, suppressed
  // or not writable (logged).
  std::string Notify(std::string_view type, std::string_view message, std::string_view stack);
  // Keeps the last `breadcrumbLimit` messages, for every later report. Before Start the default
  // limit applies.
  void LeaveBreadcrumb(std::string_view message);
  void AddOnBeforeReport(BeforeReport callback);

  std::vector<Breadcrumb> breadcrumbs() const;
  std::string reportFolder() const;

  // A description of the calling thread's stack (one frame a line), for handled reports.
  static std::string CurrentStack();

 private:
  CrashReporter() = default;
  void PrepareFatalReportLocked();
  void InstallSignalHandlers();
  void RemoveSignalHandlers();

  mutable std::mutex mutex_;
  bool started_ = false;
  int limit_ = DEFAULT_BREADCRUMB_LIMIT;
  std::string folder_;
  std::string keyHash_;
  std::vector<Breadcrumb> breadcrumbs_;
  std::vector<BeforeReport> callbacks_;
  Metadata fatalMetadata_;  // from the latest callback run
  bool handlersInstalled_ = false;
  int reportCount_ = 0;
};
