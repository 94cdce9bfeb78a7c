// Grows (or shrinks) its object to a uniform size, easing in; a step at the start and one at
// the end of every frame. Available to the scene; no component calls it.
#pragma once

#include "platform/core/component.h"

class LerpToScale : public Component {
 public:
  Transform* thisTransform = nullptr;  // taken at creation
  float lerpTime = 0;
  float speed = 0;  // drawn from 0.1 to 0.175 at each ScaleImage

  void Awake() override;

  // Ends when the local scale is (targetSize, targetSize, 1).
  Sequence ScaleImage(float targetSize);

 private:
  EndOfFrame frameWait;
};
