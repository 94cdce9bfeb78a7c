/*
 * Keeps the playing time of voices without producing sound. Calls that take a voice id first turn
 * it into a clock slot; a negative slot means the voice is no longer playing, and the call then
 * does nothing or returns an empty result.
 */
#include "platform/audio/null_audio_backend.h"

VoiceId NullAudioBackend::Play(const AudioClip& clip, const VoiceParams& params) {
  bool cut = false;
  return clock_.IdOf(clock_.Start(clip, params, cut));
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (int slot = clock_.SlotOf(voice); slot >= 0) clock_.Stop(slot);
}

void NullAudioBackend::SetParams(VoiceId voice, const VoiceParams& params) {
  if (int slot = clock_.SlotOf(voice); slot >= 0) clock_.SetParams(slot, params);
}

float NullAudioBackend::Time(VoiceId voice) const {
  int slot = clock_.SlotOf(voice);
  return slot >= 0 ? clock_.Time(slot) : 0;
}

void NullAudioBackend::Advance(float seconds) {
  // No device source needs silencing when a voice ends, so the callback is empty.
  if (!paused_) clock_.Advance(seconds, [](int) {});
}

void NullAudioBackend::ReleaseClip(const AudioClip& clip) {
  // Several voices may share the clip, so the search goes through every slot.
  for (int slot = 0; slot < clock_.capacity(); ++slot)
    if (clock_.playing(slot) && clock_.clip(slot) == &clip) clock_.Stop(slot);
}

const VoiceParams* NullAudioBackend::ParamsOf(VoiceId voice) const {
  int slot = clock_.SlotOf(voice);
  return slot >= 0 ? &clock_.params(slot) : nullptr;
}
