// Component hooks and their order; activation; destruction; focus; visibility.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace {

// Checks when components get their hooks, by comparing this shared list of event names with the
// expected order. Recorder appends its id and the hook's name, and tests clear the list between
// phases so that each comparison covers one step. Awake and OnEnable run while a component is
// being added, Start waits for the next frame in which the component is active, and destruction
// waits for the end of the frame. Further tests cover lookup by name or path, leaving the camera's
// view, and setting fields before Awake.
std::vector<std::string> events;

struct Recorder : Component {
  std::string id;
  // The id comes through the constructor because Awake already uses it, before AddComponent
  // returns.
  explicit Recorder(std::string n) : id(std::move(n)) {}
  void Awake() override { events.push_back(id + ".Awake"); }
  void OnEnable() override { events.push_back(id + ".OnEnable"); }
  void Start() override { events.push_back(id + ".Start"); }
  void Update() override { events.push_back(id + ".Update"); }
  void LateUpdate() override { events.push_back(id + ".LateUpdate"); }
  void OnDisable() override { events.push_back(id + ".OnDisable"); }
  void OnDestroy() override { events.push_back(id + ".OnDestroy"); }
  void OnApplicationFocus(bool f) override { events.push_back(id + (f ? ".Focus" : ".Blur")); }
};

struct LifecycleTest : ::testing::Test {
  // The list is global and outlives the fixture, so entries from the previous test have to go.
  void SetUp() override { events.clear(); }
  Scene scene;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtAddThenStartBeforeFirstUpdate) {
  GameObject& a = scene.CreateGameObject("a");
  a.AddComponent<Recorder>("a");
  GameObject& b = scene.CreateGameObject("b");
  b.AddComponent<Recorder>("b");
  EXPECT_EQ(events, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  events.clear();
  scene.Frame();
  // Each phase runs through all components before the next begins, so b.Start comes before
  // a.Update.
  EXPECT_EQ(events, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                              "b.LateUpdate"}));
  events.clear();
  scene.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentDisablesChildrenAndReactivationEnablesThem) {
  GameObject& parent = scene.CreateGameObject("p");
  GameObject& child = scene.CreateGameObject("c", &parent);
  child.AddComponent<Recorder>("c");
  events.clear();
  parent.SetActive(false);
  // The child's own flag stays true; only its state in the hierarchy follows the parent. That is
  // why it comes back by itself when the parent is activated.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnDisable"}));
  events.clear();
  scene.Frame();
  EXPECT_TRUE(events.empty()) << "no Start or Update while inactive";
  parent.SetActive(true);
  scene.Frame();
  // Start was still owed from before the deactivation, so it comes after OnEnable and before the
  // first Update.
  EXPECT_EQ(events, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateButKeepsObjectActive) {
  GameObject& a = scene.CreateGameObject("a");
  auto& r = a.AddComponent<Recorder>("a");
  scene.Frame();
  events.clear();
  // OnDisable runs inside this call, and the frame that follows adds neither Update nor
  // LateUpdate.
  r.SetEnabled(false);
  scene.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnDisable"}));
  events.clear();
  r.SetEnabled(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // Without this guard another object would be created in each frame, and the second list
      // would hold more than one start.
      if (done) return;
      done = true;
      gameObject().scene().CreateGameObject("late").AddComponent<Recorder>("late");
    }
  };
  scene.CreateGameObject("s").AddComponent<Spawner>();
  scene.Frame();
  // The new component gets its first two hooks inside AddComponent, but no LateUpdate in the frame
  // that created it.
  EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  events.clear();
  scene.Frame();
  EXPECT_EQ(events, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject& a = scene.CreateGameObject("a");
  scene.CreateGameObject("child", &a).AddComponent<Recorder>("child");
  scene.Frame();
  events.clear();
  Destroy(a);
  // Destroy only marks the object: it can still be found and gets one more full frame. Its child
  // goes with it, hooks included.
  EXPECT_NE(scene.Find("a"), nullptr);
  scene.Frame();
  EXPECT_EQ(scene.Find("a"), nullptr);
  EXPECT_EQ(scene.Find("child"), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"child.Update", "child.LateUpdate", "child.OnDisable", "child.OnDestroy"}));
}

TEST_F(LifecycleTest, FocusReachesLiveComponents) {
  scene.CreateGameObject("a").AddComponent<Recorder>("a");
  GameObject& off = scene.CreateGameObject("off");
  off.AddComponent<Recorder>("off");
  off.SetActive(false);
  // Drops the OnDisable that SetActive has just recorded, so only focus events are compared.
  events.clear();
  scene.SetApplicationFocus(false);
  scene.SetApplicationFocus(true);
  EXPECT_EQ(events, (std::vector<std::string>{"a.Blur", "a.Focus"}));
}

TEST_F(LifecycleTest, FindAndTransformPaths) {
  GameObject& root = scene.CreateGameObject("Root");
  GameObject& panel = scene.CreateGameObject("Panel", &root);
  GameObject& icon = scene.CreateGameObject("Icon", &panel);
  EXPECT_EQ(root.transform().Find("Panel/Icon"), &icon.transform());
  // A bare name is also found below the direct children: Icon is a grandchild of Root.
  EXPECT_EQ(root.transform().Find("Icon"), &icon.transform());
  EXPECT_EQ(root.transform().Find("Nope"), nullptr);
  EXPECT_EQ(GameObject::Find("Icon"), &icon);
  panel.SetActive(false);
  // Icon's own flag is still set, but its inactive parent hides it from this search.
  EXPECT_EQ(GameObject::Find("Icon"), nullptr) << "Find sees active objects only";
}

// A unit square around the object's position, which counts how often it leaves the view. It
// registers itself with the scene in Awake and has to unregister in its destructor, since the
// scene was given a pointer to it. The destructor goes through Scene::current, so the scene must
// still be current at that time.
struct Box : Component, BoundedComponent {
  int invisible = 0;
  void Awake() override { gameObject().scene().RegisterBounded(&gameObject(), this); }
  ~Box() override { Scene::current->UnregisterBounded(this); }
  bool WorldBounds(Vector2& mn, Vector2& mx) const override {
    Vector3 p = transform().position();
    mn = {p.x - 0.5f, p.y - 0.5f};
    mx = {p.x + 0.5f, p.y + 0.5f};
    return true;
  }
  void OnBecameInvisible() override { ++invisible; }
};

TEST_F(LifecycleTest, BecameInvisibleOnceWhenLeavingTheCameraView) {
  Screen::width = 1080;
  Screen::height = 1920;
  GameObject& cam = scene.CreateGameObject("Main Camera");
  Camera& camera = cam.AddComponent<Camera>();
  camera.orthographicSize = 10;
  Box& box = scene.CreateGameObject("box").AddComponent<Box>();
  scene.Frame();
  EXPECT_EQ(box.invisible, 0);
  // The lower edge is at 10.6 - 0.5 = 10.1, so no part of the box is left in view.
  box.transform().localPosition = {0, 10.6f, 0};  // just above the top edge (half height 10)
  scene.Frame();
  EXPECT_EQ(box.invisible, 1);
  scene.Frames(3);
  EXPECT_EQ(box.invisible, 1) << "announced once per exit";
  box.transform().localPosition = {0, 0, 0};
  // The box has to be seen again for a frame, or the next move would not count as a new exit.
  scene.Frame();
  // The right edge is at -6.2 + 0.5 = -5.7, just past the left border at -5.625.
  box.transform().localPosition = {-6.2f, 0, 0};  // half width is 10 * 9/16 = 5.625
  scene.Frame();
  EXPECT_EQ(box.invisible, 2);
}

}  // namespace

namespace {
struct Configured : Component {
  int value = 0;
  // Starts at -1, so an Awake that did not run can be told from one that saw the default 0.
  int seenInAwake = -1;
  void Awake() override { seenInAwake = value; }
};

TEST(LifecycleConfigTest, AddComponentWithSetsFieldsBeforeAwake) {
  Scene scene;
  // The function runs before Awake. Setting the field on the returned component would be too late,
  // since Awake has run by then.
  auto& c = scene.CreateGameObject("c").AddComponentWith<Configured>([](Configured& x) { x.value = 7; });
  EXPECT_EQ(c.seenInAwake, 7);
}
}  // namespace
