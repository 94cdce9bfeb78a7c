#include "flow/lerp_ui.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace {
// The signed shortest turn from a to b, in degrees (-180..180].
float DeltaAngle(float a, float b) {
  float d = std::fmod(b - a, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace

void LerpUI::Awake() {
  rectTransform = GetComponent<RectTransform>();
  curTarget = initialPos;
  curRot = initialRot;
}

void LerpUI::Update() {
  Transform& self = transform();
  if (!ApproxEqual(self.localPosition, curTarget)) {
    timer += Time::deltaTime / lerpTime;
    float t = Mathf::Clamp01(timer);
    self.localPosition = t >= 1 ? curTarget : self.localPosition + (curTarget - self.localPosition) * t;
    if (hasChild && childObj) childObj->SetActive(false);
  } else if (ApproxEqual(curTarget, initialPos)) {
    gameObject().SetActive(false);  // a hidden button switches itself off
  } else if (hasChild && childObj) {
    childObj->SetActive(true);
  }

  if (!childRectTransform) return;
  Transform& child = childRectTransform->transform();
  float angle = child.localEulerAngles.z;
  if (angle != curRot) {
    rotTimer += Time::deltaTime / lerpRotTime;
    float t = Mathf::Clamp01(rotTimer);
    // A turn about z only: the spherical interpolation is the shortest-arc blend of the angles.
    child.localEulerAngles.z = t >= 1 ? curRot : angle + DeltaAngle(angle, curRot) * t;
  }
}
