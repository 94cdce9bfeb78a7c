/*
 * Scales each turn by frame time, keeping the speed independent of frame rate.
 */
#include "flow/object_rotator.h"

#include "platform/core/time.h"

void ObjectRotator::Start() { thisTransform = &transform(); }

void ObjectRotator::Update() {
  if (thisTransform) thisTransform->localEulerAngles.z += Time::deltaTime * static_cast<float>(rotateSpeed);
}
