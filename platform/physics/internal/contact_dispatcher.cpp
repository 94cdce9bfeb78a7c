/*
 * Box2D's callbacks only append events; nothing else happens while the world is locked. Dispatch
 * then folds the events into pairs_, works out what each pair reports, calls the hooks and drops
 * the pairs that no longer touch. Between those stages colliders are known only by handle and are
 * looked up again for each call, because a hook may destroy them. collision_ is one shared scratch
 * object, refilled before each collision hook, so its contents hold only for the duration of that
 * call.
 */
#include "platform/physics/internal/contact_dispatcher.h"

#include <algorithm>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/physics/internal/box2d_helpers.h"

ContactDispatcher::ContactDispatcher() {
  events_.reserve(64);
  applying_.reserve(64);
  pairs_.reserve(64);
  collision_.contacts.reserve(b2_maxManifoldPoints);
}

// Copies all that Dispatch needs, because Box2D may reuse or free the contact once the callback
// returns.
ContactDispatcher::Event ContactDispatcher::MakeEvent(b2Contact* contact, bool begin) const {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Handle ha = fa->GetUserData().pointer, hb = fb->GetUserData().pointer;
  // The collider made first is side a, so that hooks run in the same order in every process.
  const bool swapped = physics_registry::CreationOrder(hb) < physics_registry::CreationOrder(ha);
  Event e;
  e.a = swapped ? hb : ha;
  e.b = swapped ? ha : hb;
  e.trigger = fa->IsSensor() || fb->IsSensor();
  e.begin = begin;
  // End events and triggers keep zero points: Box2D computes no manifold for sensors.
  if (begin && !e.trigger) {
    // Box2D's normal points from fixture A to fixture B; ours from pair.a to pair.b.
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    e.pointCount = std::min(contact->GetManifold()->pointCount, static_cast<int32>(b2_maxManifoldPoints));
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(world.points[i]);
    // These are velocities of the centres of mass, without spin. With fixture A's body at (2,0)
    // and B's at (-1,0), rel is (-3,0); swapped sides make it (3,0).
    Vector2 rel = FromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    e.normal = swapped ? -FromB2(world.normal) : FromB2(world.normal);
    e.relVelocity = swapped ? -rel : rel;
  }
  return e;
}

void ContactDispatcher::BeginContact(b2Contact* contact) { events_.push_back(MakeEvent(contact, true)); }

void ContactDispatcher::EndContact(b2Contact* contact) { events_.push_back(MakeEvent(contact, false)); }

// The returned reference holds only until the next pair is added, which may reallocate pairs_.
ContactDispatcher::Pair& ContactDispatcher::FindOrAddPair(const Event& e) {
  for (Pair& p : pairs_)
    if (p.a == e.a && p.b == e.b && p.trigger == e.trigger) return p;
  Pair& p = pairs_.emplace_back();
  p.a = e.a;
  p.b = e.b;
  p.trigger = e.trigger;
  return p;
}

void ContactDispatcher::Apply(const Event& e) {
  Pair& p = FindOrAddPair(e);
  if (!e.begin) {
    // Two fixtures touching give a count of 2, and one end leaves 1, so the pair still touches.
    // The clamp covers an end whose begin is unknown: such a pair has no action and is erased by
    // the same Dispatch.
    p.count = std::max(0, p.count - 1);
    return;
  }
  // An end and a new begin in one batch, as when fixtures are rebuilt, bring the count from 1 to 0
  // and back. As touching is still true, this makes no second enter.
  ++p.count;
  if (!p.began && !p.touching) {  // the first touch: keep its points for collision enter
    p.pointCount = e.pointCount;
    std::copy(e.points, e.points + e.pointCount, p.points);
    p.normal = e.normal;
    p.relVelocity = e.relVelocity;
  }
  p.began = true;
}

void ContactDispatcher::Dispatch() {
  std::swap(events_, applying_);  // contacts ended by the hooks below go to the next dispatch
  for (const Event& e : applying_) Apply(e);
  applying_.clear();

  for (Pair& p : pairs_) {
    // Here touching still holds the last dispatch's state. A trigger pair that touches for two
    // steps goes from kEnter | kStay to kStay, then to kExit.
    const bool now = p.count > 0;
    p.actions = kNone;
    if (p.trigger) {
      if (now)
        p.actions = p.touching ? kStay : (kEnter | kStay);
      else if (p.touching)
        p.actions = kExit;
      else if (p.began)
        p.actions = kEnter | kExit;  // touched and let go within one step
    } else if (p.began && !p.touching) {
      // The count is not asked for, so a solid pair that touched and parted within one step still
      // reports its collision.
      p.actions = kCollide;
    }
    p.touching = now;
    p.began = false;
  }

  // The hooks cannot change pairs_ (they only add events), so indices stay valid.
  for (Action action : {kEnter, kStay, kExit})
    for (std::size_t i = 0; i < pairs_.size(); ++i)
      if (pairs_[i].actions & action) {
        // Each action runs over all pairs before the next one starts, so no stay comes before
        // another pair's enter.
        SendTrigger(action, pairs_[i].a, pairs_[i].b);
        SendTrigger(action, pairs_[i].b, pairs_[i].a);
      }
  for (std::size_t i = 0; i < pairs_.size(); ++i)
    if (pairs_[i].actions & kCollide) {
      SendCollision(pairs_[i], pairs_[i].a, pairs_[i].b);
      SendCollision(pairs_[i], pairs_[i].b, pairs_[i].a);
    }

  // Erased only after the hooks, since the loops above still read the pairs that ended. Solid
  // pairs that touch are kept, so further contacts do not count as a first touch.
  std::erase_if(pairs_, [](const Pair& p) { return !p.touching; });
}

void ContactDispatcher::SendTrigger(Action action, Handle self, Handle other) {
  for (std::size_t i = 0;; ++i) {
    // Looked up again before every call: the previous hook may have changed anything.
    Collider2D* me = physics_registry::FindCollider(self);
    Collider2D* them = physics_registry::FindCollider(other);
    if (!me || !them) return;
    // An exit passes even when a side is disabled, as disabling is one of the things that ends a
    // contact.
    if (action != kExit && (!me->isActiveAndEnabled() || !them->isActiveAndEnabled())) return;
    const auto& components = me->gameObject().components();
    // The list is fetched afresh on each pass, so components added or removed by a hook cannot
    // leave a stale size or reference.
    if (i >= components.size()) return;
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    switch (action) {
      case kEnter: c->OnTriggerEnter2D(*them); break;
      case kStay: c->OnTriggerStay2D(*them); break;
      default: c->OnTriggerExit2D(*them); break;
    }
  }
}

bool ContactDispatcher::FillCollision(const Pair& pair, Handle self, Handle other) {
  Collider2D* me = physics_registry::FindCollider(self);
  Collider2D* them = physics_registry::FindCollider(other);
  if (!me || !them || !me->isActiveAndEnabled() || !them->isActiveAndEnabled()) return false;
  // Both vectors are turned to self's view: the normal points from the other collider to self, and
  // the velocity is the other's minus self's. For floor a and ball b falling on it at (0,-5), the
  // ball gets normal (0,1) and velocity (0,5), the floor (0,-1) and (0,-5).
  const bool isA = self == pair.a;
  collision_.collider = them;
  collision_.otherCollider = me;
  collision_.rigidbody = them->attachedRigidbody();
  collision_.otherRigidbody = me->attachedRigidbody();
  collision_.gameObject = &them->gameObject();
  collision_.contacts.clear();
  for (int i = 0; i < pair.pointCount; ++i)
    collision_.contacts.push_back({pair.points[i], isA ? -pair.normal : pair.normal});
  collision_.contactCount = static_cast<int>(collision_.contacts.size());
  collision_.relativeVelocity = isA ? pair.relVelocity : -pair.relVelocity;
  return true;
}

// Target 0 is the collider's own object, target 1 its rigidbody's object. Running out of
// components moves on to the next target, while a lost or disabled collider ends the delivery
// altogether.
void ContactDispatcher::SendCollision(const Pair& pair, Handle self, Handle other) {
  for (int target = 0; target < 2; ++target) {
    for (std::size_t i = 0;; ++i) {
      if (!FillCollision(pair, self, other)) return;
      GameObject* obj = &collision_.otherCollider->gameObject();
      if (target == 1) {  // the rigidbody's object, when the collider sits on a child of it
        Rigidbody2D* rb = collision_.otherRigidbody;
        GameObject* rbObj = rb ? &rb->gameObject() : nullptr;
        // Without this an object holding both collider and rigidbody would hear the same collision
        // twice.
        if (!rbObj || rbObj == obj) return;
        obj = rbObj;
      }
      const auto& components = obj->components();
      if (i >= components.size()) break;
      Component* c = components[i].get();
      if (c->isActiveAndEnabled()) c->OnCollisionEnter2D(collision_);
    }
  }
}

void ContactDispatcher::Clear() {
  events_.clear();
  applying_.clear();
  pairs_.clear();
}
