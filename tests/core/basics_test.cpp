// Transforms, the seeded generator, equality, the log and the main-thread queue.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"

namespace {

// Covers small core services, each on its own: transform maths, seeded random draws, approximate
// equality, log redaction, the queue that carries work to the main thread, and the clock that
// turns elapsed time into whole steps. The generator, the log's secrets and the queue are shared
// by the whole program, so their tests seed, clear or drain them instead of relying on a fresh
// state.
TEST(TransformTest, WorldValuesFollowTheParentChain) {
  Scene scene;
  GameObject& parent = scene.CreateGameObject("p");
  GameObject& child = scene.CreateGameObject("c", &parent);
  parent.transform().localPosition = {2, 1, 0};
  parent.transform().localEulerAngles.z = 90;
  parent.transform().localScale = {2, 2, 1};
  child.transform().localPosition = {1, 0, 0};
  // Scale, then rotation, then offset: (1, 0) becomes (2, 0), turns by 90 degrees into (0, 2), and
  // the parent's (2, 1) gives (2, 3).
  Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  child.transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(ApproxEqual(child.transform().position(), Vector3{0, 0, 0}));
  // SetAngle takes a world angle, so the local one is 30 - 90 = -60.
  child.transform().SetAngle(30);
  EXPECT_NEAR(child.transform().localEulerAngles.z, -60, 1e-4);
  // Leaving the parent with true keeps the world values, so the local scale takes over the
  // parent's factor of 2.
  child.transform().SetParent(nullptr, true);
  EXPECT_TRUE(ApproxEqual(child.transform().position(), Vector3{0, 0, 0}));
  EXPECT_NEAR(child.transform().angle(), 30, 1e-4);
  EXPECT_NEAR(child.transform().localScale.x, 2, 1e-5);
}

TEST(RandomTest, SameSeedSameDrawsAndLimitsAreRespected) {
  Random::InitState(42);
  std::vector<float> a;
  for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0.0f, 1.0f));
  // Seeding again restarts the series, so the draws must match bit for bit, not just nearly.
  Random::InitState(42);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0.0f, 1.0f), a[static_cast<size_t>(i)]);

  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4) << "the upper limit is excluded";
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LE(Random::InsideUnitSphere().sqrMagnitude(), 1.0f);
  }
}

TEST(EqualityTest, SquaredDifferenceBelowThreshold) {
  // The squared difference is about 2.5e-11 here and 4e-10 in the next check, so the threshold
  // lies between them.
  EXPECT_TRUE(ApproxEqual(Vector2{1, 1}, Vector2{1 + 5e-6f, 1}));
  EXPECT_FALSE(ApproxEqual(Vector2{1, 1}, Vector2{1 + 2e-5f, 1}));
  EXPECT_TRUE(ApproxEqual(Color{1, 0, 0, 1}, Color{1, 0, 0, 1}));
  EXPECT_FALSE(ApproxEqual(Color{1, 0, 0, 1}, Color{1, 0, 0, 0.99f}));
}

TEST(LogTest, SecretsNeverReachALine) {
  LogCapture log;
  Log::AddSecret("tok-1234567890");
  Log::Info("login with tok-1234567890 ok; again tok-1234567890");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "login with [redacted] ok; again [redacted]");
  EXPECT_EQ(Log::Redact("x tok-1234567890"), "x [redacted]");
  // The secrets are static state and would otherwise go on redacting in later tests.
  Log::ClearSecrets();
}

TEST(MainThreadQueueTest, ItemsFromOtherThreadsRunInOrderOnDrain) {
  auto& q = MainThreadQueue::instance();
  // Removes work left by earlier users of the shared queue, which would spoil the count of 400.
  q.Drain();
  std::vector<int> got;
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t)
    producers.emplace_back([&q, &got, t] {
      // The value holds both producer and position: 2037 is item 37 of thread 2.
      for (int i = 0; i < 100; ++i) q.Post([&got, t, i] { got.push_back(t * 1000 + i); });
    });
  // Joining first makes sure that everything is posted; the items then run in Drain on this
  // thread, so the vector needs no lock.
  for (auto& p : producers) p.join();
  EXPECT_EQ(q.Drain(), 400);
  ASSERT_EQ(got.size(), 400u);
  // Per producer, order is kept.
  for (int t = 0; t < 4; ++t) {
    int last = -1;
    for (int v : got)
      if (v / 1000 == t) {
        EXPECT_GT(v % 1000, last);
        last = v % 1000;
      }
  }
  // Work posted while draining waits for the next drain.
  q.Post([&q, &got] { q.Post([&got] { got.push_back(-1); }); });
  // The first drain runs only the outer item, and the inner one it posts is counted by the second.
  EXPECT_EQ(q.Drain(), 1);
  EXPECT_EQ(q.Drain(), 1);
  EXPECT_EQ(got.back(), -1);
}

}  // namespace

#include "platform/core/fixed_step_clock.h"

namespace {
TEST(FixedStepClockTest, WholeFramesWithResidualAndClamp) {
  FixedStepClock clock;
  EXPECT_EQ(clock.Advance(1.0 / 120), 0);
  EXPECT_EQ(clock.Advance(1.0 / 120), 1) << "two half frames make one";
  EXPECT_EQ(clock.Advance(1.0 / 30), 2);
  // Three seconds would be 180 steps of 1/60 s, but one call returns at most kMaxSteps.
  EXPECT_EQ(clock.Advance(3.0), FixedStepClock::kMaxSteps) << "a stall does not burst";
  EXPECT_EQ(clock.Advance(-1), 0);
}
}  // namespace
