// Trigger enter, stay and exit; the ways a collider leaves the simulation.
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace {

class TriggerTest : public PhysicsTest {
 protected:
  TriggerTest() { world.gravity = {0, 0}; }
};

TEST_F(TriggerTest, EnterOnceStayEveryStepExitOnce) {
  GameObject& zone = Zone("Zone", {0, 0}, {1, 1});
  GameObject& ball = Ball("Ball", {-3, 0});
  auto& zoneLog = zone.AddComponent<ContactLog>();
  auto& ballLog = ball.AddComponent<ContactLog>();
  Body(ball).SetVelocity({6, 0});  // 0.1 per frame, through the zone and out

  // Box2D reports the contacts it finds at the start of a step, from the previous step's poses:
  // frame f touches when the ball overlapped the zone after frame f - 1.
  const float reach = 0.5f + 0.5f + kPolygonSkin;
  std::vector<bool> expected{false};
  float x = Pos(ball).x;
  for (long f = 1; f <= 70; ++f) {
    expected.push_back(std::fabs(x) < reach);
    scene.Frame();
    x = Pos(ball).x;
  }
  long firstTouch = -1, lastTouch = -1;
  int touching = 0;
  for (long f = 1; f <= 70; ++f)
    if (expected[static_cast<size_t>(f)]) {
      if (firstTouch < 0) firstTouch = f;
      lastTouch = f;
      ++touching;
    }
  ASSERT_GT(touching, 15);

  for (ContactLog* log : {&zoneLog, &ballLog}) {
    EXPECT_EQ(log->Count("enter"), 1);
    EXPECT_EQ(log->Count("exit"), 1);
    EXPECT_EQ(log->Count("stay"), touching);
    EXPECT_EQ(log->FirstFrame("enter"), firstTouch);
    EXPECT_EQ(log->FirstFrame("stay"), firstTouch);
    EXPECT_EQ(log->FirstFrame("exit"), lastTouch + 1);
    EXPECT_EQ(log->Count("collision"), 0);
  }
  EXPECT_EQ(zoneLog.entries.front().other, "Ball");
  EXPECT_EQ(ballLog.entries.front().other, "Zone");
  // Enter comes before the stay of the same step.
  EXPECT_EQ(zoneLog.entries[0].event, "enter");
  EXPECT_EQ(zoneLog.entries[1].event, "stay");
  EXPECT_TRUE(ApproxEqual(Body(ball).velocity(), {6, 0}));  // a trigger does not push
}

TEST_F(TriggerTest, StayKeepsComingWhileTheBodySleepsInside) {
  world.gravity = {0, -9.81f};
  BoxFloor(0);
  GameObject& zone = Zone("Zone", {0, 1}, {3, 2});
  auto& log = zone.AddComponent<ContactLog>();
  GameObject& ball = Ball("Ball", {0, 0.6f});
  scene.Frames(300);
  EXPECT_TRUE(Body(ball).IsSleeping());
  EXPECT_EQ(log.Count("enter"), 1);
  EXPECT_EQ(log.Count("exit"), 0);
  EXPECT_EQ(log.Count("stay"), 300 - log.FirstFrame("stay") + 1);
}

TEST_F(TriggerTest, TwoTriggersOnDynamicBodiesSeeEachOther) {
  GameObject& a = Ball("A", {0, 0});
  GameObject& b = Ball("B", {0.5f, 0});
  a.GetComponent<CircleCollider2D>()->isTrigger = true;
  b.GetComponent<CircleCollider2D>()->isTrigger = true;
  auto& log = a.AddComponent<ContactLog>();
  scene.Frames(3);
  EXPECT_EQ(log.Count("enter"), 1);
  EXPECT_EQ(log.Count("stay"), 3);
  EXPECT_TRUE(ApproxEqual(Pos(a), {0, 0}));
}

TEST(Triggers, LeavingTheSimulationEndsTheContactWithOneExit) {
  struct Case {
    const char* how;
    std::function<void(GameObject&)> leave, rejoin;
  };
  const Case cases[] = {
      {"deactivate", [](GameObject& o) { o.SetActive(false); }, [](GameObject& o) { o.SetActive(true); }},
      {"disable collider", [](GameObject& o) { o.GetComponent<CircleCollider2D>()->SetEnabled(false); },
       [](GameObject& o) { o.GetComponent<CircleCollider2D>()->SetEnabled(true); }},
      {"not simulated", [](GameObject& o) { Body(o).SetSimulated(false); },
       [](GameObject& o) { Body(o).SetSimulated(true); }},
      {"make it a solid", [](GameObject& o) { o.GetComponent<CircleCollider2D>()->isTrigger = false; },
       [](GameObject& o) { o.GetComponent<CircleCollider2D>()->isTrigger = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    PhysicsScene p;
    p.world.gravity = {0, 0};
    Scene& s = p.scene;
    // The zone is solid here so that "make it a solid" leaves a solid pair, which is no trigger.
    GameObject& zone = s.CreateGameObject("Zone");
    zone.AddComponent<BoxCollider2D>().size = {10, 10};  // too deep to be pushed out of in 5 steps
    auto& zoneLog = zone.AddComponent<ContactLog>();
    GameObject& ball = s.CreateGameObject("Ball");
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>().isTrigger = true;
    auto& ballLog = ball.AddComponent<ContactLog>();
    s.Frames(5);
    ASSERT_EQ(zoneLog.Count("enter"), 1);

    c.leave(ball);
    s.Frames(5);
    EXPECT_EQ(zoneLog.Count("exit"), 1);
    EXPECT_EQ(zoneLog.Count("stay"), 5);
    EXPECT_EQ(zoneLog.FirstFrame("exit"), 6);  // at the next step
    EXPECT_EQ(zoneLog.entries[6].event, "exit");
    EXPECT_EQ(zoneLog.entries[6].other, "Ball");
    if (ball.activeInHierarchy()) {
      EXPECT_EQ(ballLog.Count("exit"), 1);
    }

    c.rejoin(ball);
    s.Frames(2);
    EXPECT_EQ(zoneLog.Count("enter"), 2);
  }
}

TEST_F(TriggerTest, NotSimulatedFreezesTheBody) {
  world.gravity = {0, -9.81f};
  GameObject& ball = Ball("Ball", {0, 5});
  scene.Frames(10);
  Vector2 held = Pos(ball);
  Vector2 v = Body(ball).velocity();
  Body(ball).SetSimulated(false);
  scene.Frames(30);
  EXPECT_TRUE(ApproxEqual(Pos(ball), held));
  EXPECT_FALSE(Body(ball).simulated());
  Body(ball).SetSimulated(true);
  EXPECT_TRUE(ApproxEqual(Body(ball).velocity(), v));  // kept while out
  scene.Frame();
  EXPECT_LT(Pos(ball).y, held.y);
}

TEST_F(TriggerTest, DeactivatedObjectLeavesAndComesBackAtRest) {
  world.gravity = {0, -9.81f};
  GameObject& floor = BoxFloor(0);
  GameObject& ball = Ball("Ball", {0, 3});
  scene.Frames(30);
  ball.SetActive(false);
  Vector2 held = Pos(ball);
  scene.Frames(30);
  EXPECT_TRUE(ApproxEqual(Pos(ball), held));

  ball.transform().localPosition = {2, 4};
  ball.SetActive(true);
  EXPECT_TRUE(ApproxEqual(Body(ball).velocity(), {0, 0}));
  scene.Frame();
  EXPECT_NEAR(Pos(ball).x, 2, 1e-5f);
  EXPECT_NEAR(Pos(ball).y, 4, 0.01f);
  scene.Frames(150);
  EXPECT_NEAR(Pos(ball).y, 0.5f, kRestTolerance);

  // Without its floor the ball falls through.
  floor.SetActive(false);
  scene.Frames(60);
  EXPECT_LT(Pos(ball).y, -3);
}

TEST_F(TriggerTest, HooksMayDeactivateOrDestroyEitherSide) {
  GameObject& zone = Zone("Zone", {0, 0}, {4, 2});
  GameObject& a = Ball("A", {-1.2f, 0});
  GameObject& b = Ball("B", {0, 0});
  Ball("C", {1.2f, 0});
  auto& zoneLog = zone.AddComponent<ContactLog>();
  auto& aLog = a.AddComponent<ContactLog>();
  auto& bLog = b.AddComponent<ContactLog>();
  // The zone's first component to hear of B switches B off; hearing of C destroys C; A switches
  // itself off when it enters.
  zoneLog.onTriggerEnter = [&](Collider2D& other) {
    if (other.name() == "B") other.gameObject().SetActive(false);
    if (other.name() == "C") Destroy(other.gameObject());
  };
  aLog.onTriggerEnter = [&](Collider2D&) { a.SetActive(false); };
  scene.Frames(5);

  EXPECT_EQ(zoneLog.Count("enter"), 3);
  EXPECT_EQ(bLog.Count("enter"), 0);  // B was off before its own turn
  EXPECT_EQ(aLog.Count("stay"), 0);
  // A and B left: one exit each, at the next step. C stayed for the rest of its frame, then was
  // destroyed: there is nothing left to report its exit with.
  EXPECT_EQ(zoneLog.Count("exit"), 2);
  EXPECT_EQ(zoneLog.Count("stay"), 1);
  for (const auto& e : zoneLog.entries) {
    if (e.event == "exit") {
      EXPECT_EQ(e.frame, 2);
    }
  }
  EXPECT_EQ(scene.Find("C"), nullptr);
}

}  // namespace
