/*
 * Passes the point list to the builder as a chain and takes its bounds from the base's
 * PointBounds.
 */
#include "platform/physics/edge_collider_2d.h"

#include "platform/physics/internal/collider_shape_builder.h"

void EdgeCollider2D::BuildShape(ColliderShapeBuilder& builder) const {
  builder.AddChain(points.data(), points.size(), offset);
}

bool EdgeCollider2D::LocalBounds(Vector2& min, Vector2& max) const {
  return PointBounds(points, offset, min, max);
}
