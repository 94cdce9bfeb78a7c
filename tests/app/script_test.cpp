/*
 * Tests the script parser and runner against a fake host instead of the real program. ParseScript
 * turns text into a script that carries its own error, and RunScript plays it on the host and
 * reports whether it succeeded, whether it quit and what went wrong. The host writes down the
 * calls it gets, so a test can compare their order, the frames run and the printed output.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/script.h"

namespace {

// Records what a script asked for.
struct FakeHost : ScriptHost {
  std::vector<std::string> log;
  // The total over all calls, so a test can tell that nothing ran without reading the log.
  long frames = 0;
  nlohmann::json state = {{"state", "Main"}, {"frame", 3}, {"ball", {{"x", 1.5}, {"spin", -20}}}, {"ok", true}};
  void RunFrames(long n) override { frames += n; log.push_back("frames " + std::to_string(n)); }
  void FingerDown(float x, float y) override { log.push_back("down " + std::to_string(int(x)) + " " + std::to_string(int(y))); }
  void FingerMove(float, float) override { log.push_back("move"); }
  void FingerUp() override { log.push_back("up"); }
  // Refuses one name with a reason, standing in for a button that cannot be pressed; a refused
  // press is not logged. The reason must turn up in the script's error.
  bool PressButton(const std::string& n, std::string& why) override {
    if (n == "Main.Dead") {
      why = "not live";
      return false;
    }
    log.push_back("press " + n);
    return true;
  }
  bool Key(const std::string& n, std::string&) override { log.push_back("key " + n); return true; }
  void Focus(bool on) override { log.push_back(on ? "focus" : "blur"); }
  bool Goto(const std::string& s, std::string&) override { log.push_back("goto " + s); return true; }
  bool Autoplay(bool, std::string&) override { return true; }
  nlohmann::json State() override { return state; }
  bool Screenshot(const std::string&, std::string&) override { return true; }
};

TEST(ScriptTest, CommandsDriveTheHostInOrder) {
  auto s = ParseScript("# a comment\nwait 0.5\ntap\ntap 100 200\npress Main.Play\nfocus off\nstate\nquit\nframes 5\n");
  ASSERT_EQ(s.error, "");
  FakeHost host;
  std::ostringstream out;
  auto r = RunScript(s, host, out);
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(r.quit);
  // At 60 frames a second, wait 0.5 becomes 30 frames. A bare tap lands on 540 960, and each tap
  // runs one frame after the finger goes down and one after it lifts. The final "frames 5" leaves
  // no entry because quit ends the script before it.
  EXPECT_EQ(host.log, (std::vector<std::string>{"frames 30", "down 540 960", "frames 1", "up", "frames 1",
                                                "down 100 200", "frames 1", "up", "frames 1", "press Main.Play",
                                                "blur"}));
  EXPECT_EQ(out.str(), host.state.dump() + "\n");
}

TEST(ScriptTest, BadLinesAreNamed) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"wait\n", "line 1: wait takes"},
      {"tap 1\n", "line 1: tap takes"},
      {"\n\nfly away\n", "line 3: unknown command 'fly'"},
      {"focus maybe\n", "focus takes on or off"},
      {"press Play\n", "press takes a button name"},
      {"expect state\n", "expect takes a field and a value"},
  };
  for (const auto& c : cases) {
    auto s = ParseScript(c.text);
    EXPECT_NE(s.error.find(c.error), std::string::npos) << c.text << " gave: " << s.error;
    FakeHost host;
    std::ostringstream out;
    EXPECT_FALSE(RunScript(s, host, out).ok);
    EXPECT_EQ(host.frames, 0) << "a bad script runs nothing";
  }
}

// A dot steps into a nested object, so ball.x reads 1.5. Text matches with or without quotes,
// numbers compare by value (3.0 equals 3), and a missing field fails the check.
TEST(ScriptTest, ExpectComparesDotPaths) {
  struct Case {
    const char* line;
    bool ok;
  } cases[] = {
      {"expect state Main", true},       {"expect state \"Main\"", true}, {"expect state Game", false},
      {"expect ball.x 1.5", true},       {"expect ball.spin -20", true},  {"expect ball.x 2", false},
      {"expect ok true", true},          {"expect ball.nope 1", false},   {"expect frame 3.0", true},
  };
  for (const auto& c : cases) {
    FakeHost host;
    std::ostringstream out;
    auto r = RunScript(ParseScript(c.line), host, out);
    EXPECT_EQ(r.ok, c.ok) << c.line << ": " << r.error;
  }
}

TEST(ScriptTest, FailedPressStopsTheScriptAndNamesTheLine) {
  FakeHost host;
  std::ostringstream out;
  auto r = RunScript(ParseScript("frames 1\npress Main.Dead\nframes 10\n"), host, out);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "line 2: press Main.Dead: not live");
  // One frame from before the failed press, and none of the ten after it.
  EXPECT_EQ(host.frames, 1);
}

}  // namespace
