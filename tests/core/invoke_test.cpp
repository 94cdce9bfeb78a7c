// Delayed and repeating calls by name.
#include <gtest/gtest.h>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

// Tests calls that are scheduled by name and run after a delay in game time. Shaker binds two
// names to counters in Awake, so Invoke can find them as soon as the component is added. The tests
// run one frame first, which puts the clock at its start, and then count frames at 60 per second
// until a call is due.
struct Shaker : Component {
  int shakes = 0;
  int shows = 0;
  long shownFrame = -1;
  void Awake() override {
    BindMethod("StartShake", [this] { ++shakes; });
    BindMethod("TimeToShow", [this] {
      ++shows;
      shownFrame = Time::frameCount;
    });
  }
};

struct InvokeTest : ::testing::Test {
  Scene scene;
  GameObject& obj = scene.CreateGameObject("camera");
  Shaker& s = obj.AddComponent<Shaker>();
};

TEST_F(InvokeTest, DelayedCallByNameRunsOnceWhenDue) {
  scene.Frame();
  // Five seconds are 300 frames, so a call made in frame 1 is due in frame 301.
  s.Invoke("TimeToShow", 5);
  EXPECT_TRUE(s.IsInvoking("TimeToShow"));
  scene.Frames(299);
  EXPECT_EQ(s.shows, 0);
  scene.Frame();
  EXPECT_EQ(s.shows, 1);
  EXPECT_EQ(s.shownFrame, 301);
  EXPECT_FALSE(s.IsInvoking("TimeToShow"));
  scene.Frames(400);
  EXPECT_EQ(s.shows, 1);
}

TEST_F(InvokeTest, RepeatingCallRunsUntilCancelledByName) {
  scene.Frame();
  s.InvokeRepeating("StartShake", 0, 0.1f);
  scene.Frames(60);  // a second: ten calls (at 0.1, 0.2 ... 1.0 s after the first frame's start)
  // The range allows for rounding of the summed frame times at either end of the second.
  EXPECT_GE(s.shakes, 10);
  EXPECT_LE(s.shakes, 11);
  s.CancelInvoke("StartShake");
  int n = s.shakes;
  scene.Frames(60);
  EXPECT_EQ(s.shakes, n);
  EXPECT_FALSE(s.IsInvoking("StartShake"));
}

TEST_F(InvokeTest, CancelOfOneNameLeavesOthersAndCancelAllStopsAll) {
  scene.Frame();
  s.Invoke("TimeToShow", 0.5f);
  s.InvokeRepeating("StartShake", 0, 0.1f);
  // A delay of 0 still waits for a frame, so cancelling here leaves shakes at 0.
  s.CancelInvoke("StartShake");
  scene.Frames(40);
  EXPECT_EQ(s.shows, 1);
  EXPECT_EQ(s.shakes, 0);
  s.Invoke("TimeToShow", 0.5f);
  s.CancelInvoke();
  scene.Frames(40);
  EXPECT_EQ(s.shows, 1);
}

TEST_F(InvokeTest, InvokeWithFunctionAndUnknownMethod) {
  LogCapture log;
  int hits = 0;
  scene.Frame();
  // A call that brings its own function needs no bound method, while the unknown name below is
  // only logged.
  s.Invoke("Custom", 0.1f, [&] { ++hits; });
  s.Invoke("NoSuchMethod", 0.1f);
  scene.Frames(10);
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(log.Contains("NoSuchMethod"));
}

TEST_F(InvokeTest, TimeScaleZeroHoldsDelayedCalls) {
  scene.Frame();
  s.Invoke("TimeToShow", 0.2f);
  Time::timeScale = 0;
  scene.Frames(100);
  EXPECT_EQ(s.shows, 0);
  Time::timeScale = 1;
  // 0.2 s is 12 frames of game time; the held frames add nothing, and one frame is spare for
  // rounding.
  scene.Frames(13);
  EXPECT_EQ(s.shows, 1);
}

TEST_F(InvokeTest, InvokeOnInactiveObjectIsIgnoredWithAWarning) {
  LogCapture log;
  obj.SetActive(false);
  s.Invoke("TimeToShow", 0);
  // The call was dropped, not postponed, so activating the object again does not bring it back.
  obj.SetActive(true);
  scene.Frames(5);
  EXPECT_EQ(s.shows, 0);
  EXPECT_TRUE(log.Contains("inactive"));
}

}  // namespace
