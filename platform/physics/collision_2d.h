// What a component learns about a collision in OnCollisionEnter2D, seen from its own side.
#pragma once

#include <vector>

#include "platform/core/math.h"

class Collider2D;
class GameObject;
class Rigidbody2D;

struct ContactPoint2D {
  Vector2 point;   // world units
  Vector2 normal;  // unit, pointing from the other collider towards ours
};

struct Collision2D {
  Collider2D* collider = nullptr;         // the other party's collider
  Collider2D* otherCollider = nullptr;    // ours
  Rigidbody2D* rigidbody = nullptr;       // the other's attached rigidbody; nullptr for a static collider
  Rigidbody2D* otherRigidbody = nullptr;  // ours; nullptr for a static collider
  GameObject* gameObject = nullptr;       // the other collider's object
  std::vector<ContactPoint2D> contacts;   // one or two points of the first touch
  int contactCount = 0;                   // contacts.size()
  Vector2 relativeVelocity;               // the other body's velocity minus ours, just before the impact
};
