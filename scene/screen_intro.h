// Pops a screen's elements in each time the screen is switched on (its CanvasGroup goes from
// hidden to shown), so that no screen appears without motion. Each element carries the clip
// "Intro" with its own delay (the builders stagger them); the screen's flow is untouched.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Animation;
class CanvasGroup;

class ScreenIntro : public Component {
 public:
  CanvasGroup* group = nullptr;   // the screen's group
  std::vector<Animation*> items;  // each has the clip "Intro"

  void Update() override;

 private:
  bool shown_ = false;
};
