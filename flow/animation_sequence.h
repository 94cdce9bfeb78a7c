// The one-by-one entry of a row of buttons, each with a pop that rises in pitch (1.0, 1.05, ...).
// Started by the reward bar with the restart or skin screen's buttons.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Animation;
class AudioClip;
class AudioSource;

class AnimationSequence : public Component {
 public:
  static inline AnimationSequence* instance = nullptr;

  float waitTime;                  // scene: seconds between two entries
  AudioSource* menuSource = nullptr;  // scene
  const AudioClip* pop = nullptr;     // scene

  void Awake() override;
  ~AnimationSequence() override;

  // Waits 0.25 s, then plays each default clip in order with a pop, waitTime apart. Leaves the
  // source's pitch where the last pop put it.
  Sequence PlaySequence(std::vector<Animation*> anims);
};
