// A circle; the radius is scaled by the larger of the transform's x and y scales.
#pragma once

#include "platform/physics/collider_2d.h"

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  bool WorldBounds(Vector2& min, Vector2& max) const override;

 protected:
  void BuildShape(ColliderShapeBuilder& builder) const override;
  bool ShapeChanged() const override { return radius != builtRadius_; }
  void RememberShape() override { builtRadius_ = radius; }
  bool LocalBounds(Vector2& min, Vector2& max) const override;

 private:
  float builtRadius_ = 0;
};
