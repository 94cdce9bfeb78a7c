// The base of the 2D colliders: material, trigger flag, offset, and the link to Box2D.
//
// A collider belongs to the body of its attachedRigidbody() (the Rigidbody2D on its object or
// the nearest parent, looked up again when a rigidbody is added or removed or the collider's own
// parent changes); one without a rigidbody gets an internal static body that follows its
// transform. The fields below and the shape's own fields are read before each physics step: a
// change (or a change of the transform's scale, or of a child collider's place under its
// rigidbody) rebuilds the fixtures. A rebuild does not by itself report exit and enter for a
// pair that still touches.
//
// A disabled collider, or one on an inactive object, takes no part; its contacts end with exit
// events at the next step. Contacts are reported to the components of both objects (see
// PhysicsWorld). Subclasses that override Awake or OnDisable must call these.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"

class b2Body;
class b2Fixture;
class ColliderShapeBuilder;
class Rigidbody2D;

class Collider2D : public Component, public BoundedComponent {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger = false;  // a sensor: reports trigger events, never pushes
  Vector2 offset;          // of the shape, in local space (scaled with the transform)
  float density = 1;       // kg/m²; see Rigidbody2D::mass
  float friction = 0.4f;   // mixed with the other's as sqrt(a * b)
  float bounciness = 0;    // restitution; the larger of the two applies

  // The Rigidbody2D on this object or the nearest parent; nullptr when there is none.
  Rigidbody2D* attachedRigidbody() const;
  // An axis-aligned box around the shape in world units; false while the collider takes no part.
  bool WorldBounds(Vector2& min, Vector2& max) const override;

  void Awake() override;
  void OnDisable() override;

  // The affine map from the collider's local space into its body's frame (scale, and for a
  // collider below its rigidbody the place under it). Used by the shape builders.
  struct Frame {
    Vector2 col0{1, 0}, col1{0, 1}, origin;
    bool operator==(const Frame&) const = default;
    Vector2 Apply(Vector2 p) const { return col0 * p.x + col1 * p.y + origin; }
    Frame operator*(const Frame& o) const {
      return {col0 * o.col0.x + col1 * o.col0.y, col0 * o.col1.x + col1 * o.col1.y, Apply(o.origin)};
    }
  };

 protected:
  // Adds the shape, in local space with the offset applied, to the builder.
  virtual void BuildShape(ColliderShapeBuilder& builder) const = 0;
  // True when the shape's own fields differ from those of the last build; RememberShape keeps them.
  virtual bool ShapeChanged() const = 0;
  virtual void RememberShape() = 0;
  // Bounds of the shape in local space (offset applied); false when it has none.
  virtual bool LocalBounds(Vector2& min, Vector2& max) const = 0;
  // Bounds of a point list moved by offset; false when it is empty.
  static bool PointBounds(const std::vector<Vector2>& points, Vector2 offset, Vector2& min, Vector2& max);

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  // Before each step: joins the right body and rebuilds the fixtures when something changed.
  void Sync();
  bool MaterialChanged() const;
  Frame BodyFrame() const;
  b2Body* TargetBody();
  void Rebuild(b2Body* target, const Frame& frame);
  // Destroys the fixtures (their contacts end) and the internal static body.
  void Release();
  void DestroyFixtures();
  void DestroyOwnBody();
  // The body is gone or about to go with its fixtures: drop the pointers only.
  void ForgetBody();
  void ForgetWorld();
  static void ApplyMassOf(b2Body* body);  // the rigidbody's mass after its fixtures changed

  std::uint64_t handle_ = 0;  // generation-counted id carried by the fixtures
  Rigidbody2D* attached_ = nullptr;
  const Transform* resolvedParent_ = nullptr;
  unsigned resolvedEpoch_ = 0;
  bool resolved_ = false;
  b2Body* body_ = nullptr;     // the body the fixtures are on
  b2Body* ownBody_ = nullptr;  // internal static body when there is no rigidbody
  Vector2 ownPosition_;
  float ownAngle_ = 0;
  std::vector<b2Fixture*> fixtures_;
  bool built_ = false;  // fixtures (or a failed attempt) match the remembered values below
  bool everBuilt_ = false;  // shape warnings only for a new shape, not for every rescale
  Frame builtFrame_;
  bool builtTrigger_ = false;
  Vector2 builtOffset_;
  float builtDensity_ = 0, builtFriction_ = 0, builtBounciness_ = 0;
};
