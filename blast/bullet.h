// A fired bullet (pool tag "Bullet"). Switching it on launches it along its own right axis,
// which the shot has aligned with the muzzle; it is switched off after maxCollisionCount hits on
// borders or the floor, or when it leaves the view.
//
// Scene contract: the object carries its Rigidbody2D (added before the Bullet, so that the
// body is put at rest before the launch), a SpriteRenderer and a collider; the template is built
// switched off. The shadow is detached from the bullet when it is first switched on.
#pragma once

#include "platform/core/component.h"

class Rigidbody2D;
class Shadow;
class SpriteRenderer;

class Bullet : public Component {
 public:
  Rigidbody2D* rb = nullptr;                // taken at creation
  float force;                              // scene: launch impulse
  int collisionCount = 0;                   // counted hits of this flight
  int maxCollisionCount;                    // scene
  SpriteRenderer* thisRenderer = nullptr;   // taken at creation
  Shadow* shadow = nullptr;                 // scene

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const Collision2D& collision) override;
  void OnBecameInvisible() override;

 private:
  bool shadowDetached_ = false;
};
