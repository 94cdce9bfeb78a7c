/*
 * Scales an object by constant-direction steps whose length grows each frame until the target is
 * reached.
 */
#include "flow/lerp_to_scale.h"

#include "platform/core/random.h"
#include "platform/core/time.h"

namespace {
// A straight-line step of at most maxDelta from cur towards target.
Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
  Vector3 d = target - cur;
  float len = d.magnitude();
  if (len <= maxDelta || len == 0) return target;
  return cur + d / len * maxDelta;
}
}  // namespace

void LerpToScale::Awake() { thisTransform = &transform(); }

Sequence LerpToScale::ScaleImage(float targetSize) {
  lerpTime = 0;
  speed = Random::Range(0.1f, 0.175f);
  const Vector3 target{targetSize, targetSize, 1};
  while (!ApproxEqual(thisTransform->localScale, target)) {
    // lerpTime is a distance, not a fraction: with frames of 0.016 s and speed 0.16 the steps are
    // 0.1, 0.2, 0.3 and so on.
    lerpTime += Time::deltaTime / speed;
    thisTransform->localScale = MoveTowards(thisTransform->localScale, target, lerpTime);
    co_await frameWait;
  }
}
