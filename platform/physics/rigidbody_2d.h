// A Box2D body driven by its object's transform. The body is created on first need (the first
// physics step, or the first call that needs it while a PhysicsWorld exists) and lives as long as
// the component. Deactivating the object takes the body out of the simulation; activating it
// again puts it back at the transform's pose, at rest.
//
// Units: metres, kilograms, seconds; angles and angular velocities in degrees at this interface.
// Setters apply at once (also to a body that is out of the simulation); none may be called from
// another thread. Without a PhysicsWorld the settings and velocities are kept for later, and
// forces are dropped with one warning.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;
class b2World;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
  Force,    // newtons (N·m for torque), applied over the next step
  Impulse,  // N·s (N·m·s for torque), changes the velocity at once
};

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  // Changing the type ends the body's contacts (exit events follow at the next step).
  void SetBodyType(RigidbodyType2D type);

  // The body's mass in kg (dynamic bodies). Unless useAutoMass is on, the colliders' densities
  // only place the centre of mass and shape the inertia; the total is this value.
  float mass() const { return mass_; }
  void SetMass(float kg);  // values <= 0 are raised to a small positive mass, with a warning
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);  // on: the mass is the colliders' area x density
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float drag() const { return drag_; }  // linear damping, 1/s
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }  // angular damping, 1/s
  void SetAngularDrag(float drag);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  // False takes the body out of the simulation: it stays where it is and keeps its velocity;
  // its contacts end (exit events at the next step).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  // Degrees per second, counter-clockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // The body's pose (the transform's after each step).
  Vector2 position() const;
  float rotation() const;  // degrees
  // Moves the body to the position during the next step, with the velocity that gets it there
  // (so it pushes what is in the way), then gives it back its own velocity.
  void MovePosition(Vector2 worldPosition);

  // Dynamic bodies only; ignored for a body out of the simulation.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  // Off the centre of mass the force also turns the body (counter-clockwise positive).
  void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Force: a torque in N·m over the next step. Impulse: an angular impulse in N·m·s (kg·m²/s),
  // which changes the angular velocity at once by impulse / inertia() radians per second.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // Rotational inertia about the centre of mass, kg·m² (0 for non-dynamic bodies).
  float inertia() const;
  Vector2 worldCenterOfMass() const;
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;

  // Creates the body in PhysicsWorld::instance if there is none yet; false without a world.
  bool EnsureBody();
  void SyncAttachedColliders();
  void PreStep(float dt);  // teleports, pending MovePosition
  void PostStep();         // writes the pose back to the transform
  void ApplyMass();        // after any change of fixtures, type or settings
  void ForgetBody();       // the world is going away
  void RememberPose();
  void WarnNoWorld();
  bool inSimulation() const;

  b2Body* body_ = nullptr;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float mass_ = 1;
  bool useAutoMass_ = false;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  bool simulated_ = true;
  // Kept while there is no body, copied into it when it is made.
  Vector2 velocity_;
  float angularVelocityRad_ = 0;
  // The pose last written to (or read from) the transform: a different one means code moved it.
  Vector2 lastPosition_;
  float lastAngle_ = 0;
  bool wasAwake_ = true;
  bool hasMoveTarget_ = false;
  bool moving_ = false;
  Vector2 moveTarget_;
  Vector2 velocityBeforeMove_;
  bool warnedNoWorld_ = false;
};
