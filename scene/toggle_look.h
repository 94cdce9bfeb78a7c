// The look of a settings toggle follows its knob: the green "on" track fades in as the knob
// slides to the on end, and the row's icon shows its on or off picture by the side the knob is
// on. Settings moves only the knob (its clips, or straight to a place when it loads), so the
// look can never disagree with the setting.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Image;
class Sprite;

class ToggleLook : public Component {
 public:
  Transform* knob = nullptr;
  Image* onTrack = nullptr;   // drawn over the off track
  Image* icon = nullptr;
  const Sprite* iconOn = nullptr;
  const Sprite* iconOff = nullptr;  // nullptr: the icon keeps iconOn
  float offX = 0;  // the knob's local x at off and at on
  float onX = 1;

  void LateUpdate() override;
  // How far the knob is towards on: 0 at off, 1 at on.
  float OnAmount() const;
};
