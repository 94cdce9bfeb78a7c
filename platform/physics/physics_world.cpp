/*
 * Owns the Box2D world and its contact listener, and drives the registered components around each
 * simulation step. Components create their bodies in the world that instance points to and keep
 * raw pointers into it, so the destructor must make them let go before the world frees its bodies.
 */
#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/internal/box2d_helpers.h"
#include "platform/physics/internal/contact_dispatcher.h"
#include "platform/physics/internal/physics_registry.h"
#include "platform/physics/rigidbody_2d.h"

struct PhysicsWorld::Impl {
  b2World world{b2Vec2(0, -9.81f)};
  ContactDispatcher dispatcher;
  Vector2 appliedGravity{0, -9.81f};
};

PhysicsWorld* PhysicsWorld::instance = nullptr;

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
  if (instance) Log::Warning("A second PhysicsWorld was created; bodies made from now on go to the new one");
  instance = this;
  impl_->world.SetContactListener(&impl_->dispatcher);
  impl_->world.SetGravity(ToB2(gravity));
  impl_->appliedGravity = gravity;
}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the world (teardown order): they drop their pointers into it.
  b2World* w = &impl_->world;
  // ForgetBody reads velocities from the body, so this must run while the world still exists.
  // Components whose bodies live in another world are left alone.
  for (Rigidbody2D* rb : physics_registry::Rigidbodies())
    if (rb->body_ && rb->body_->GetWorld() == w) rb->ForgetBody();
  for (Collider2D* c : physics_registry::Colliders())
    if ((c->body_ && c->body_->GetWorld() == w) || (c->ownBody_ && c->ownBody_->GetWorld() == w)) c->ForgetWorld();
  impl_->world.SetContactListener(nullptr);
  impl_->dispatcher.Clear();
  if (instance == this) instance = nullptr;
}

b2World& PhysicsWorld::world() { return impl_->world; }

void PhysicsWorld::Step(float scaledDelta) {
  // Written this way to reject NaN too; PreStep divides by this value.
  if (!(scaledDelta > 0)) return;
  b2World& w = impl_->world;
  // gravity is a plain public field, so a change is found by comparing it with the value last
  // given to Box2D.
  if (gravity != impl_->appliedGravity) {
    w.SetGravity(ToB2(gravity));
    impl_->appliedGravity = gravity;
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
      if (b->GetType() == b2_dynamicBody && b->IsEnabled()) b->SetAwake(true);  // sleepers would float
  }
  // Index loops over the registry: creating a body never adds components, but stay safe.
  const auto& bodies = physics_registry::Rigidbodies();
  // Bodies go first, so that they exist at their new poses when the colliders join them.
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->PreStep(scaledDelta);
  const auto& colliders = physics_registry::Colliders();
  for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->Sync();

  w.Step(scaledDelta, velocityIterations, positionIterations);

  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->PostStep();
  // Comes after PostStep, so hooks see transforms that already hold this step's result.
  impl_->dispatcher.Dispatch();
}
