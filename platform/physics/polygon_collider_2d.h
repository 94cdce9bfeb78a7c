// A convex polygon in local space. Points that do not form a convex polygon are replaced by
// their convex hull (with a warning); more than 8 vertices are split into several fixtures.
// Fewer than 3 distinct points make no shape (warning).
#pragma once

#include <vector>

#include "platform/physics/collider_2d.h"

class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points;

 protected:
  void BuildShape(ColliderShapeBuilder& builder) const override;
  bool ShapeChanged() const override { return points != builtPoints_; }
  void RememberShape() override { builtPoints_ = points; }
  bool LocalBounds(Vector2& min, Vector2& max) const override;

 private:
  std::vector<Vector2> builtPoints_;
};
