/*
 * Runs the dip as two loops in one coroutine, down and then back to 0, both moving through
 * StepTowardsTarget.
 */
#include "flow/camera_movement.h"

#include "platform/core/log.h"
#include "platform/core/time.h"

void CameraMovement::Awake() { instance = this; }

CameraMovement::~CameraMovement() {
  if (instance == this) instance = nullptr;
}

void CameraMovement::StepTowardsTarget(float seconds) {
  lerpTime += Time::deltaTime / seconds;
  float t = Mathf::Clamp01(lerpTime);
  Vector3 p = camTransform->position();
  // Each step covers the fraction t of what remains: from 0 to -1, t = 1/3 gives about -0.33 and t
  // = 2/3 about -0.78. The exact landing at t = 1 matters because JumpImpact's loops compare y for
  // equality.
  p.y = t >= 1 ? targetYpos : p.y + (targetYpos - p.y) * t;
  camTransform->SetPosition(p);
}

Sequence CameraMovement::JumpImpact(float dropPos) {
  if (!camTransform) {
    Log::Warning("CameraMovement: no camera transform set; the dip does nothing");
    co_return;
  }
  lerpTime = 0;
  targetYpos = dropPos;
  while (camTransform->position().y != dropPos) {
    StepTowardsTarget(0.15f);
    co_await frameWait;
  }
  targetYpos = 0;
  lerpTime = 0;
  while (camTransform->position().y != 0) {
    StepTowardsTarget(1.75f);
    co_await frameWait;
  }
}
