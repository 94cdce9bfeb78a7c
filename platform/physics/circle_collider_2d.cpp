/*
 * Describes a circle to the collider base and replaces its corner-based world bounds, which would
 * grow as the transform turns.
 */
#include "platform/physics/circle_collider_2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/internal/collider_shape_builder.h"

void CircleCollider2D::BuildShape(ColliderShapeBuilder& builder) const { builder.AddCircle(offset, radius); }

bool CircleCollider2D::LocalBounds(Vector2& min, Vector2& max) const {
  // Written as a negation so that a NaN radius is refused too.
  if (!(radius > 0)) return false;
  min = offset - Vector2{radius, radius};
  max = offset + Vector2{radius, radius};
  return true;
}

bool CircleCollider2D::WorldBounds(Vector2& min, Vector2& max) const {
  if (!isActiveAndEnabled() || !(radius > 0)) return false;
  // The physics circle: radius scaled by the larger scale, whatever the rotation.
  Vector3 s = transform().lossyScale();
  // Radius 0.5 under scale (2, -3) gives 1.5.
  float r = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  Vector2 c = transform().TransformPoint(offset);
  min = c - Vector2{r, r};
  max = c + Vector2{r, r};
  return true;
}
