// A spinning decoration: turns about its own z axis by rotateSpeed degrees per second.
#pragma once

#include "platform/core/component.h"

class ObjectRotator : public Component {
 public:
  int rotateSpeed;  // scene: degrees per second

  void Start() override;
  void Update() override;

 private:
  Transform* thisTransform = nullptr;  // taken before the first frame
};
