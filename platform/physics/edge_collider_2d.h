// A chain of line segments through the points, in local space; solid from both sides and
// without mass. Fewer than 2 points make no shape (warning).
#pragma once

#include <vector>

#include "platform/physics/collider_2d.h"

class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};

 protected:
  void BuildShape(ColliderShapeBuilder& builder) const override;
  bool ShapeChanged() const override { return points != builtPoints_; }
  void RememberShape() override { builtPoints_ = points; }
  bool LocalBounds(Vector2& min, Vector2& max) const override;

 private:
  std::vector<Vector2> builtPoints_;
};
