// The 2D physics simulation (Box2D) as a scene system: the app creates one and adds it with
// Scene::AddSystem. There is one at a time (instance).
//
// Step(dt) runs once per logic frame with the scaled frame time (the scene skips it while the
// time scale is 0):
//   1. bodies whose transform was moved by code since the last step are teleported there (for
//      kinematic bodies and colliders without a rigidbody this is how they follow their
//      transforms); pending MovePosition calls set their velocities;
//   2. colliders join their bodies and rebuild their fixtures where something changed;
//   3. Box2D steps;
//   4. body poses are written back to the transforms;
//   5. the contacts buffered during the step are dispatched, in this order: trigger enter, trigger
//      stay, trigger exit, collision enter.
// A pair that touches and has a trigger on either side gets OnTriggerEnter2D on its first step,
// OnTriggerStay2D on every step it touches (the first included), and OnTriggerExit2D on the step
// after it stops touching (also when one side is disabled, deactivated or stops being simulated).
// Two solid colliders get OnCollisionEnter2D with the contact points when they start touching.
// Each event goes to every enabled component of the collider's object on both sides; collision
// enter also to the object of the attached rigidbody when the collider is on a child of it.
// Within each kind, pairs come in the order Box2D found them, and the side whose collider was
// made first hears first. As Box2D evaluates contacts before it moves the bodies, a moving body
// starts and stops touching one step after its poses overlap (a teleport is seen at once).
//
// Hooks may enable, disable, deactivate or destroy anything, including the other party: the
// colliders are looked up by a generation-counted id before each call, and a collider that left
// the simulation during the dispatch gets no more enter or stay until its exit at the next step.
// An exit with a collider that has been destroyed is not reported (there is nothing to pass).
//
// Box2D makes contacts only where one of the two bodies is dynamic: kinematic and static bodies
// (and colliders without a rigidbody) never report contacts with each other.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/core/scene.h"

class b2World;

class PhysicsWorld : public SceneSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* instance;

  Vector2 gravity{0, -9.81f};  // m/s², applied from the next step
  int velocityIterations = 8;
  int positionIterations = 3;

  void Step(float scaledDelta) override;

  // Internal, for the physics components.
  b2World& world();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
