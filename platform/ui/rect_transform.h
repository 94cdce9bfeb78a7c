// Layout of a UI element inside its parent's rectangle, in canvas units (the canvas is
// 1080 x 1920 reference pixels, origin bottom-left, y up).
//
// The element's pivot sits at its anchor point plus the transform's localPosition (x, y);
// its size is the anchors' span plus sizeDelta. The transform's local z angle and scale turn
// and scale the element about its pivot.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // bottom-left corner and size
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// A 2D affine map: canvas = M * local.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // [a c tx; b d ty]
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine2 Inverse() const;
  static Affine2 TRS(Vector2 t, float degrees, Vector2 s);
};

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  // Convenience setters used by the scene builder.
  RectTransform& Anchor(Vector2 min, Vector2 max) { anchorMin = min; anchorMax = max; return *this; }
  RectTransform& Anchor(Vector2 both) { return Anchor(both, both); }
  RectTransform& Size(float w, float h) { sizeDelta = {w, h}; return *this; }
  RectTransform& Pos(float x, float y);
  // Stretches over the whole parent.
  RectTransform& Fill() { anchorMin = {0, 0}; anchorMax = {1, 1}; sizeDelta = {0, 0}; return Pos(0, 0); }

  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);

  // The element's size in its own (unscaled) units.
  Vector2 size() const;
  // The rectangle in local units, pivot at the origin: (-pivot*size) .. ((1-pivot)*size).
  Rect localRect() const;
  // Map from local units (pivot at the origin) to canvas units, through every parent.
  Affine2 localToCanvas() const;
  // True when a canvas point lies inside the element (rotation and scale included); never for
  // an element scaled to nothing (a button waiting at scale 0 takes no presses).
  bool ContainsCanvasPoint(Vector2 p) const;
  // Axis-aligned bounds of the element in canvas units.
  Rect canvasBounds() const;

 private:
  // The parent's local rect and map; for a root element, the canvas.
  void ParentFrame(Rect& rect, Affine2& toCanvas) const;
};
