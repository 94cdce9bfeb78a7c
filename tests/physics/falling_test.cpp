// Gravity, resting contact, bounciness, scale and the ways a collider joins its body.
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace {

// Box2D updates velocity before position, so the drop is a little larger than the continuous g
// t²/2. For 30 steps of 1/60 s that is about 1.267 m against 1.226 m, a gap far above the 1e-4
// tolerance.
TEST_F(PhysicsTest, BallFallsUnderGravityLikeBox2DsIntegrator) {
  GameObject& ball = Ball("Ball", {0, 5});
  scene.Frames(30);
  // Semi-implicit Euler: after n steps the drop is g dt² n(n+1)/2.
  const float dt = Time::kFixedFrame;
  EXPECT_NEAR(Pos(ball).y, 5 - 9.81f * dt * dt * 30 * 31 / 2, 1e-4f);
  EXPECT_NEAR(Body(ball).velocity().y, -9.81f * dt * 30, 1e-4f);
  // After a step the body's position and the object's transform must agree.
  EXPECT_NEAR(Body(ball).position().y, Pos(ball).y, 1e-6f);
}

// Sixty frames make one second, so a sideways gravity of 2 gives a velocity of 2 in x and none in
// y. The floater, with scale 0, must not move at all.
TEST_F(PhysicsTest, GravityAndGravityScaleAreApplied) {
  world.gravity = {2, 0};
  GameObject& ball = Ball("Ball", {0, 0});
  GameObject& floater = Ball("Floater", {0, 3});
  Body(floater).SetGravityScale(0);
  scene.Frames(60);
  EXPECT_NEAR(Body(ball).velocity().x, 2, 1e-3f);
  EXPECT_NEAR(Body(ball).velocity().y, 0, 1e-6f);
  EXPECT_TRUE(ApproxEqual(Pos(floater), {0, 3}));
}

// One row of the parameterised floor test: edge picks the builder, and name labels the test and
// its failure output.
struct FloorCase {
  const char* name;
  bool edge;
};

// GoogleTest finds this overload by argument-dependent lookup; without it a failing case would be
// printed as raw bytes.
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter. PhysicsTest already derives from testing::Test, and
// TestWithParam would bring in a second copy of that base.
class RestOnFloor : public PhysicsTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(RestOnFloor, BallComesToRestOnTopOfTheFloor) {
  GetParam().edge ? EdgeFloor(0) : BoxFloor(0);
  GameObject& ball = Ball("Ball", {0.3f, 4});
  scene.Frames(240);
  EXPECT_NEAR(Pos(ball).y, 0.5f, kRestTolerance);
  EXPECT_NEAR(Pos(ball).x, 0.3f, 1e-3f);
  EXPECT_NEAR(Body(ball).velocity().magnitude(), 0, 1e-2f);
}

// The lambda's result becomes the test name's suffix, so names must be unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Floors, RestOnFloor, ::testing::Values(FloorCase{"Edge", true}, FloorCase{"Box", false}),
                         [](const auto& floor) { return std::string(floor.param.name); });

// Each case builds its own PhysicsScene inside the loop, so the singleton world of one case is
// gone before the next is made. With bounciness 0.8 the expected peak is 0.64 * 4.5 + 0.5 = 3.38,
// between the limits 3.0 and 3.6.
TEST(Physics, BouncinessMakesTheBallBounce) {
  struct Case {
    float bounciness;
    float minPeak, maxPeak;  // highest point after the first touch
  };
  // Restitution e returns e² of the 4.5 m drop: 0.8 -> about 2.9 m above the resting height.
  for (Case c : {Case{0, 0, 0.5f + kRestTolerance}, Case{0.8f, 3.0f, 3.6f}}) {
    SCOPED_TRACE(c.bounciness);
    PhysicsScene p;
    p.BoxFloor(0);
    GameObject& ball = p.Ball("Ball", {0, 5});
    ball.GetComponent<CircleCollider2D>()->bounciness = c.bounciness;
    bool touched = false;
    float peak = 0;
    for (int i = 0; i < 150; ++i) {
      p.scene.Frame();
      // Two signs of a touch are needed. The bouncing ball moves about 0.15 m per frame and may
      // turn between two samples without being seen below 0.6, but then its velocity points up.
      // The dead ball may never move up, so its height gives it away.
      touched = touched || Body(ball).velocity().y > 0 || Pos(ball).y < 0.6f;
      // Heights before the touch are left out, or the starting height of 5 would be the peak.
      if (touched) peak = std::max(peak, Pos(ball).y);
    }
    EXPECT_TRUE(touched);
    EXPECT_GE(peak, c.minPeak);
    EXPECT_LE(peak, c.maxPeak);
  }
}

TEST_F(PhysicsTest, CollidersJoinTheirRigidbodyWhateverTheOrder) {
  BoxFloor(0);
  // Collider first, rigidbody added afterwards: the internal static body must give way.
  GameObject& first = scene.CreateGameObject("ColliderFirst");
  first.transform().localPosition = {-4, 3};
  first.AddComponent<CircleCollider2D>();
  scene.Frame();  // the collider is now on its own static body
  first.AddComponent<Rigidbody2D>();

  GameObject& second = scene.CreateGameObject("RigidbodyFirst");
  second.transform().localPosition = {0, 3};
  second.AddComponent<Rigidbody2D>();
  second.AddComponent<CircleCollider2D>();

  // A collider on a child, one unit below its rigidbody's object.
  GameObject& parent = scene.CreateGameObject("Parent");
  parent.transform().localPosition = {4, 4};
  parent.AddComponent<Rigidbody2D>();
  GameObject& child = scene.CreateGameObject("Child", &parent);
  child.transform().localPosition = {0, -1};
  child.AddComponent<CircleCollider2D>();

  scene.Frames(240);
  EXPECT_NEAR(Pos(first).y, 0.5f, kRestTolerance);
  EXPECT_NEAR(Pos(second).y, 0.5f, kRestTolerance);
  EXPECT_NEAR(Pos(child).y, 0.5f, kRestTolerance);
  // The child's circle rests at 0.5 and hangs one unit below the parent, so the parent stops at
  // 1.5.
  EXPECT_NEAR(Pos(parent).y, 1.5f, kRestTolerance);
  EXPECT_EQ(child.GetComponent<CircleCollider2D>()->attachedRigidbody(), parent.GetComponent<Rigidbody2D>());
}

// A circle of radius 0.5 under scale 2 rests with its centre at 1.0.
TEST_F(PhysicsTest, TheTransformsScaleSizesTheShape) {
  BoxFloor(0);
  GameObject& ball = Ball("Ball", {0, 3});
  ball.transform().localScale = {2, 2, 1};
  scene.Frames(180);
  EXPECT_NEAR(Pos(ball).y, 1.0f, kRestTolerance);
  // Shrinking at rest rebuilds the circle; the ball drops onto the smaller one.
  ball.transform().localScale = {1, 1, 1};
  scene.Frames(120);
  EXPECT_NEAR(Pos(ball).y, 0.5f, kRestTolerance);
  // A box under a scaled parent.
  GameObject& parent = scene.CreateGameObject("Parent");
  parent.transform().localScale = {1, 3, 1};
  GameObject& crate = scene.CreateGameObject("Crate", &parent);
  // This sets the world position; a local y of 4 under the parent's scale of 3 would be 12.
  crate.transform().SetPosition({5, 4});
  crate.AddComponent<Rigidbody2D>();
  crate.AddComponent<BoxCollider2D>().size = {1, 1};
  scene.Frames(240);
  // The 1 by 1 box becomes 3 high through its parent's scale, so its centre rests at 1.5.
  EXPECT_NEAR(Pos(crate).y, 1.5f, kRestTolerance);
}

// Box2D allows at most 8 vertices in a polygon by default, so the 12-gon has to become several
// fixtures on one body and still roll and rest as one shape.
TEST_F(PhysicsTest, LargePolygonsAreSplitAndBadOnesWarn) {
  BoxFloor(0);
  // A regular 12-gon of radius 0.5 with a flat bottom edge at -0.5 cos 15°.
  GameObject& wheel = scene.CreateGameObject("Wheel");
  wheel.transform().localPosition = {0, 2};
  wheel.AddComponent<Rigidbody2D>();
  auto& poly = wheel.AddComponent<PolygonCollider2D>();
  for (int i = 0; i < 12; ++i) {
    float a = (15.0f + 30.0f * i) * Mathf::Deg2Rad;
    poly.points.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
  }
  // The capture starts before the first frame with the wheel, so a warning from building its shape
  // would be caught.
  LogCapture log;
  scene.Frames(180);
  EXPECT_NEAR(Pos(wheel).y, 0.5f * std::cos(15 * Mathf::Deg2Rad), kRestTolerance);
  EXPECT_EQ(log.lines().size(), 0u);

  GameObject& bad = scene.CreateGameObject("Bad");
  bad.AddComponent<PolygonCollider2D>().points = {{0, 0}, {1, 1}};
  GameObject& concave = scene.CreateGameObject("Concave");
  concave.transform().localPosition = {6, 0.5f};
  // The point (0, 0.2) lies above the line from (-1, 0) to (1, 0) and dents the bottom edge.
  concave.AddComponent<PolygonCollider2D>().points = {{-1, 0}, {0, 0.2f}, {1, 0}, {0, 1}};
  GameObject& collinear = scene.CreateGameObject("Collinear");  // convex, with a midpoint: no warning
  collinear.transform().localPosition = {-6, 0.5f};
  collinear.AddComponent<PolygonCollider2D>().points = {{-1, 0}, {0, 0}, {1, 0}, {1, 1}, {-1, 1}};
  GameObject& line = scene.CreateGameObject("Line");
  line.AddComponent<EdgeCollider2D>().points = {{0, 0}};
  scene.Frames(2);
  EXPECT_EQ(log.Count("'Bad': the polygon has fewer than 3 distinct points"), 1);
  EXPECT_EQ(log.Count("'Concave': the polygon is not convex"), 1);
  EXPECT_EQ(log.Count("'Line': the edge has fewer than 2 points"), 1);
  EXPECT_EQ(log.Count("Collinear"), 0);
  // Two frames have run, so a total of 3 also shows that each bad shape warns once, not once per
  // frame.
  EXPECT_EQ(log.lines().size(), 3u);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesPhysics) {
  GameObject& ball = Ball("Ball", {0, 5});
  Body(ball).SetVelocity({1, 0});
  scene.Frames(10);
  Vector2 before = Pos(ball);
  Time::timeScale = 0;
  scene.Frames(30);
  EXPECT_TRUE(ApproxEqual(Pos(ball), before));
  // The scale is global, so it must be back at 1 for the tests that follow as well as for the
  // motion to resume.
  Time::timeScale = 1;
  scene.Frames(2);
  EXPECT_LT(Pos(ball).y, before.y);
  EXPECT_GT(Pos(ball).x, before.x);
}

TEST_F(PhysicsTest, MovingTheTransformTeleportsTheBody) {
  GameObject& floor = BoxFloor(0);
  GameObject& ball = Ball("Ball", {0, 1});
  scene.Frames(120);  // at rest, and asleep by now
  // The teleport below has to wake a sleeping body; a ball still awake would not test that.
  ASSERT_TRUE(Body(ball).IsSleeping());

  ball.transform().localPosition = {4, 6};
  scene.Frame();
  EXPECT_NEAR(Body(ball).position().x, 4, 1e-5f);
  // The same frame also takes one step of falling, about 0.003 m, hence the wider tolerance in y
  // than in x.
  EXPECT_NEAR(Body(ball).position().y, 6, 0.01f);
  EXPECT_LT(Pos(ball).y, 6);  // awake again, and falling
  scene.Frames(150);
  EXPECT_NEAR(Pos(ball).y, 0.5f, kRestTolerance);

  // A collider without a rigidbody follows its transform.
  floor.transform().localPosition = {0, -2.5f};
  scene.Frames(120);
  // The floor's centre at -2.5 puts its top at -2. The ball, at rest until then, must notice that
  // its support has gone and fall to -1.5.
  EXPECT_NEAR(Pos(ball).y, -1.5f, kRestTolerance);
}

TEST_F(PhysicsTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  world.gravity = {0, 0};
  GameObject& paddle = scene.CreateGameObject("Paddle");
  auto& rb = paddle.AddComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  paddle.AddComponent<BoxCollider2D>().size = {1, 1};
  GameObject& ball = Ball("Ball", {2, 0});
  scene.Frame();
  paddle.transform().localPosition = {0, 3};
  scene.Frame();
  EXPECT_TRUE(ApproxEqual(rb.position(), {0, 3}));
  EXPECT_TRUE(ApproxEqual(Pos(paddle), {0, 3}));

  // MovePosition moves with a velocity, so the paddle shoves the ball; its own velocity stays 0.
  paddle.transform().localPosition = {0, 0};
  scene.Frame();
  for (int i = 1; i <= 30; ++i) {
    // Each target is 0.1 further on, which over one frame is a speed of 6 m/s. The paddle's front
    // reaches the ball when its centre is at x = 1, around the tenth pass.
    rb.MovePosition({0.1f * i, 0});
    scene.Frame();
  }
  EXPECT_NEAR(rb.position().x, 3, 1e-4f);
  EXPECT_TRUE(ApproxEqual(rb.velocity(), {0, 0}));
  EXPECT_GT(Pos(ball).x, 3.4f);
}

}  // namespace
