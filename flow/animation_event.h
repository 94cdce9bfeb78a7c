// A sound fired from inside an animation clip: the clip's event calls PlayAnimationAudio by
// name (bound at creation), which plays `clip` once on `source` at `volume`.
#pragma once

#include "platform/core/component.h"

class AudioClip;
class AudioSource;

class AnimationEvent : public Component {
 public:
  const AudioClip* clip = nullptr;  // scene
  AudioSource* source = nullptr;    // scene
  float volume;                     // scene

  void Awake() override;
  void PlayAnimationAudio();
};
