// The white flash of a perfect basket or an unlocked skin: Flash sets the image to startColour,
// and every frame it fades towards fadeColour by fadeSpeed x frame time until they are equal.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Image;

class ScreenFlash : public Component {
 public:
  static inline ScreenFlash* instance = nullptr;

  Image* screenFlashImage = nullptr;  // scene: full-screen image
  Color startColour;                  // scene
  Color fadeColour;                   // scene
  float fadeSpeed;                    // scene: per second

  void Awake() override;
  void Update() override;
  ~ScreenFlash() override;

  void Flash();
};
