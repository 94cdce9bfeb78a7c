// The press-and-release of the scene's buttons: scale down with a click and a light haptic tap
// on press (when haptics are on in the settings and the device has them), click and full size
// on release. The scene hooks ButtonDown / ButtonUp to each button's onPress / onRelease.
#pragma once

#include "platform/core/component.h"

class AudioClip;
class AudioSource;
class RectTransform;

class ButtonClick : public Component {
 public:
  AudioSource* buttonClickSource = nullptr;  // scene
  const AudioClip* buttonDown = nullptr;     // scene
  const AudioClip* buttonUp = nullptr;       // scene

  void ButtonDown(RectTransform* t);
  void ButtonUp(RectTransform* t);
};
