// A vertical list that the finger drags inside a masked viewport (RectMask2D), with a fling
// that slows down. The mask clips presses as it clips drawing, so what is scrolled out of view
// takes none. Scrolls only while its screen is live. A press that drags the list further
// than kTapSlop is a scroll, not a tap: the list's buttons check dragged() before acting on
// their click (the finger is still over the pressed button, which moved with it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class GraphicRaycaster;
class RectTransform;

class ScrollList : public Component {
 public:
  static constexpr float kTapSlop = 24;  // canvas units the finger may move in a tap

  RectTransform* viewport = nullptr;   // the masked area
  RectTransform* content = nullptr;    // anchored at the viewport's top, pivot at its top
  GraphicRaycaster* screen = nullptr;  // the screen's raycaster: scrolls only while it is on
  float contentHeight = 0;             // canvas units

  void Start() override;
  void Update() override;

  // Distance scrolled from the top, clamped to the list.
  void ScrollTo(float offset);
  float offset() const { return offset_; }
  float maxOffset() const;
  // The press in progress, or the last one, moved the list further than kTapSlop.
  bool dragged() const { return dragged_; }

 private:
  float offset_ = 0;
  float velocity_ = 0;
  bool dragging_ = false;
  bool dragged_ = false;
  float dragDistance_ = 0;
};
