// Fits the play area's four border colliders to the screen at creation: each sits half a unit
// outside its edge of what the main camera shows, whatever the aspect ratio. A scene that sets
// the borders after adding the component calls Place once they are set.
#pragma once

#include "platform/core/component.h"

class SetBorders : public Component {
 public:
  GameObject* topBorder = nullptr;     // scene
  GameObject* bottomBorder = nullptr;  // scene
  GameObject* leftBorder = nullptr;    // scene
  GameObject* rightBorder = nullptr;   // scene

  void Awake() override;
  // Places the borders by the main camera and the screen's size now.
  void Place();

 private:
  float offset = 0.5f;
};
