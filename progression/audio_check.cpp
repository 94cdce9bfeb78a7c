/*
 * Applies the mute setting at Start; a later change takes effect only when InitialiseAudio is
 * called again.
 */
#include "progression/audio_check.h"

#include "platform/audio/audio_source.h"
#include "progression/settings.h"

void AudioCheck::Awake() { source = GetComponent<AudioSource>(); }

void AudioCheck::Start() { InitialiseAudio(); }

void AudioCheck::InitialiseAudio() {
  if (!source) source = GetComponent<AudioSource>();
  if (source && Settings::instance) source->mute = Settings::instance->SoundFxMuted();
}
