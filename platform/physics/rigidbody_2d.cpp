/*
 * Keeps a rigidbody's settings in fields and mirrors them into a Box2D body that is made on
 * demand, once a PhysicsWorld exists. Setters store the value and forward it if there is a body;
 * EnsureBody applies the stored values when it makes one. In each step PreStep carries transform
 * changes and moves into the body, and PostStep writes the simulated pose back. The last pose is
 * remembered to tell moves made by code from those made by the simulation.
 */
#include "platform/physics/rigidbody_2d.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/internal/box2d_helpers.h"
#include "platform/physics/internal/physics_registry.h"
#include "platform/physics/physics_world.h"

namespace {

constexpr float kMinMass = 1e-4f;
// Inertia per kg of a body whose colliders give none (no collider, only edges, zero density):
// a disc one metre across.
constexpr float kDefaultInertiaPerKg = 0.125f;

b2BodyType BodyTypeToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
  }
}

// The z coordinate is not tested, as the simulation does not use it.
bool Finite(Vector3 p, float angle) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle); }

}  // namespace

Rigidbody2D::Rigidbody2D() { physics_registry::AddRigidbody(this); }

Rigidbody2D::~Rigidbody2D() {
  physics_registry::RemoveRigidbody(this);
  const auto& colliders = physics_registry::Colliders();
  // Colliders must let go before DestroyBody, which frees the body's fixtures along with it.
  for (size_t i = 0; i < colliders.size(); ++i)
    if (colliders[i]->attached_ == this || (body_ && colliders[i]->body_ == body_)) colliders[i]->ForgetBody();
  if (body_) body_->GetWorld()->DestroyBody(body_);  // touching contacts end: exits follow
}

bool Rigidbody2D::inSimulation() const { return simulated_ && isActiveAndEnabled(); }

// Called by PreStep and by the force methods, so a force can create the body before the first
// step. Returns false only when there is no world.
bool Rigidbody2D::EnsureBody() {
  if (body_) return true;
  PhysicsWorld* world = PhysicsWorld::instance;
  if (!world) return false;
  Vector3 p = transform().position();
  float a = transform().angle();
  if (!Finite(p, a)) {
    Log::Warning(Str("Rigidbody2D on '", gameObject().name, "': the transform is not a number; placed at the origin"));
    p = {};
    a = 0;
  }
  b2BodyDef def;
  def.type = BodyTypeToB2(bodyType_);
  def.position = {p.x, p.y};
  def.angle = a * Mathf::Deg2Rad;
  def.linearVelocity = ToB2(velocity_);
  def.angularVelocity = freezeRotation_ ? 0 : angularVelocityRad_;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation_;
  def.enabled = inSimulation();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world->world().CreateBody(&def);
  // Matches the pose just given to the body, so the next PreStep does not take it for a teleport.
  lastPosition_ = {p.x, p.y};
  lastAngle_ = a;
  // Makes the first PostStep write the pose even if the body is already asleep by then.
  wasAwake_ = true;
  ApplyMass();
  SyncAttachedColliders();
  return true;
}

void Rigidbody2D::SyncAttachedColliders() {
  // So that the mass, centre and inertia are right for a force applied before the first step.
  const auto& colliders = physics_registry::Colliders();
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider2D* c = colliders[i];
    bool below = false;
    // Walks up the parents to keep only colliders on this object or below it. The
    // attachedRigidbody test then leaves out those that belong to another rigidbody further down.
    for (const Transform* t = &c->transform(); t && !below; t = t->parent()) below = t == &transform();
    if (below && c->attachedRigidbody() == this) c->Sync();
  }
}

void Rigidbody2D::RememberPose() {
  Vector3 p = transform().position();
  lastPosition_ = {p.x, p.y};
  lastAngle_ = transform().angle();
}

void Rigidbody2D::PreStep(float dt) {
  if (!EnsureBody() || !body_->IsEnabled()) return;
  Vector3 p = transform().position();
  float a = transform().angle();
  // Exact comparison works because PostStep remembers what the transform returned, not what Box2D
  // computed. A pose that is not finite is ignored and the body stays where it was.
  if ((p.x != lastPosition_.x || p.y != lastPosition_.y || a != lastAngle_) && Finite(p, a)) {
    body_->SetTransform({p.x, p.y}, a * Mathf::Deg2Rad);  // moved by code: a teleport
    // SetTransform does not wake a sleeping body by itself.
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    WakeTouching(*body_);
    lastPosition_ = {p.x, p.y};
    lastAngle_ = a;
  }
  if (hasMoveTarget_) {
    // Cleared for static bodies too, so a target set on one is dropped rather than kept for a
    // later change of type.
    hasMoveTarget_ = false;
    if (bodyType_ != RigidbodyType2D::Static) {
      velocityBeforeMove_ = FromB2(body_->GetLinearVelocity());
      // The velocity that covers the distance in one step: from (0,0) to (1,0) with dt 0.02 it is
      // 50 m/s. The start is the body's position after any teleport above. Contacts, gravity or
      // damping can still keep a dynamic body from arriving exactly.
      body_->SetLinearVelocity(ToB2((moveTarget_ - FromB2(body_->GetPosition())) / dt));
      body_->SetAwake(true);
      moving_ = true;
    }
  }
}

void Rigidbody2D::PostStep() {
  if (!body_ || !body_->IsEnabled()) return;
  if (moving_) {
    // The move's velocity was only a means to get there; without this the body would fly on at
    // that speed. It also discards what the step did to the linear velocity.
    body_->SetLinearVelocity(ToB2(velocityBeforeMove_));
    moving_ = false;
  }
  if (bodyType_ == RigidbodyType2D::Static) return;
  const bool awake = body_->IsAwake();
  // The step in which the body falls asleep still writes its final pose, because wasAwake_ is true
  // until then.
  if (!awake && !wasAwake_) return;  // asleep since the last write: nothing moved
  wasAwake_ = awake;
  Transform& t = transform();
  b2Vec2 p = body_->GetPosition();
  // Box2D has no depth, so the transform's own z is kept.
  t.SetPosition({p.x, p.y, t.position().z});
  t.SetAngle(body_->GetAngle() * Mathf::Rad2Deg);
  RememberPose();  // read back: what the transform holds, rounding included
}

// Must run again after any Box2D call that recomputes the mass data from the fixtures, or the mass
// set by hand is lost.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  if (useAutoMass_) return;
  float shapesMass = 0;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetMassData(&md);
    shapesMass += md.mass;
  }
  b2MassData md;
  md.center = body_->GetLocalCenter();
  const float c2 = b2Dot(md.center, md.center);
  float inertia = 0;
  // GetInertia is about the body origin, so the centre's share is taken off before scaling to the
  // wanted mass. With shapes of 4 kg, centre (1,0), inertia 6 and mass_ 2, this gives (6 - 4) *
  // 2/4 = 1, and md.I below becomes 1 + 2 * 1 = 3.
  if (shapesMass > 0) inertia = (body_->GetInertia() - body_->GetMass() * c2) * (mass_ / shapesMass);
  // Also catches NaN. A 2 kg body without usable shapes gets 0.25.
  if (!(inertia > 0)) inertia = mass_ * kDefaultInertiaPerKg;
  inertia = std::max(inertia, mass_ * 1e-5f * (1 + c2));  // Box2D needs it positive after its subtraction
  md.mass = mass_;
  md.I = inertia + mass_ * c2;  // Box2D takes it about the body origin
  body_->SetMassData(&md);
}

// Saves the velocities so that the getters, and a body made later, carry on from them. The body
// itself is not destroyed here.
void Rigidbody2D::ForgetBody() {
  if (!body_) return;
  velocity_ = FromB2(body_->GetLinearVelocity());
  angularVelocityRad_ = body_->GetAngularVelocity();
  body_ = nullptr;
}

void Rigidbody2D::WarnNoWorld() {
  if (warnedNoWorld_) return;
  warnedNoWorld_ = true;
  Log::Warning(Str("Rigidbody2D on '", gameObject().name, "': there is no PhysicsWorld; forces are ignored"));
}

// Without a body there is nothing to reset; EnsureBody will read the transform and the enabled
// state when it makes one.
void Rigidbody2D::OnEnable() {
  if (!body_) return;
  // Back in the simulation where the transform is now, at rest (a pooled object starts afresh).
  Vector3 p = transform().position();
  float a = transform().angle();
  if (Finite(p, a)) body_->SetTransform({p.x, p.y}, a * Mathf::Deg2Rad);
  // Velocities set while the component was disabled are cleared as well, once a body exists.
  body_->SetLinearVelocity({0, 0});
  body_->SetAngularVelocity(0);
  velocity_ = {};
  angularVelocityRad_ = 0;
  hasMoveTarget_ = moving_ = false;
  // The component may be enabled while simulated_ is off; the body then stays disabled.
  body_->SetEnabled(inSimulation());
  if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
  wasAwake_ = true;
  RememberPose();
  SyncAttachedColliders();
}

void Rigidbody2D::OnDisable() {
  if (moving_) moving_ = false;
  hasMoveTarget_ = false;
  if (body_) body_->SetEnabled(false);  // its contacts end: exits follow at the next step
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  bodyType_ = type;
  if (!body_) return;
  body_->SetType(BodyTypeToB2(type));
  // SetType resets the mass data to what the fixtures give.
  ApplyMass();
  if (type != RigidbodyType2D::Static) body_->SetAwake(true);
}

void Rigidbody2D::SetMass(float kg) {
  // The negated test catches NaN, which a plain kg <= 0 would let through. Tiny positive values
  // such as 1e-6 pass without a warning and are raised to kMinMass below.
  if (!(kg > 0) || !std::isfinite(kg)) {
    Log::Warning(Str("Rigidbody2D on '", gameObject().name, "': mass ", kg, " is not positive; using ", kMinMass));
    kg = kMinMass;
  }
  mass_ = std::max(kg, kMinMass);
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (!body_) return;
  body_->SetGravityScale(scale);
  if (bodyType_ == RigidbodyType2D::Dynamic && body_->IsEnabled()) body_->SetAwake(true);  // a sleeper would not notice
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  freezeRotation_ = on;
  // Also clears the stored spin, so a body made after unfreezing does not start with it.
  if (on) angularVelocityRad_ = 0;
  if (!body_) return;
  body_->SetFixedRotation(on);  // resets the mass data
  ApplyMass();
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  if (!body_) return;
  // Both the flag and the component's active state must hold, so switching this on does not revive
  // a disabled component.
  body_->SetEnabled(inSimulation());
  if (on && bodyType_ != RigidbodyType2D::Static && body_->IsEnabled()) body_->SetAwake(true);
}

// Once a body exists it holds the true value, since the simulation changes it; the field serves
// only while there is none.
Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  // Stored in radians as Box2D wants it; degrees appear only at the public interface.
  return (body_ ? body_->GetAngularVelocity() : angularVelocityRad_) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (freezeRotation_) return;  // Box2D would still turn a fixed-rotation body given a spin
  angularVelocityRad_ = degreesPerSecond * Mathf::Deg2Rad;
  if (body_) body_->SetAngularVelocity(angularVelocityRad_);
}

Vector2 Rigidbody2D::position() const {
  if (body_) return FromB2(body_->GetPosition());
  return transform().position();
}

float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * Mathf::Rad2Deg : transform().angle(); }

// Only records the target: PreStep uses it, and the last call before the step wins.
void Rigidbody2D::MovePosition(Vector2 worldPosition) {
  moveTarget_ = worldPosition;
  hasMoveTarget_ = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!EnsureBody()) return WarnNoWorld();
  if (!body_->IsEnabled()) return;
  // An impulse changes the velocity at once, while a force acts over the next step. On 1 kg, an
  // impulse of 2 adds 2 m/s; a force of 2 with dt 0.02 adds about 0.04 m/s.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

// A point away from the centre of mass also turns the body, unless its rotation is frozen.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
  if (!EnsureBody()) return WarnNoWorld();
  if (!body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!EnsureBody()) return WarnNoWorld();
  if (!body_->IsEnabled()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

float Rigidbody2D::inertia() const {
  if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  // Moves Box2D's value from the body origin to the centre of mass, undoing the shift made in
  // ApplyMass.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(body_->GetWorldCenter()) : position(); }

bool Rigidbody2D::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_ && bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
}
