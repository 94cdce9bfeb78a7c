/*
 * Registers the sound under its method name in Awake; without a source the call does nothing.
 */
#include "flow/animation_event.h"

#include "platform/audio/audio_source.h"

void AnimationEvent::Awake() {
  BindMethod("PlayAnimationAudio", [this] { PlayAnimationAudio(); });
}

void AnimationEvent::PlayAnimationAudio() {
  if (source) source->PlayOneShot(clip, volume);
}
