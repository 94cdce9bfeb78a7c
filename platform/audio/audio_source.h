// Plays clips from a scene object. Settings are plain fields; a change reaches the sounds
// already playing at the start of the next frame.
//
// Timing follows the backend's logical clock (audio_backend.h): a clip of L seconds played at
// pitch P stops playing in the first frame at or after L / P seconds later.
#pragma once

#include <array>

#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr int kMaxOneShots = 8;  // a ninth one-shot cuts this source's oldest

  const AudioClip* clip = nullptr;  // what Play plays; a change takes effect at the next Play
  float volume = 1;                 // 0..1
  float pitch = 1;                  // playback rate, 1 = normal, 0 = frozen (below 0 counts as 0)
  bool mute = false;                // silent, but playing time runs on as on a device
  bool loop = false;                // the main clip starts over at its end
  bool playOnAwake = true;          // plays the clip when the component starts and when re-enabled

  ~AudioSource() override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  // Disabling (or deactivating the object) stops every sound of the source.
  void OnDisable() override;

  // Starts the clip from its beginning (again, if it was playing). Does nothing without a clip;
  // warns when the source is disabled or inactive.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays `clip` once alongside whatever this source plays, at volume x volumeScale; it neither
  // stops nor replaces the main clip. A null clip is ignored (its loading was already warned about).
  void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);

  // True while the main clip or any one-shot still sounds (muted counts as sounding).
  bool isPlaying() const;
  // Seconds into the main clip (wrapped when it loops); 0 when it is not playing.
  float time() const;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice = kNoVoice;
    float scale = 1;
  };

  void Attach();            // registers with the current AudioSystem, if any
  AudioBackend* Backend();  // nullptr (warned once) without an AudioSystem
  const AudioBackend* Backend() const;
  bool CanPlay(const char* what);
  VoiceParams Params(float scale, bool loops) const;
  // Pushes changed settings to the playing voices (AudioSystem::BeginFrame).
  void Sync();
  // The audio system is going away: its voices are gone with it.
  void Forget();

  AudioSystem* system_ = nullptr;
  VoiceId main_ = kNoVoice;
  std::array<OneShot, kMaxOneShots> oneShots_{};
  int nextCut_ = 0;
  bool begun_ = false;  // Start has run, so enabling again means playing on awake
  float appliedVolume_ = 1, appliedPitch_ = 1;
  bool appliedMute_ = false, appliedLoop_ = false;
};
