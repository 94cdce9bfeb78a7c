// An axis-aligned box in local space, centred on the offset.
#pragma once

#include "platform/physics/collider_2d.h"

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};

 protected:
  void BuildShape(ColliderShapeBuilder& builder) const override;
  bool ShapeChanged() const override { return size != builtSize_; }
  void RememberShape() override { builtSize_ = size; }
  bool LocalBounds(Vector2& min, Vector2& max) const override;

 private:
  Vector2 builtSize_;
};
