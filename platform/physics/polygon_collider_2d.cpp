/*
 * Passes points and offset unchanged to the shape builder and to PointBounds; neither method
 * checks them itself.
 */
#include "platform/physics/polygon_collider_2d.h"

#include "platform/physics/internal/collider_shape_builder.h"

void PolygonCollider2D::BuildShape(ColliderShapeBuilder& builder) const {
  builder.AddPolygon(points.data(), points.size(), offset);
}

bool PolygonCollider2D::LocalBounds(Vector2& min, Vector2& max) const {
  return PointBounds(points, offset, min, max);
}
