// The object pool, bullets, shells and shadows.
#include <cmath>

#include "blast/bullet.h"
#include "blast/bullet_shell.h"
#include "blast/shadow.h"
#include "blast_fixture.h"
#include "platform/core/camera.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/ui/sprite_renderer.h"

namespace {

// The force acts as a single impulse, so the launch speed is 2 / 0.5 = 4 units a second. The
// timings below rest on that figure.
constexpr float kBulletForce = 2;
constexpr float kMass = 0.5f;

// A bullet (with its shadow as a child), built switched off like the scene's template.
Prefab BulletPrefab(int maxCollisionCount) {
  // The count is captured by value because the pool runs this function after BulletPrefab has
  // returned.
  return [maxCollisionCount](Scene& scene) -> GameObject& {
    GameObject& o = scene.CreateGameObject("Bullet");
    // Switched off before any component is added, so that nothing launches while the force, the
    // collision limit and the shadow are still unset.
    o.SetActive(false);
    o.tag = "Bullet";
    Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
    rb.SetMass(kMass);
    o.AddComponent<CircleCollider2D>().radius = 0.1f;
    o.AddComponent<SpriteRenderer>();
    Bullet& b = o.AddComponent<Bullet>();
    b.force = kBulletForce;
    b.maxCollisionCount = maxCollisionCount;
    GameObject& s = scene.CreateGameObject("BulletShadow", &o);
    // A tilt that the launch has to remove; with 0 here the later check of the shadow's angle
    // would prove less.
    s.transform().localEulerAngles.z = 30;
    Shadow& shadow = s.AddComponent<Shadow>();
    shadow.ballTransform = &o.transform();
    // Both scales are 1, so the distance can't change the shadow's size and these tests see its
    // position alone.
    shadow.minDist = 0, shadow.maxDist = 10, shadow.minDistScale = 1, shadow.maxDistScale = 1;
    shadow.yPos = -9, shadow.waitTime = 0.1f;
    b.shadow = &shadow;
    return o;
  };
}

Prefab ShellPrefab() {
  // Built in the same order as the bullet, switched off first. It sets no force, since the shell
  // draws its own push and spin when it is switched on.
  return [](Scene& scene) -> GameObject& {
    GameObject& o = scene.CreateGameObject("Shell");
    o.SetActive(false);
    o.tag = "Shell";
    o.AddComponent<Rigidbody2D>().SetMass(kMass);
    o.AddComponent<CircleCollider2D>().radius = 0.1f;
    BulletShell& shell = o.AddComponent<BulletShell>();
    GameObject& s = scene.CreateGameObject("ShellShadow", &o);
    Shadow& shadow = s.AddComponent<Shadow>();
    shadow.ballTransform = &o.transform();
    shadow.minDist = 0, shadow.maxDist = 10, shadow.minDistScale = 1, shadow.maxDistScale = 1;
    shadow.yPos = -9, shadow.waitTime = 0.1f;
    shell.shadow = &shadow;
    return o;
  };
}

class PoolTest : public ::testing::Test, protected BlastScene {};

// Copies lie in the order of the items, two of the first and then one of the second. An item of
// size 0 adds none, and its tag is missing from the count instead of standing there with 0.
TEST_F(PoolTest, WarmsUpEveryItemInOrderSwitchedOff) {
  ObjectPooler& pool = Pool({{TaggedPrefab("PlusOne"), 2}, {TaggedPrefab("PlusTwo"), 1}, {TaggedPrefab("None"), 0}});
  scene.Frame();
  ASSERT_EQ(pool.pooledObjects.size(), 3u);
  EXPECT_EQ(pool.pooledObjects[0]->tag, "PlusOne");
  EXPECT_EQ(pool.pooledObjects[1]->tag, "PlusOne");
  EXPECT_EQ(pool.pooledObjects[2]->tag, "PlusTwo");
  for (GameObject* o : pool.pooledObjects) {
    EXPECT_FALSE(o->activeSelf());
    // Switching a copy on even for a moment while warming up would count here. For a bullet that
    // would mean a launch.
    EXPECT_EQ(o->GetComponent<EnableCounter>()->enables, 0) << "nothing of a copy runs in the pool";
  }
  EXPECT_EQ(pool.CountByTag(), (std::map<std::string, int>{{"PlusOne", 2}, {"PlusTwo", 1}}));
}

// Being in use is nothing but the active flag: asking twice without switching on gives the same
// copy. The search skips the PlusOne at index 0, hands out 1 and 2, and then appends a new copy at
// index 3.
TEST_F(PoolTest, HandsOutTheFirstFreeCopyAndGrowsWhenAllAreInUse) {
  ObjectPooler& pool = Pool({{TaggedPrefab("PlusOne"), 1}, {TaggedPrefab("PlusTwo"), 2}});
  scene.Frame();
  GameObject* first = pool.GetPooledObject("PlusTwo");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, pool.pooledObjects[1]);
  EXPECT_EQ(pool.GetPooledObject("PlusTwo"), first) << "not taken until switched on";

  first->SetActive(true);
  GameObject* second = pool.GetPooledObject("PlusTwo");
  EXPECT_EQ(second, pool.pooledObjects[2]);
  second->SetActive(true);

  GameObject* third = pool.GetPooledObject("PlusTwo");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(pool.pooledObjects.size(), 4u);
  EXPECT_EQ(pool.pooledObjects.back(), third);
  EXPECT_EQ(third->tag, "PlusTwo");
  EXPECT_FALSE(third->activeSelf());
  EXPECT_EQ(pool.CountByTag()["PlusTwo"], 3);

  first->SetActive(false);
  // The earliest free copy wins over the new one at the back, which is also still off, so the pool
  // does not grow again.
  EXPECT_EQ(pool.GetPooledObject("PlusTwo"), first) << "free again once switched off";
  EXPECT_EQ(pool.pooledObjects.size(), 4u);
}

// A known tag with no copies makes the pool grow on demand, while a tag without an item gives
// null. Callers have to tell the two apart by checking the pointer.
TEST_F(PoolTest, UnknownTagGivesNoneAndAnEmptyItemIsStillFound) {
  ObjectPooler& pool = Pool({{TaggedPrefab("PlusOne"), 1}, {TaggedPrefab("PickupSpark"), 0}});
  scene.Frame();
  EXPECT_EQ(pool.GetPooledObject("HitParticles"), nullptr);
  GameObject* spark = pool.GetPooledObject("PickupSpark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->tag, "PickupSpark");
  EXPECT_EQ(pool.GetPooledObject("PickupSpark"), spark);
  EXPECT_EQ(pool.CountByTag(), (std::map<std::string, int>{{"PickupSpark", 1}, {"PlusOne", 1}}));
}

class BulletTest : public ::testing::Test, protected BlastScene {
 protected:
  // Position and angle come before switching on, because the launch reads the bullet's direction
  // at that moment. The pool must have a Bullet item, as the pointer is used unchecked.
  GameObject& Fire(ObjectPooler& pool, Vector2 at, float angle) {
    GameObject* b = pool.GetPooledObject("Bullet");
    b->transform().SetPosition(at);
    b->transform().SetAngle(angle);
    b->SetActive(true);
    return *b;
  }
  GameObject& Wall(const char* tag, Vector2 at) {
    GameObject& w = scene.CreateGameObject(tag);
    w.tag = tag;
    w.transform().localPosition = at;
    // The box is 1 wide and 20 high, so the face towards a shot from the left lies half a unit
    // before the given x.
    w.AddComponent<BoxCollider2D>().size = {1, 20};
    return w;
  }
};

// At 90 degrees the right axis points up, so the velocity is (0, 4). The shadow is detached so
// that it does not turn with the bullet, and it reaches its line at y = -9 on the next frame.
TEST_F(BulletTest, SwitchingOnLaunchesAlongItsRightAxisWithAPelletAndItsShadow) {
  ObjectPooler& pool = Pool({{BulletPrefab(3), 1}});
  scene.Frame();
  GameObject& b = Fire(pool, {1, 2}, 90);
  Bullet& bullet = *b.GetComponent<Bullet>();
  Vector2 v = bullet.rb->velocity();
  EXPECT_NEAR(v.x, 0, 1e-5f);
  EXPECT_NEAR(v.y, kBulletForce / kMass, 1e-5f);
  const Sprite* look = bullet.thisRenderer->sprite;
  EXPECT_TRUE(look == &pellets[0] || look == &pellets[1]);

  Transform& shadow = bullet.shadow->transform();
  EXPECT_EQ(shadow.parent(), nullptr) << "the shadow leaves the bullet's hierarchy";
  EXPECT_FLOAT_EQ(shadow.angle(), 0);
  EXPECT_TRUE(shadow.gameObject().activeInHierarchy());
  scene.Frame();
  EXPECT_NEAR(shadow.position().x, b.transform().position().x, 1e-5f);
  EXPECT_FLOAT_EQ(shadow.position().y, -9);

  // Once detached, the shadow no longer goes off together with its former parent. The bullet has
  // to switch it off itself.
  b.SetActive(false);
  EXPECT_FALSE(shadow.gameObject().activeSelf());
}

TEST_F(BulletTest, CountsOnlyBorderAndFloorHits) {
  struct Case {
    std::vector<const char*> hits;
    int maxCount;
    bool activeAfter;
  };
  const Case cases[] = {
      {{"Border"}, 1, false},
      {{"Floor"}, 1, false},
      {{"Rim", "Ball", "Untagged"}, 1, true},
      {{"Border", "Rim"}, 2, true},
      {{"Border", "Floor"}, 2, false},
  };
  ObjectPooler& pool = Pool({{BulletPrefab(1), 1}});
  scene.Frame();
  for (const Case& c : cases) {
    GameObject& b = Fire(pool, {0, 0}, 0);
    Bullet& bullet = *b.GetComponent<Bullet>();
    bullet.maxCollisionCount = c.maxCount;
    // The same copy is fired in every case, so the count must start again at 0 with each launch.
    // Hits left from the last case would end the next one early.
    EXPECT_EQ(bullet.collisionCount, 0);
    for (const char* tag : c.hits) {
      GameObject& other = scene.CreateGameObject(tag);
      other.tag = tag;
      // A hand-made contact with just the other object filled in is enough, since the bullet is
      // judged by that object's tag. Border and Rim with a limit of 2 count as 1 and leave it on;
      // Border and Floor reach 2.
      Collision2D hit;
      hit.gameObject = &other;
      bullet.OnCollisionEnter2D(hit);
    }
    EXPECT_EQ(b.activeSelf(), c.activeAfter) << c.hits.size() << " hits, max " << c.maxCount;
    // Frees the copy for the next case; a bullet left on would make the pool grow.
    b.SetActive(false);
  }
}

TEST_F(BulletTest, VanishesOnItsFirstRealBorderContact) {
  ObjectPooler& pool = Pool({{BulletPrefab(1), 1}});
  Wall("Border", {3, 0});
  scene.Frame();
  GameObject& b = Fire(pool, {0, 0}, 0);
  // The wall's face is at x = 2.5 and the bullet's radius is 0.1, so they meet after about 2.4 / 4
  // = 0.6 s, or 36 frames. Sixty frames leave enough room and still end the loop if nothing
  // happens.
  for (int i = 0; i < 60 && b.activeSelf(); ++i) scene.Frame();
  EXPECT_FALSE(b.activeSelf());
  EXPECT_LT(b.transform().position().x, 3) << "stopped at the wall";
}

TEST_F(BulletTest, SwitchedOffWhenItLeavesTheView) {
  GameObject& cam = scene.CreateGameObject("Camera");
  cam.AddComponent<Camera>().orthographicSize = 10;
  ObjectPooler& pool = Pool({{BulletPrefab(5), 1}});
  scene.Frame();
  GameObject& b = Fire(pool, {0, 0}, 90);
  scene.Frame();
  EXPECT_TRUE(b.activeSelf());
  // 4 units a second upwards: out of the top (y = 10) after about 2.5 s.
  int frames = 0;
  // The limit of 400 ends the loop if the bullet is never switched off. About 150 frames are
  // expected, and the tolerance of 4 covers the frame already run and the moment at which the view
  // reports it gone.
  while (b.activeSelf() && frames < 400) {
    scene.Frame();
    ++frames;
  }
  EXPECT_FALSE(b.activeSelf());
  EXPECT_GT(b.transform().position().y, 10);
  EXPECT_NEAR(frames, 2.5f * 60, 4);
}

TEST_F(BulletTest, ShellIsThrownAlongItsUpAxisWithAWholeNumberSpin) {
  ObjectPooler& pool = Pool({{ShellPrefab(), 1}});
  scene.Frame();
  // The throw is random, so it is repeated. No frame runs in the loop, which leaves the velocity
  // just as the throw set it.
  for (int i = 0; i < 20; ++i) {
    GameObject* s = pool.GetPooledObject("Shell");
    // The single copy is reused, so leftover speed would show: two throws added together would
    // already give a push of at least 20, above the limit of 15.
    ASSERT_EQ(s, pool.pooledObjects[0]);
    s->transform().SetPosition({0, 0});
    s->transform().SetAngle(180);  // up is (0, -1)
    s->SetActive(true);
    BulletShell& shell = *s->GetComponent<BulletShell>();
    Vector2 v = shell.shellRB->velocity();
    EXPECT_NEAR(v.x, 0, 1e-4f);
    // Velocity times mass gives back the impulse. The sign is turned because the shell flies down,
    // so a push of 10 to 15 is a speed of 20 to 30.
    const float push = -v.y * kMass;
    EXPECT_GE(push, 10 - 1e-4f);
    EXPECT_LE(push, 15 + 1e-4f);
    // The spin is turned back into the torque impulse: degrees to radians, times the inertia. It
    // must be a whole number from 50 to 99, which fits an integer range whose upper end, 100, is
    // excluded.
    const float torque = shell.shellRB->angularVelocity() * Mathf::Deg2Rad * shell.shellRB->inertia();
    EXPECT_NEAR(torque, std::round(torque), 1e-2f);
    EXPECT_GE(std::round(torque), 50);
    EXPECT_LE(std::round(torque), 99);
    EXPECT_EQ(shell.shadow->transform().parent(), nullptr);
    EXPECT_TRUE(shell.shadow->gameObject().activeSelf());
    s->SetActive(false);
    EXPECT_FALSE(shell.shadow->gameObject().activeSelf());
  }
}

class ShadowTest : public ::testing::Test, protected BlastScene {
 protected:
  // With these ranges the scale is 1 - 0.5 * (dist - 1) / 4, the fraction being kept between 0 and
  // 1. The ball and the shadow are separate root objects, so moving one does not carry the other
  // along.
  ShadowTest() {
    GameObject& b = scene.CreateGameObject("Ball");
    ball = &b.transform();
    GameObject& s = scene.CreateGameObject("Shadow");
    shadow = &s.AddComponent<Shadow>();
    shadow->ballTransform = ball;
    shadow->minDist = 1, shadow->maxDist = 5;
    shadow->minDistScale = 1, shadow->maxDistScale = 0.5f;
    shadow->yPos = -4;
  }
  Transform* ball;
  Shadow* shadow;
};

TEST_F(ShadowTest, ScalesWithTheDistanceClampedToItsRange) {
  struct Case {
    float height;  // of the ball above the shadow line
    float scale;
  };
  // At height 3 the fraction is (3 - 1) / 4 = 0.5, which gives 0.75. Heights 0.2 and 9 lie outside
  // the range and keep the end values 1 and 0.5.
  const Case cases[] = {{3, 0.75f}, {1, 1}, {0.2f, 1}, {5, 0.5f}, {9, 0.5f}};
  // With no wait the scale is renewed on each frame, so one frame per case is enough.
  shadow->waitTime = 0;
  for (const Case& c : cases) {
    // Both objects get the same x, so the distance is the height alone.
    shadow->transform().localPosition = {2, -4};
    ball->localPosition = {2, -4 + c.height};
    scene.Frame();
    EXPECT_NEAR(shadow->transform().localScale.x, c.scale, 1e-5f) << c.height;
    EXPECT_FLOAT_EQ(shadow->transform().localScale.y, shadow->transform().localScale.x);
    EXPECT_FLOAT_EQ(shadow->transform().localScale.z, shadow->transform().localScale.x);
  }
}

TEST_F(ShadowTest, FollowsEveryFrameButRescalesOnlyEveryWaitTime) {
  shadow->waitTime = 0.5f;
  shadow->transform().localPosition = {0, -4};
  ball->localPosition = {0, -1};  // 3 above: scale 0.75 at the first rescale
  int rescaledAt = -1;
  for (int frame = 1; frame <= 40; ++frame) {
    // The ball moves sideways on every frame, so a shadow that followed only when it rescales
    // would fall behind.
    ball->localPosition.x = 0.1f * frame;
    scene.Frame();
    EXPECT_FLOAT_EQ(shadow->transform().position().x, 0.1f * frame);
    EXPECT_FLOAT_EQ(shadow->transform().position().y, -4);
    // Remembers the first frame on which the scale leaves its starting value of 1; later changes
    // do not overwrite it.
    if (rescaledAt < 0 && shadow->transform().localScale.x != 1) rescaledAt = frame;
  }
  // 0.5 s of 1/60 s frames, give or take the rounding of the summed frame times.
  EXPECT_GE(rescaledAt, 30);
  // Frame 30 is where the sum should reach 0.5 s. Rounding may leave it just short, which puts the
  // rescale on frame 31.
  EXPECT_LE(rescaledAt, 31);
  EXPECT_NEAR(shadow->dist, 3, 0.01f);
  EXPECT_NEAR(shadow->norm, 0.5f, 0.01f);

  // Higher up: the next rescale comes a full waitTime after the first.
  const float scale = shadow->transform().localScale.x;
  ball->localPosition.y = 1;
  // Forty frames have run, so this goes on to 28 frames after the first rescale, still before the
  // next one is due. Four more frames pass it with room for rounding.
  scene.Frames(rescaledAt + 28 - 40);
  EXPECT_FLOAT_EQ(shadow->transform().localScale.x, scale);
  scene.Frames(4);
  // The ball is now 5 above the line, the far end of the range, so the scale drops to 0.5.
  EXPECT_NEAR(shadow->transform().localScale.x, 0.5f, 0.01f);
}

}  // namespace
