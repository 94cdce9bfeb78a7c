// Timing and ownership rules of timed sequences.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace {

// Tests coroutines that run on a component and wait for game time, frame phases, conditions or
// other sequences. Probe has no behaviour of its own and only serves as their owner. The sequences
// report through references to the tests' local variables, which must stay alive while a sequence
// can still resume. Most tests run one frame first and then start a sequence, so a wait of n
// frames ends in frame n + 1.
struct Probe : Component {};

Sequence WaitThenMark(float seconds, long& frameOut) {
  co_await Wait(seconds);
  frameOut = Time::frameCount;
}

Sequence Steps(std::vector<int>& out) {
  out.push_back(1);
  co_await NextFrame();
  out.push_back(2);
  co_await EndOfFrame();
  out.push_back(3);
}

Sequence Child(std::vector<int>& out) {
  out.push_back(10);
  co_await Wait(0.5f);
  out.push_back(11);
}

Sequence Parent(std::vector<int>& out, long& childEndFrame, long& parentGoesOnFrame) {
  out.push_back(1);
  // The parent stays suspended until the child has finished, then goes on in that same frame.
  co_await Run(Child(out));
  parentGoesOnFrame = Time::frameCount;
  childEndFrame = Time::frameCount;
  out.push_back(2);
}

struct SceneTest : ::testing::Test {
  Scene scene;
  GameObject& obj = scene.CreateGameObject("obj");
  Probe& probe = obj.AddComponent<Probe>();
};

TEST_F(SceneTest, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  scene.Frame();  // frame 1, time 0
  long resumed = -1;
  probe.StartSequence(WaitThenMark(0.9f, resumed));
  // These take the scene to frame 54, one before the wait is due.
  for (int i = 0; i < 53; ++i) scene.Frame();
  EXPECT_EQ(resumed, -1) << "0.9 s is 54 frames at 60 fps; it must not resume earlier";
  scene.Frame();
  EXPECT_EQ(resumed, 55);
}

TEST_F(SceneTest, SequenceStartsEagerlyAndStepsThroughFramePhases) {
  std::vector<int> out;
  scene.Frame();
  probe.StartSequence(Steps(out));
  EXPECT_EQ(out, std::vector<int>({1})) << "runs up to its first wait at once";
  scene.Frame();
  // One call to Frame passes both waits, because the end of the frame belongs to the frame that
  // resumed the sequence.
  EXPECT_EQ(out, std::vector<int>({1, 2, 3})) << "next frame, then the end of that same frame";
}

TEST_F(SceneTest, NestedSequenceResumesParentInTheFrameItEnds) {
  std::vector<int> out;
  long childEnd = -1, parentOn = -1;
  scene.Frame();
  probe.StartSequence(Parent(out, childEnd, parentOn));
  EXPECT_EQ(out, std::vector<int>({1, 10}));
  scene.Frames(30);
  EXPECT_EQ(out, std::vector<int>({1, 10, 11, 2}));
  // The child's 0.5 s are 30 frames after frame 1, and handing back to the parent costs no extra
  // frame.
  EXPECT_EQ(parentOn, 31);
}

TEST_F(SceneTest, SequenceBelongsToTheComponentItWasStartedOn) {
  GameObject& other = scene.CreateGameObject("other");
  Probe& owner = other.AddComponent<Probe>();
  long resumed = -1;
  scene.Frame();
  // Started by code of `probe`, on `owner`: deactivating `owner`'s object stops it.
  owner.StartSequence(WaitThenMark(0.1f, resumed));
  EXPECT_EQ(scene.scheduler().CountRunning(owner), 1);
  EXPECT_EQ(scene.scheduler().CountRunning(probe), 0);
  // The wait of 0.1 s would be over after 6 frames, so 20 frames are ample to show that it was
  // stopped.
  other.SetActive(false);
  scene.Frames(20);
  EXPECT_EQ(resumed, -1);
}

TEST_F(SceneTest, StopByNameAndByHandle) {
  long a = -1, b = -1, c = -1;
  scene.Frame();
  probe.StartSequence(WaitThenMark(0.1f, a), "Blink");
  SequenceHandle hb = probe.StartSequence(WaitThenMark(0.1f, b), "Other");
  probe.StartSequence(WaitThenMark(0.1f, c), "Other");
  probe.StopSequence("Blink");
  // Two sequences share the name Other; the handle picks out one of them, where the name would not
  // tell them apart.
  probe.StopSequence(hb);
  EXPECT_FALSE(probe.IsSequenceRunning(hb));
  scene.Frames(10);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, -1);
  EXPECT_GT(c, 0) << "stopping by handle stops only that one";
}

Sequence StopsItself(Component& self, int& after) {
  co_await NextFrame();
  self.gameObject().SetActive(false);  // stops this very sequence: it ends at its next wait
  // Stopping does not cut the running code short: it carries on to the next co_await and does not
  // return from there.
  after = 1;
  co_await NextFrame();
  after = 2;
}

TEST_F(SceneTest, SequenceDeactivatingItsOwnObjectEndsSafely) {
  int after = 0;
  scene.Frame();
  probe.StartSequence(StopsItself(probe, after));
  // A sequence that was still alive would have set 2 by the third frame.
  scene.Frames(3);
  EXPECT_EQ(after, 1);
}

TEST_F(SceneTest, StartOnInactiveObjectDoesNotRunAndWarns) {
  LogCapture log;
  obj.SetActive(false);
  std::vector<int> out;
  SequenceHandle h = probe.StartSequence(Steps(out));
  EXPECT_FALSE(h.valid());
  // Not even the part before the first wait has run, and the handle is invalid.
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(SceneTest, TimeScaleZeroFreezesWaits) {
  long resumed = -1;
  scene.Frame();
  probe.StartSequence(WaitThenMark(0.5f, resumed));
  scene.Frames(10);
  // Frames are still counted while game time stands still, which is why the 100 appears in the
  // expected frame.
  Time::timeScale = 0;
  scene.Frames(100);
  EXPECT_EQ(resumed, -1);
  Time::timeScale = 1;
  scene.Frames(20);
  EXPECT_NE(resumed, -1);
  // 30 frames of game time are needed: 10 before the freeze, 20 after it.
  EXPECT_EQ(resumed, 1 + 10 + 100 + 20) << "the frozen frames do not count";
}

TEST_F(SceneTest, WaitUntilChecksEveryFrame) {
  bool flag = false;
  int done = 0;
  // The state is passed as reference parameters, which the coroutine keeps in its own frame;
  // captures would live in the lambda object instead.
  auto seq = [](bool& f, int& d) -> Sequence {
    co_await WaitUntil([&f] { return f; });
    d = 1;
  };
  scene.Frame();
  probe.StartSequence(seq(flag, done));
  scene.Frames(5);
  EXPECT_EQ(done, 0);
  flag = true;
  // The condition is checked again in this frame, and the sequence goes on at once, without a
  // further frame.
  scene.Frame();
  EXPECT_EQ(done, 1);
}

}  // namespace
