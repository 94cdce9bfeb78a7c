/*
 * Bob and circle keep time differently: the bob is computed from the game clock, which runs on
 * while the component is disabled, the circle from its own angle_.
 */
#include "flow/simple_loop_ui.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

void SimpleLoopUI::Awake() {
  rectTransform = GetComponent<RectTransform>();
  centre_ = transform().localPosition;
}

void SimpleLoopUI::Update() {
  Transform& t = transform();
  if (rotate) t.localEulerAngles.z += rotateSpeed * Time::deltaTime;
  if (pingPong) {
    float p = 0;
    if (dist > 0) {
      // 0 up to dist and back, over 2 * dist / pingPongSpeed seconds of game time.
      p = Mathf::PingPong(pingPongSpeed * static_cast<float>(Time::time), dist);
    }
    t.localPosition = {0, startYpos - p, 0};
  }
  if (circularMotion) {
    angle_ += motionSpeed * Time::deltaTime;
    // Angle 0 is the top and growing angles go clockwise: radius 10 after a quarter turn is 10 to
    // the right of centre_.
    t.localPosition = {std::sin(angle_) * radius + centre_.x, std::cos(angle_) * radius + centre_.y, 0};
  }
}

void SimpleLoopUI::OnDisable() {
  if (!rotate) transform().localPosition = {centre_.x, centre_.y, 0};
}
