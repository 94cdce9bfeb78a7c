// Private to platform/physics: conversions between the engine's vectors and Box2D's, and small
// operations on Box2D bodies.
#pragma once

#include <box2d/box2d.h>

#include "platform/core/math.h"

inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Wakes the bodies touching this one: Box2D leaves a sleeper lying on a body that was moved.
inline void WakeTouching(b2Body& body) {
  for (b2ContactEdge* e = body.GetContactList(); e; e = e->next)
    if (e->other->GetType() == b2_dynamicBody) e->other->SetAwake(true);
}
