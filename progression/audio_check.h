// Sits on every sound-effect audio source and mutes it while sound effects are off in Settings.
// The AudioSource is added before the AudioCheck.
#pragma once

#include "platform/core/component.h"

class AudioSource;

class AudioCheck : public Component {
 public:
  AudioSource* source = nullptr;  // its object's audio source, taken at creation

  void Awake() override;
  void Start() override;
  // Mutes the source exactly when Settings says sound effects are muted.
  void InitialiseAudio();
};
