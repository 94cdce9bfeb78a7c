/*
 * Moves content vertically by touch: a drag sets the offset directly, and after release the last
 * velocity carries it on. Both go through ScrollTo, which clamps to maxOffset. A disabled screen
 * ends the drag but not the glide.
 */
#include "scene/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/tuning.h"

// Content 1500 tall in a 1000 viewport scrolls from 0 to 500; shorter content gives 0.
float ScrollList::maxOffset() const { return viewport ? std::max(0.0f, contentHeight - viewport->size().y) : 0.0f; }

void ScrollList::Start() { ScrollTo(offset_); }

void ScrollList::ScrollTo(float offset) {
  offset_ = Mathf::Clamp(offset, 0.0f, maxOffset());
  if (content) content->Pos(0, offset_);
}

void ScrollList::Update() {
  if (!viewport || !content) return;
  const float dt = Time::deltaTime;
  const bool live = !screen || screen->enabled();
  if (live && Input::touchCount() > 0) {
    const Touch t = Input::GetTouch(0);
    const Vector2 at = Input::ScreenToCanvas(t.position);
    if (t.phase == TouchPhase::Began) {
      dragging_ = viewport->ContainsCanvasPoint(at);
      dragged_ = false;
      dragDistance_ = 0;
      if (dragging_) velocity_ = 0;
    } else if (dragging_ && t.phase != TouchPhase::Ended) {
      const float dy = at.y - Input::ScreenToCanvas(t.position - t.deltaPosition).y;
      dragDistance_ += std::fabs(dy);
      if (dragDistance_ > kTapSlop) dragged_ = true;
      ScrollTo(offset_ + dy);
      if (dt > 0) velocity_ = Mathf::Clamp(dy / dt, -Tuning::kScrollMaxFling, Tuning::kScrollMaxFling);
      // Skips the glide below, which would move the content a second time this frame.
      return;
    } else {
      dragging_ = false;
    }
  } else {
    dragging_ = false;
  }
  if (velocity_ != 0 && dt > 0) {
    ScrollTo(offset_ + velocity_ * dt);
    // The floor at 0 keeps a long frame from reversing the glide.
    velocity_ *= std::max(0.0f, 1 - Tuning::kScrollFriction * dt);
    if (std::fabs(velocity_) < 5 || offset_ <= 0 || offset_ >= maxOffset()) velocity_ = 0;
  }
}
