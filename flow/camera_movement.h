// The camera's dip on a basket: JumpImpact drops the transform's world y to dropPos in about
// 0.15 s and brings it back to 0 in about 1.75 s, both easing in. One step when started, then
// one at the end of every frame. Two dips at once share lerpTime and targetYpos.
#pragma once

#include "platform/core/component.h"

class CameraMovement : public Component {
 public:
  static inline CameraMovement* instance = nullptr;

  Transform* camTransform = nullptr;  // scene: the transform that dips
  float targetYpos = 0;
  float lerpTime = 0;

  void Awake() override;
  ~CameraMovement() override;

  Sequence JumpImpact(float dropPos);

 private:
  // One eased step of the world y towards targetYpos; the step that reaches t = 1 lands exactly.
  void StepTowardsTarget(float seconds);
  EndOfFrame frameWait;
};
