// The title's dots change colour every swapTime seconds: blue -> green -> pink -> brown -> blue.
// A dot showing none of the four sprites is left alone.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Image;
class Sprite;

class TitleCard : public Component {
 public:
  const Sprite* blue = nullptr;   // scene
  const Sprite* pink = nullptr;   // scene
  const Sprite* green = nullptr;  // scene
  const Sprite* brown = nullptr;  // scene
  std::vector<Image*> dotImages;  // scene
  float timer = 0;
  float swapTime;  // scene: seconds

  void Update() override;
};
