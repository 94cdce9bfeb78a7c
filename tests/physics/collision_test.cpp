// Collision enter: who hears it, the contact points, normals, tags and relative velocity.
#include "tests/physics/physics_fixture.h"

namespace {

// The ball starts at y = 3 with radius 0.5 over a floor whose top is y = 0, so its lowest point
// falls 2.5 m. Both objects carry a log because each side gets its own Collision2D, seen from its
// own point of view.
TEST_F(PhysicsTest, CollisionEnterReportsContactPointTagAndVelocity) {
  GameObject& floor = BoxFloor(0);
  auto& floorLog = floor.AddComponent<ContactLog>();
  GameObject& ball = Ball("Ball", {1.5f, 3});
  ball.tag = "Player";
  auto& ballLog = ball.AddComponent<ContactLog>();
  scene.Frames(120);  // falls, lands, rests: one enter only

  // These must be ASSERTs: the code below indexes element 0, which would be out of range if no
  // enter had come.
  ASSERT_EQ(ballLog.collisions.size(), 1u);
  ASSERT_EQ(floorLog.collisions.size(), 1u);
  const Collision2D& mine = ballLog.collisions[0];
  EXPECT_EQ(mine.gameObject, &floor);
  EXPECT_TRUE(mine.gameObject->CompareTag("Ground"));
  EXPECT_TRUE(mine.collider->CompareTag("Ground"));
  EXPECT_EQ(mine.otherCollider, ball.GetComponent<CircleCollider2D>());
  EXPECT_EQ(mine.rigidbody, nullptr);  // the floor has no rigidbody
  EXPECT_EQ(mine.otherRigidbody, &Body(ball));
  ASSERT_GE(mine.contactCount, 1);
  EXPECT_EQ(mine.contactCount, static_cast<int>(mine.contacts.size()));
  EXPECT_NEAR(mine.contacts[0].point.x, 1.5f, 0.01f);
  EXPECT_NEAR(mine.contacts[0].point.y, 0, 0.05f);
  EXPECT_NEAR(mine.contacts[0].normal.x, 0, 1e-4f);
  EXPECT_NEAR(mine.contacts[0].normal.y, 1, 1e-4f);  // from the floor towards the ball
  // Falling 2.5 m gives about 7 m/s; the floor's velocity minus ours points up.
  EXPECT_NEAR(mine.relativeVelocity.y, 7.0f, 0.3f);

  // The floor's copy mirrors the ball's: other object, rigidbody, normal and relative velocity
  // swap sides or change sign, while the contact point stays the same.
  const Collision2D& theirs = floorLog.collisions[0];
  EXPECT_EQ(theirs.gameObject, &ball);
  EXPECT_TRUE(theirs.collider->CompareTag("Player"));
  EXPECT_EQ(theirs.rigidbody, &Body(ball));
  EXPECT_NEAR(theirs.contacts[0].normal.y, -1, 1e-4f);
  EXPECT_NEAR(theirs.relativeVelocity.y, -mine.relativeVelocity.y, 1e-5f);
  EXPECT_TRUE(ApproxEqual(theirs.contacts[0].point, mine.contacts[0].point));
}

// The rigidbody sits on Ship and the collider on its child Hull, so one landing has to reach the
// hooks of both objects.
TEST_F(PhysicsTest, CollisionReachesTheRigidbodysObjectFromAChildCollider) {
  EdgeFloor(0);
  GameObject& ship = scene.CreateGameObject("Ship");
  ship.transform().localPosition = {0, 3};
  ship.AddComponent<Rigidbody2D>();
  auto& shipLog = ship.AddComponent<ContactLog>();
  GameObject& hull = scene.CreateGameObject("Hull", &ship);
  hull.transform().localPosition = {0.5f, -1};
  hull.AddComponent<CircleCollider2D>();
  auto& hullLog = hull.AddComponent<ContactLog>();
  scene.Frames(90);
  ASSERT_EQ(hullLog.collisions.size(), 1u);
  ASSERT_EQ(shipLog.collisions.size(), 1u);
  EXPECT_EQ(shipLog.collisions[0].otherCollider, hull.GetComponent<CircleCollider2D>());
  EXPECT_EQ(shipLog.collisions[0].otherRigidbody, ship.GetComponent<Rigidbody2D>());
  // The ship's x of 0 plus the hull's local offset of 0.5 puts the contact under the hull, not
  // under the ship.
  EXPECT_NEAR(hullLog.collisions[0].contacts[0].point.x, 0.5f, 0.05f);
  EXPECT_EQ(hullLog.entries[0].other, "Floor");
}

// Box2D makes contacts only where at least one body is dynamic, so this overlap stays silent
// although the shapes intersect.
TEST_F(PhysicsTest, StaticAndKinematicCollidersNeverReportToEachOther) {
  world.gravity = {0, 0};
  GameObject& wall = BoxFloor(0);
  auto& wallLog = wall.AddComponent<ContactLog>();
  GameObject& mover = scene.CreateGameObject("Mover");
  mover.transform().localPosition = {0, 0.2f};  // overlapping the wall
  mover.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
  mover.AddComponent<BoxCollider2D>();
  scene.Frames(5);
  EXPECT_TRUE(wallLog.entries.empty());
}

// Destroying a Box2D fixture ends its contacts, and the replacement begins new ones. The ball
// never left the floor, so that new beginning must not reach the hook as a second enter.
TEST_F(PhysicsTest, RebuildingATouchingColliderReportsNoNewEnter) {
  BoxFloor(0);
  GameObject& ball = Ball("Ball", {0, 0.6f});
  auto& log = ball.AddComponent<ContactLog>();
  scene.Frames(30);
  ASSERT_EQ(log.Count("collision"), 1);
  auto* circle = ball.GetComponent<CircleCollider2D>();
  circle->friction = 0.9f;  // rebuilds the fixture
  scene.Frames(5);
  // The larger circle starts 0.1 deep in the floor. The solver pushes it out until the centre
  // rests at 0.6, still under the first enter.
  circle->radius = 0.6f;
  scene.Frames(30);
  EXPECT_EQ(log.Count("collision"), 1);
  EXPECT_NEAR(Pos(ball).y, 0.6f, kRestTolerance);
}

}  // namespace
