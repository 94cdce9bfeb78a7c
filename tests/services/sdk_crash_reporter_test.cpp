// The crash reporter: handled reports with breadcrumbs and metadata, fatal signals, and the
// project key kept out of logs and reports.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/services/sdk/crash_reporter.h"
#include "tests/store/temp_folder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kKey = "c0ffee00c0ffee00c0ffee00c0ffee00";

// The error_code overload makes a missing folder give an empty list where the plain one would
// throw. rfind with position 0 matches only at the start of the name.
std::vector<fs::path> Files(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
  return out;
}

// Collects the breadcrumb texts in report order, so a test can compare them with a plain list. The
// report must have a "breadcrumbs" entry, because operator[] on a const json does not create a
// missing one.
std::vector<std::string> Messages(const nlohmann::json& report) {
  std::vector<std::string> out;
  for (const auto& crumb : report["breadcrumbs"]) out.push_back(crumb["message"]);
  return out;
}

// The reporter is one object for the whole process, so every test stops it before and after, or
// breadcrumbs, callbacks and the key could carry over. Fatal signal handling is switched off
// before a test calls Start and switched back on afterwards.
class CrashReporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reporter.Stop();
    reporter.catchFatalSignals = false;
  }
  void TearDown() override {
    reporter.Stop();
    reporter.catchFatalSignals = true;
  }
  CrashReporter& reporter = CrashReporter::instance();
  TempFolder folder;
};

TEST_F(CrashReporterTest, AHandledReportHasTheLastBreadcrumbsTheMetadataAndNoKey) {
  LogCapture log;
  ASSERT_TRUE(reporter.Start(kKey, 3, (folder / "crash").string()));
  // The limit given to Start is 3, so of the five steps left here only steps 3, 4 and 5 remain in
  // the report.
  for (int i = 1; i <= 5; ++i) reporter.LeaveBreadcrumb("step " + std::to_string(i));
  reporter.AddOnBeforeReport([](CrashReporter::Report& r) {
    r.metadata["User"]["guid"] = "g-1";
    return true;
  });
  // A second callback checks that both run on the same report and that neither replaces the
  // other's metadata. Returning true lets the report go on.
  reporter.AddOnBeforeReport([](CrashReporter::Report& r) {
    r.metadata["Velmora"]["nativeSdkVersion"] = "1.2";
    return true;
  });
  std::string path = reporter.Notify("std::out_of_range", "skin 40", "frame a\nframe b\n");
  ASSERT_FALSE(path.empty());
  std::string text = ReadFile(path);
  nlohmann::json report = nlohmann::json::parse(text);
  EXPECT_EQ(report["severity"], "error");
  EXPECT_EQ(report["exception"]["type"], "std::out_of_range");
  EXPECT_EQ(report["exception"]["message"], "skin 40");
  EXPECT_EQ(report["exception"]["stack"], "frame a\nframe b\n");
  EXPECT_EQ(Messages(report), (std::vector<std::string>{"step 3", "step 4", "step 5"}));
  EXPECT_EQ(report["metadata"]["User"]["guid"], "g-1");
  EXPECT_EQ(report["metadata"]["Velmora"]["nativeSdkVersion"], "1.2");
  // The search runs over the raw file text and not over parsed fields, so the key is found
  // wherever it might appear.
  EXPECT_EQ(text.find(kKey), std::string::npos);
  // The hash is also 8 characters long, so this rules out a "hash" that is just the start of the
  // key, as well as a partly masked key.
  EXPECT_EQ(text.find(std::string(kKey).substr(0, 8)), std::string::npos);
  std::string hash = report["projectKeyHash"];
  EXPECT_EQ(hash.size(), 8u);

  // The reporter takes no part in this line. The key has to be kept out by the log itself, which
  // must have learned it as a secret during Start.
  Log::Info(std::string("a careless line with ") + kKey);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  // Secrets live in the log and not in the fixture, so they are cleared here to leave later tests
  // unaffected.
  Log::ClearSecrets();
}

TEST_F(CrashReporterTest, ReportsNeedAStartAndACallbackMaySuppressThem) {
  LogCapture log;
  EXPECT_TRUE(reporter.Notify("E", "before start", "").empty());
  EXPECT_TRUE(log.Contains("not started"));
  EXPECT_FALSE(reporter.Start("", 10, folder.path().string())) << "no key, no start";
  EXPECT_TRUE(log.Contains("no project key"));

  ASSERT_TRUE(reporter.Start(kKey, 10, folder.path().string()));
  // Captured by reference, so one registered callback can first suppress a report and then let the
  // next one through.
  bool suppress = true;
  reporter.AddOnBeforeReport([&](CrashReporter::Report&) { return !suppress; });
  EXPECT_TRUE(reporter.Notify("E", "suppressed", "").empty());
  suppress = false;
  EXPECT_FALSE(reporter.Notify("E", "kept", "").empty());
  // Two reports were requested after Start and one file exists, so the suppressed one left nothing
  // on disk.
  EXPECT_EQ(Files(folder.path(), "report-").size(), 1u);
  EXPECT_FALSE(CrashReporter::CurrentStack().empty());
  Log::ClearSecrets();
}

// The child of a death test (a fresh process, re-run up to the statement) finds the parent's
// folder by the parent's pid.
fs::path FatalFolder(pid_t owner) { return fs::temp_directory_path() / ("kickback-fatal-" + std::to_string(owner)); }

// Runs in the child process, where getppid() is the pid that the parent used to name the folder.
// The limit is 2, so "menu" is pushed out and "play" and "shoot" remain.
[[noreturn]] void CrashWith(int sig) {
  CrashReporter& reporter = CrashReporter::instance();
  reporter.catchFatalSignals = true;
  reporter.Start(kKey, 2, FatalFolder(getppid()).string());
  for (const char* crumb : {"menu", "play", "shoot"}) reporter.LeaveBreadcrumb(crumb);
  reporter.AddOnBeforeReport([](CrashReporter::Report& r) {
    r.metadata["User"]["guid"] = "g-fatal";
    return true;
  });
  raise(sig);
  std::_Exit(0);  // not reached: the signal is re-raised with the default action
}

struct FatalCase {
  int sig;
  const char* name;
};

void PrintTo(const FatalCase& c, std::ostream* os) { *os << c.name; }

// Does not use the fixture above, so the parent never starts the reporter. GoogleTest runs suites
// whose names end in DeathTest before the others.
class CrashReporterDeathTest : public ::testing::TestWithParam<FatalCase> {};

TEST_P(CrashReporterDeathTest, AFatalSignalWritesThePreparedReportAndStillKillsTheProcess) {
#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer owns the fatal signals in this build";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // the child starts without this process's threads
  const FatalCase& c = GetParam();
  fs::path folder = FatalFolder(getpid());
  // All signal cases share this folder, because they run under one parent pid, so the previous
  // case's report must go first. The child also runs this line, but with its own pid, so it leaves
  // the parent's folder alone.
  fs::remove_all(folder);
  // Requires death by the same signal: a handler that wrote the report and then exited normally
  // would fail. The empty pattern accepts whatever the child prints.
  EXPECT_EXIT(CrashWith(c.sig), ::testing::KilledBySignal(c.sig), "");
  std::vector<fs::path> reports = Files(folder, "fatal-");
  ASSERT_EQ(reports.size(), 1u);
  std::string text = ReadFile(reports[0]);
  fs::remove_all(folder);
  // With exceptions off, malformed JSON gives a discarded value, so the next line fails and prints
  // the text where parse would otherwise throw.
  nlohmann::json report = nlohmann::json::parse(text, nullptr, false);
  ASSERT_TRUE(report.is_object()) << text;
  EXPECT_EQ(report["signal"], c.name);
  EXPECT_EQ(report["severity"], "fatal");
  EXPECT_EQ(Messages(report), (std::vector<std::string>{"play", "shoot"}));
  EXPECT_EQ(report["metadata"]["User"]["guid"], "g-fatal");
  EXPECT_EQ(text.find(kKey), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, CrashReporterDeathTest,
                         ::testing::Values(FatalCase{SIGSEGV, "SIGSEGV"}, FatalCase{SIGABRT, "SIGABRT"},
                                           FatalCase{SIGFPE, "SIGFPE"}, FatalCase{SIGILL, "SIGILL"},
                                           FatalCase{SIGBUS, "SIGBUS"}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
