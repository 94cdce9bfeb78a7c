// Teardown in either order, and a step that allocates nothing once warm.
#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/physics/physics_fixture.h"

namespace {
// Shared by the replaced operators below; tests compare two readings, because the test framework
// and the set-up allocate too.
std::atomic<long> allocations{0};
}  // namespace

// Every operator new of this test program is counted.
void* operator new(std::size_t size) {
  ++allocations;
  // malloc(0) may return null without having failed, so a request for 0 bytes asks for 1 and null
  // can only mean out of memory.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwarding counts an array allocation once, in the single-object form.
void* operator new[](std::size_t size) { return operator new(size); }
// Memory came from malloc, so every replaced delete, sized or not, must give it back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A contact hook that allocates nothing itself.
class Counter : public Component {
 public:
  // A plain counter, where ContactLog would grow vectors and strings and spoil the allocation
  // count.
  int events = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++events; }
  void OnTriggerStay2D(Collider2D&) override { ++events; }
  void OnTriggerExit2D(Collider2D&) override { ++events; }
  void OnCollisionEnter2D(const Collision2D& c) override { events += c.contactCount; }
};

TEST_F(PhysicsTest, StepAllocatesNothingAfterWarmUp) {
  BoxFloor(0);
  GameObject& zone = Zone("Zone", {0, 1}, {30, 2});
  auto& counter = zone.AddComponent<Counter>();
  for (int i = 0; i < 8; ++i) Ball("Ball", {-8.0f + 2 * i, 1.0f + i});
  GameObject& bouncer = Ball("Bouncer", {9, 6});
  bouncer.GetComponent<CircleCollider2D>()->bounciness = 0.9f;
  bouncer.AddComponent<Counter>();
  // It has no rigidbody and stands clear of the balls, so changing its scale exercises only the
  // rebuilding.
  GameObject& spinner = scene.CreateGameObject("Spinner");  // rebuilt every step
  spinner.transform().localPosition = {-12, 4};
  spinner.AddComponent<PolygonCollider2D>().points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  // The warm-up lets the balls land and the buffers grow to their working size before counting
  // starts.
  scene.Frames(120);

  const long before = allocations.load();
  int eventsBefore = counter.events;
  for (int i = 0; i < 240; ++i) {
    spinner.transform().localScale = {1 + 0.001f * i, 1, 1};
    // Stepping the world directly keeps the rest of a scene frame out of the measurement.
    world.Step(Time::kFixedFrame);
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(counter.events - eventsBefore, 240);  // stays were dispatched meanwhile
}

// Locals are destroyed in reverse order of declaration, so the order of the two declarations in
// each block decides which goes first.
TEST(PhysicsLifetime, WorldMayGoBeforeOrAfterTheScene) {
  {
    Scene scene;
    PhysicsWorld world;  // destroyed first
    scene.AddSystem(&world);
    GameObject& o = scene.CreateGameObject("Ball");
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>();
    scene.CreateGameObject("Floor").AddComponent<EdgeCollider2D>();
    scene.Frames(3);
  }
  EXPECT_EQ(PhysicsWorld::instance, nullptr);
  {
    PhysicsWorld world;
    Scene scene;  // destroyed first
    scene.AddSystem(&world);
    GameObject& o = scene.CreateGameObject("Ball");
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>();
    scene.Frames(3);
    // The ball goes while the world is still running, so the next frame has to cope with its
    // removal.
    Destroy(o);
    scene.Frame();
  }
  EXPECT_EQ(PhysicsWorld::instance, nullptr);
}

}  // namespace
