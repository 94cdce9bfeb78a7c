/*
 * Keeps a collider's Box2D fixtures in step with its fields, its transform and the rigidbody it
 * belongs to. Sync drives this: it finds the rigidbody, picks the target body, works out the frame
 * and rebuilds only if something differs from the values remembered at the last build. body_ is
 * the body that carries the fixtures, while ownBody_ is the static body this collider owns itself.
 * Release destroys things through Box2D; the Forget methods only drop pointers.
 */
#include "platform/physics/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/internal/box2d_helpers.h"
#include "platform/physics/internal/collider_shape_builder.h"
#include "platform/physics/internal/physics_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"

namespace {

Collider2D::Frame ScaleFrame(Vector3 s) { return {{s.x, 0}, {0, s.y}, {}}; }

// A transform's local translation, rotation and scale as a frame.
Collider2D::Frame LocalFrame(const Transform& t) {
  float r = t.localEulerAngles.z * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  // The columns are the images of the x and y axes. A turn of 90 degrees with scale (2, 1) gives
  // col0 = (0, 2) and col1 = (-1, 0), so local (1, 0) lands at (0, 2) from the origin.
  return {{c * t.localScale.x, s * t.localScale.x}, {-s * t.localScale.y, c * t.localScale.y}, t.localPosition};
}

bool Finite(Vector3 p, float angle) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle); }

}  // namespace

Collider2D::Collider2D() : handle_(physics_registry::AddCollider(this)) {
  fixtures_.reserve(1);  // a box or a circle: switching a pooled copy on for the first time allocates nothing
}

Collider2D::~Collider2D() {
  // The fixtures carry the handle, so they go before it is removed from the registry.
  Release();
  physics_registry::RemoveCollider(handle_);
  gameObject().scene().UnregisterBounded(this);
}

void Collider2D::Awake() { gameObject().scene().RegisterBounded(&gameObject(), this); }

void Collider2D::OnDisable() { Release(); }

void Collider2D::ApplyMassOf(b2Body* body) {
  // The internal static body is created without user data, so for it this does nothing.
  if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer)) rb->ApplyMass();
}

bool Collider2D::PointBounds(const std::vector<Vector2>& points, Vector2 offset, Vector2& min, Vector2& max) {
  if (points.empty()) return false;
  min = max = points[0];
  for (Vector2 p : points) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  min += offset;
  max += offset;
  return true;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

bool Collider2D::WorldBounds(Vector2& min, Vector2& max) const {
  if (!isActiveAndEnabled()) return false;
  Vector2 lo, hi;
  if (!LocalBounds(lo, hi)) return false;
  // All four corners are needed because a rotation can make any of them the extreme one. A 2x2 box
  // turned by 45 degrees gets bounds about 2.83 wide.
  const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) {
    Vector2 w = transform().TransformPoint(corners[i]);
    min = i == 0 ? w : Vector2{std::min(min.x, w.x), std::min(min.y, w.y)};
    max = i == 0 ? w : Vector2{std::max(max.x, w.x), std::max(max.y, w.y)};
  }
  return true;
}

bool Collider2D::MaterialChanged() const {
  return isTrigger != builtTrigger_ || offset != builtOffset_ || density != builtDensity_ ||
         friction != builtFriction_ || bounciness != builtBounciness_;
}

void Collider2D::Sync() {
  if (!isActiveAndEnabled()) {
    Release();
    return;
  }
  if (!PhysicsWorld::instance) return;
  const Transform* parent = transform().parent();
  if (!resolved_ || resolvedEpoch_ != physics_registry::Epoch() || resolvedParent_ != parent) {
    attached_ = attachedRigidbody();
    resolvedEpoch_ = physics_registry::Epoch();
    resolvedParent_ = parent;
    resolved_ = true;
  }
  // Needs attached_ from the lookup above, as does BodyFrame.
  b2Body* target = TargetBody();
  if (!target) return;
  Frame frame = BodyFrame();
  // built_ is also set when the builder made no fixture, so an unusable shape is not tried again
  // until something changes.
  if (built_ && target == body_ && frame == builtFrame_ && !MaterialChanged() && !ShapeChanged()) return;
  Rebuild(target, frame);
}

b2Body* Collider2D::TargetBody() {
  if (attached_) {
    // A collider that has come under a rigidbody gives up its static body, and the fixtures on it,
    // first.
    DestroyOwnBody();
    if (!attached_->EnsureBody()) return nullptr;
    return attached_->body_;
  }
  Vector3 p = transform().position();
  float a = transform().angle();
  if (!Finite(p, a)) {
    Log::Warning(Str("Collider on '", gameObject().name, "': the transform is not a number; it takes no part"));
    return ownBody_;
  }
  if (!ownBody_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = {p.x, p.y};
    def.angle = a * Mathf::Deg2Rad;
    ownBody_ = PhysicsWorld::instance->world().CreateBody(&def);
  } else if (p.x != ownPosition_.x || p.y != ownPosition_.y || a != ownAngle_) {
    // Reached only after a real change, so a collider that stands still does not wake its
    // neighbours at every step.
    ownBody_->SetTransform({p.x, p.y}, a * Mathf::Deg2Rad);  // follows its transform
    WakeTouching(*ownBody_);
  }
  ownPosition_ = p;
  ownAngle_ = a;
  return ownBody_;
}

Collider2D::Frame Collider2D::BodyFrame() const {
  if (attached_ && &attached_->gameObject() != &gameObject()) {
    // Built from the local values below the rigidbody, not from world poses, so that the frame
    // of a child collider stays bit-identical while its parent body moves and turns.
    const Transform* top = &attached_->transform();
    Frame chain;
    // Each parent is multiplied on from the left. Without rotation or scale, a collider at (1, 0)
    // under an object at (0, 2) below the rigidbody gets the origin (1, 2).
    for (const Transform* t = &transform(); t && t != top; t = t->parent()) chain = LocalFrame(*t) * chain;
    // A Box2D body has position and angle but no scale, so the rigidbody's own scale goes into the
    // shape.
    return ScaleFrame(top->lossyScale()) * chain;
  }
  return ScaleFrame(transform().lossyScale());
}

void Collider2D::Rebuild(b2Body* target, const Frame& frame) {
  // Worked out first, since RememberShape and the assignments below overwrite what it compares
  // with.
  const bool warn = !everBuilt_ || ShapeChanged() || offset != builtOffset_;
  b2Body* old = body_;
  // Works on body_, so it must run before body_ is switched to the target.
  DestroyFixtures();
  body_ = target;
  b2FixtureDef material;
  // Negative values become 0, and so does NaN, because std::max returns its first argument when
  // the comparison fails.
  material.density = std::max(0.0f, density);
  material.friction = std::max(0.0f, friction);
  material.restitution = std::max(0.0f, bounciness);
  material.isSensor = isTrigger;
  material.userData.pointer = static_cast<uintptr_t>(handle_);
  ColliderShapeBuilder builder(*target, material, frame, *this, warn, fixtures_);
  BuildShape(builder);
  built_ = everBuilt_ = true;
  builtFrame_ = frame;
  builtTrigger_ = isTrigger;
  builtOffset_ = offset;
  // The raw field is kept, not the clamped one: for a density of -1, a remembered 0 would differ
  // at every Sync and force a rebuild each step.
  builtDensity_ = density;
  builtFriction_ = friction;
  builtBounciness_ = bounciness;
  RememberShape();
  // The body left behind has lost fixtures, so its mass is set again too.
  if (old && old != target) ApplyMassOf(old);
  ApplyMassOf(target);
}

void Collider2D::DestroyFixtures() {
  if (body_)
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);  // touching contacts end: exits follow
  fixtures_.clear();
  built_ = false;
}

void Collider2D::DestroyOwnBody() {
  if (!ownBody_) return;
  // Destroying a body frees its fixtures, so the pointers to them are cleared beforehand.
  if (body_ == ownBody_) {
    DestroyFixtures();
    body_ = nullptr;
  }
  ownBody_->GetWorld()->DestroyBody(ownBody_);
  ownBody_ = nullptr;
}

void Collider2D::Release() {
  b2Body* old = body_;
  DestroyFixtures();
  body_ = nullptr;
  // Skipped for the internal body, which is destroyed next.
  if (old && old != ownBody_) ApplyMassOf(old);
  DestroyOwnBody();
}

// Makes no Box2D calls, as the pointers may already be dead. Clearing resolved_ makes the next
// active Sync look up the rigidbody afresh.
void Collider2D::ForgetBody() {
  fixtures_.clear();
  body_ = nullptr;
  built_ = false;
  attached_ = nullptr;
  resolved_ = false;
}

void Collider2D::ForgetWorld() {
  ForgetBody();
  ownBody_ = nullptr;
}
