// Private to platform/physics: buffers Box2D's contact callbacks during the step (and the ends
// of contacts that happen between steps, when fixtures or bodies go away) and turns them into
// the components' trigger and collision hooks after the step.
//
// Contacts are counted per pair of colliders and kind (trigger or solid), so a collider made of
// several fixtures, or one whose fixtures were rebuilt, makes one pair.
#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "platform/physics/collision_2d.h"
#include "platform/physics/internal/physics_registry.h"

class ContactDispatcher : public b2ContactListener {
 public:
  ContactDispatcher();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // After the step: brings the pairs up to date and calls the hooks. Contacts that end while the
  // hooks run are counted at the next dispatch.
  void Dispatch();
  // The world is going away: forgets every pair without reporting.
  void Clear();

 private:
  using Handle = physics_registry::Handle;

  struct Event {
    Handle a = 0, b = 0;  // a was made before b
    bool trigger = false;
    bool begin = false;
    int pointCount = 0;
    Vector2 points[b2_maxManifoldPoints];
    Vector2 normal;       // from a to b
    Vector2 relVelocity;  // b's velocity minus a's
  };

  enum Action : std::uint8_t { kNone = 0, kEnter = 1, kStay = 2, kExit = 4, kCollide = 8 };

  struct Pair {
    Handle a = 0, b = 0;
    bool trigger = false;
    int count = 0;             // touching Box2D contacts
    bool touching = false;     // at the last dispatch
    bool began = false;        // a contact began since the last dispatch
    std::uint8_t actions = 0;  // what this dispatch reports
    int pointCount = 0;        // the first touch since the last dispatch (solid pairs)
    Vector2 points[b2_maxManifoldPoints];
    Vector2 normal;
    Vector2 relVelocity;
  };

  Event MakeEvent(b2Contact* contact, bool begin) const;
  Pair& FindOrAddPair(const Event& e);
  void Apply(const Event& e);
  void SendTrigger(Action action, Handle self, Handle other);
  void SendCollision(const Pair& pair, Handle self, Handle other);
  // Fills collision_ as seen from self.
  bool FillCollision(const Pair& pair, Handle self, Handle other);

  std::vector<Event> events_;
  std::vector<Event> applying_;  // swapped with events_ so that hooks can add to a fresh buffer
  std::vector<Pair> pairs_;
  Collision2D collision_;
};
