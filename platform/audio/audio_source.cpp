/*
 * Ties the sounds of one scene object to voices of the current audio system's backend. Playing
 * attaches to that system on demand, pushes pending settings, then keeps the returned voice ids:
 * one for the main clip and a fixed set of slots for one-shots. Sync later sends changed fields to
 * those voices, and Forget drops the ids when their system goes away. Ended voices are not
 * reported back; their ids simply stop matching.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

AudioSource::~AudioSource() {
  // An audio system destroyed first has called Forget, so system_ is null here rather than
  // dangling.
  if (system_) {
    Stop();
    system_->Unregister(this);
  }
}

void AudioSource::Awake() { Attach(); }

void AudioSource::Start() {
  begun_ = true;
  // A builder that already called Play has started the clip; starting it again would skip a frame.
  if (playOnAwake && clip && !isPlaying()) Play();
}

void AudioSource::OnEnable() {
  // The enabling that comes before Start is passed over because begun_ is still false; Start does
  // the playing that time.
  if (begun_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Attach() {
  if (system_ == AudioSystem::instance) return;
  // A new audio system: the voices of the old one are not ours to touch.
  if (system_) system_->Unregister(this);
  // Ids handed out by the old backend could match unrelated voices in the new one, so they are
  // cleared before registering.
  Forget();
  system_ = AudioSystem::instance;
  if (system_) system_->Register(this);
}

AudioBackend* AudioSource::Backend() {
  Attach();
  if (!system_) {
    static bool warned = false;
    if (!warned)
      Log::Warning(Str("AudioSource on '", gameObject().name, "' used without an AudioSystem; nothing plays"));
    warned = true;
    return nullptr;
  }
  return &system_->backend();
}

const AudioBackend* AudioSource::Backend() const {
  // Unlike the other overload this never attaches or warns, so queries such as isPlaying change
  // nothing.
  return system_ && system_ == AudioSystem::instance ? &system_->backend() : nullptr;
}

bool AudioSource::CanPlay(const char* what) {
  if (!isActiveAndEnabled()) {
    Log::Warning(Str("AudioSource on '", gameObject().name, "': ", what, " on a disabled source does nothing"));
    return false;
  }
  return true;
}

VoiceParams AudioSource::Params(float scale, bool loops) const {
  VoiceParams p;
  // Only volume is capped at 1, not the scale: volume 0.5 with scale 2 gives gain 1. Mute sets the
  // gain to 0 instead of stopping, so the clock runs on.
  p.gain = mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::max(0.0f, scale);
  p.pitch = std::max(0.0f, pitch);
  p.loop = loops;
  return p;
}

void AudioSource::Play() {
  if (!clip || !CanPlay("Play")) return;
  AudioBackend* backend = Backend();
  if (!backend) return;
  Sync();
  // Without this the previous run of the clip would go on sounding with no id left to stop it.
  backend->Stop(main_);
  main_ = backend->Play(*clip, Params(1, loop));
}

void AudioSource::Stop() {
  if (!system_ || system_ != AudioSystem::instance) return;  // nothing of ours is playing
  AudioBackend* backend = &system_->backend();
  backend->Stop(main_);
  main_ = kNoVoice;
  for (OneShot& s : oneShots_) {
    backend->Stop(s.voice);
    s.voice = kNoVoice;
  }
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
  if (!oneShot || !CanPlay("PlayOneShot")) return;
  AudioBackend* backend = Backend();
  if (!backend) return;
  Sync();
  OneShot* slot = nullptr;
  for (OneShot& s : oneShots_)
    if (!slot && !backend->IsPlaying(s.voice)) slot = &s;
  if (!slot) {
    slot = &oneShots_[nextCut_];
    nextCut_ = (nextCut_ + 1) % kMaxOneShots;
    backend->Stop(slot->voice);
  }
  slot->scale = volumeScale;
  slot->voice = backend->Play(*oneShot, Params(volumeScale, false));
}

bool AudioSource::isPlaying() const {
  const AudioBackend* backend = Backend();
  if (!backend) return false;
  if (backend->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [backend](const OneShot& s) { return backend->IsPlaying(s.voice); });
}

float AudioSource::time() const {
  const AudioBackend* backend = Backend();
  return backend ? backend->Time(main_) : 0;
}

void AudioSource::Sync() {
  if (!system_) return;
  // Compares with the values last sent, so an unchanged source costs no backend calls in a frame.
  if (volume == appliedVolume_ && pitch == appliedPitch_ && mute == appliedMute_ && loop == appliedLoop_) return;
  appliedVolume_ = volume;
  appliedPitch_ = pitch;
  appliedMute_ = mute;
  appliedLoop_ = loop;
  AudioBackend& backend = system_->backend();
  backend.SetParams(main_, Params(1, loop));
  // Each one-shot keeps its own scale: at scale 0.5, a volume lowered to 0.4 gives gain 0.2.
  for (const OneShot& s : oneShots_) backend.SetParams(s.voice, Params(s.scale, false));
}

void AudioSource::Forget() {
  system_ = nullptr;
  main_ = kNoVoice;
  for (OneShot& s : oneShots_) s.voice = kNoVoice;
}
