/*
 * Describes a box to the collider base, as four corners for the fixtures and as local bounds.
 */
#include "platform/physics/box_collider_2d.h"

#include <cmath>

#include "platform/physics/internal/collider_shape_builder.h"

void BoxCollider2D::BuildShape(ColliderShapeBuilder& builder) const {
  Vector2 h = size * 0.5f;
  const Vector2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  builder.AddPolygon(corners, 4, offset);
}

bool BoxCollider2D::LocalBounds(Vector2& min, Vector2& max) const {
  // A negative size still gives min below max.
  Vector2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
  min = offset - h;
  max = offset + h;
  return true;
}
