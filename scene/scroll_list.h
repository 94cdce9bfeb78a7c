// A vertical list that the finger drags inside a masked viewport (RectMask2D), with a fling
// that slows down. The mask only clips the drawing, so items whose centre is outside the
// viewport stop taking presses (their buttons' images are no raycast targets) until they are
// scrolled back in. Scrolls only while its screen is live.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class GraphicRaycaster;
class RectTransform;

class ScrollList : public Component {
 public:
  RectTransform* viewport = nullptr;     // the masked area
  RectTransform* content = nullptr;      // anchored at the viewport's top, pivot at its top
  GraphicRaycaster* screen = nullptr;    // the screen's raycaster: scrolls only while it is on
  float contentHeight = 0;               // canvas units

  void Start() override;
  void Update() override;

  // Distance scrolled from the top, clamped to the list; items are clipped at once.
  void ScrollTo(float offset);
  float offset() const { return offset_; }
  float maxOffset() const;

 private:
  void Clip();

  float offset_ = 0;
  float velocity_ = 0;
  bool dragging_ = false;
};
