// Impulses, torques, velocities and mass: the Rigidbody2D interface against Box2D's dynamics.
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace {

class ForcesTest : public PhysicsTest {
 protected:
  ForcesTest() { world.gravity = {0, 0}; }
  // A disc of radius 0.5 and mass 1: inertia 0.5 m r² = 0.125 kg·m².
  Rigidbody2D& Disc(Vector2 at = {}) {
    GameObject& o = Ball("Disc", at);
    Body(o).SetAngularDrag(0);
    return Body(o);
  }
};

TEST(Forces, ImpulseOffCentreSpinsTheBodyAtCentreItDoesNot) {
  struct Case {
    Vector2 point;
    float degreesPerSecond;  // (r x J) / I, counter-clockwise positive
  };
  // A disc of radius 1 and mass 1: inertia 0.5 kg·m².
  const Case cases[] = {
      {{0, 1}, -1 / 0.5f * Mathf::Rad2Deg},
      {{0, -1}, 1 / 0.5f * Mathf::Rad2Deg},
      {{0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.y);
    PhysicsScene p;
    p.world.gravity = {0, 0};
    Scene& s = p.scene;
    GameObject& o = s.CreateGameObject("Disc");
    auto& rb = o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().radius = 1;
    // Before the first step: the body and its fixture are made on demand, mass and inertia right.
    rb.AddForceAtPosition({1, 0}, c.point, ForceMode2D::Impulse);
    EXPECT_NEAR(rb.inertia(), 0.5f, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity(), c.degreesPerSecond, 1e-2f);
    EXPECT_TRUE(ApproxEqual(rb.velocity(), {1, 0}));
    s.Frame();
    if (c.degreesPerSecond == 0) EXPECT_EQ(o.transform().angle(), 0);
    else EXPECT_EQ(o.transform().angle() < 0, c.degreesPerSecond < 0);
  }
}

TEST_F(ForcesTest, AddTorqueChangesAngularVelocity) {
  Rigidbody2D& rb = Disc();
  rb.AddTorque(1, ForceMode2D::Impulse);  // 1 / 0.125 = 8 rad/s
  EXPECT_NEAR(rb.angularVelocity(), 8 * Mathf::Rad2Deg, 1e-2f);
  rb.SetAngularVelocity(0);
  rb.AddTorque(-6, ForceMode2D::Force);  // over one step: -6 / 60 / 0.125 = -0.8 rad/s
  EXPECT_EQ(rb.angularVelocity(), 0);
  scene.Frame();
  EXPECT_NEAR(rb.angularVelocity(), -0.8f * Mathf::Rad2Deg, 1e-2f);
  scene.Frame();  // a force lasts one step
  EXPECT_NEAR(rb.angularVelocity(), -0.8f * Mathf::Rad2Deg, 1e-2f);
}

TEST_F(ForcesTest, VelocitiesReadBackAndMoveTheBody) {
  Rigidbody2D& rb = Disc();
  rb.SetVelocity({2, -3});
  rb.SetAngularVelocity(90);
  EXPECT_TRUE(ApproxEqual(rb.velocity(), {2, -3}));  // kept before the body exists
  EXPECT_FLOAT_EQ(rb.angularVelocity(), 90);
  scene.Frames(60);
  EXPECT_TRUE(ApproxEqual(rb.velocity(), {2, -3}));
  EXPECT_NEAR(rb.angularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(rb.position().x, 2, 1e-4f);
  EXPECT_NEAR(rb.position().y, -3, 1e-4f);
  EXPECT_NEAR(rb.transform().angle(), 90, 1e-2f);
  EXPECT_NEAR(rb.rotation(), 90, 1e-2f);

  rb.SetFreezeRotation(true);
  EXPECT_EQ(rb.angularVelocity(), 0);
  rb.AddTorque(5, ForceMode2D::Impulse);
  scene.Frame();
  EXPECT_NEAR(rb.transform().angle(), 90, 1e-2f);
}

TEST_F(ForcesTest, ForcesImpulsesDragAndMass) {
  Rigidbody2D& rb = Disc();
  rb.SetMass(2);
  rb.AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_TRUE(ApproxEqual(rb.velocity(), {2, 0}));
  EXPECT_NEAR(rb.inertia(), 0.25f, 1e-5f);  // the shape's inertia, scaled to the mass
  rb.SetVelocity({});
  rb.AddForce({120, 0});  // 120 N on 2 kg for 1/60 s: 1 m/s
  scene.Frame();
  EXPECT_NEAR(rb.velocity().x, 1, 1e-5f);
  rb.SetDrag(1);  // Box2D damping: v / (1 + dt c) per step
  scene.Frame();
  EXPECT_NEAR(rb.velocity().x, 1 / (1 + Time::kFixedFrame), 1e-5f);

  rb.SetUseAutoMass(true);  // a disc of density 1: pi r²
  EXPECT_NEAR(rb.inertia(), 0.5f * Mathf::PI * 0.25f * 0.25f, 1e-5f);

  LogCapture log;
  rb.SetMass(-1);
  EXPECT_TRUE(log.Contains("is not positive"));
  EXPECT_GT(rb.mass(), 0);
}

TEST_F(ForcesTest, StaticAndKinematicBodiesIgnoreForces) {
  for (RigidbodyType2D type : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic}) {
    Rigidbody2D& rb = Disc({3, 0});
    rb.SetBodyType(type);
    rb.AddForce({5, 5}, ForceMode2D::Impulse);
    rb.AddTorque(5, ForceMode2D::Impulse);
    EXPECT_TRUE(ApproxEqual(rb.velocity(), {0, 0}));
    EXPECT_EQ(rb.angularVelocity(), 0);
  }
}

TEST(PhysicsWithoutWorld, SettingsAreKeptAndForcesDroppedWithOneWarning) {
  Scene scene;
  GameObject& o = scene.CreateGameObject("Lonely");
  auto& rb = o.AddComponent<Rigidbody2D>();
  o.AddComponent<CircleCollider2D>();
  LogCapture log;
  rb.SetVelocity({1, 2});
  rb.AddForce({1, 0}, ForceMode2D::Impulse);
  rb.AddTorque(1);
  scene.Frames(3);
  EXPECT_TRUE(ApproxEqual(rb.velocity(), {1, 2}));
  EXPECT_EQ(log.Count("there is no PhysicsWorld"), 1);

  // A world that arrives later picks everything up.
  PhysicsWorld world;
  world.gravity = {0, 0};
  scene.AddSystem(&world);
  scene.Frames(60);
  EXPECT_NEAR(rb.position().x, 1, 1e-4f);
  EXPECT_NEAR(o.transform().position().y, 2, 1e-4f);
}

}  // namespace
