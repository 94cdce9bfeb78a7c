// A scene with a PhysicsWorld system, and the objects the physics tests build from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/edge_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

// Records every contact hook with the frame it came in; optional reactions for the hook tests.
class ContactLog : public Component {
 public:
  struct Entry {
    std::string event;  // "enter", "stay", "exit", "collision"
    std::string other;
    long frame;
  };
  std::vector<Entry> entries;
  std::vector<Collision2D> collisions;
  std::function<void(Collider2D&)> onTriggerEnter;
  std::function<void(Collider2D&)> onTriggerStay;

  void OnTriggerEnter2D(Collider2D& other) override {
    Add("enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerStay2D(Collider2D& other) override {
    Add("stay", other);
    if (onTriggerStay) onTriggerStay(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { Add("exit", other); }
  void OnCollisionEnter2D(const Collision2D& c) override {
    Add("collision", *c.collider);
    collisions.push_back(c);
  }

  int Count(std::string_view event) const {
    int n = 0;
    for (const Entry& e : entries) n += e.event == event;
    return n;
  }
  // Frame of the first such event, or -1.
  long FirstFrame(std::string_view event) const {
    for (const Entry& e : entries)
      if (e.event == event) return e.frame;
    return -1;
  }

 private:
  void Add(const char* event, Collider2D& other) { entries.push_back({event, other.name(), Time::frameCount}); }
};

// A scene with its physics, and builders for the usual objects. One at a time: PhysicsWorld is
// a singleton.
struct PhysicsScene {
  PhysicsScene() { scene.AddSystem(&world); }

  GameObject& Ball(const std::string& name, Vector2 position, float radius = 0.5f) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().localPosition = position;
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>().radius = radius;
    return o;
  }
  // A static box 40 wide whose top is at y = top, tagged "Ground".
  GameObject& BoxFloor(float top = 0) {
    GameObject& o = scene.CreateGameObject("Floor");
    o.tag = "Ground";
    o.transform().localPosition = {0, top - 0.5f};
    o.AddComponent<BoxCollider2D>().size = {40, 1};
    return o;
  }
  GameObject& EdgeFloor(float y = 0) {
    GameObject& o = scene.CreateGameObject("Floor");
    o.tag = "Ground";
    o.transform().localPosition = {0, y};
    o.AddComponent<EdgeCollider2D>().points = {{-20, 0}, {0, 0}, {20, 0}};
    return o;
  }
  // A static trigger box.
  GameObject& Zone(const std::string& name, Vector2 position, Vector2 size) {
    GameObject& o = scene.CreateGameObject(name);
    o.transform().localPosition = position;
    auto& box = o.AddComponent<BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    return o;
  }

  Scene scene;
  PhysicsWorld world;
};

class PhysicsTest : public ::testing::Test, protected PhysicsScene {};

inline Rigidbody2D& Body(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
inline Vector2 Pos(GameObject& o) { return o.transform().position(); }

// Box2D gives polygons and edges a skin of 2 linear slops; resting shapes settle within it.
inline constexpr float kPolygonSkin = 0.01f;
inline constexpr float kRestTolerance = 0.02f;
