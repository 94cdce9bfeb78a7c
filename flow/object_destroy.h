// Switches its object off `Wait` seconds of game time after each time it is switched on. The
// object is only deactivated, never destroyed, so pooled objects can be used again.
#pragma once

#include "platform/core/component.h"

class ObjectDestroy : public Component {
 public:
  float Wait;  // scene: seconds

  void Awake() override;
  void OnEnable() override;
  // Deactivates the object; scheduled by the name "Destroy".
  void Destroy();

 private:
  GameObject* thisObject = nullptr;  // taken when enabled
};
