// Where sounds go: a device (OpenAlBackend) or nowhere (NullAudioBackend). AudioSystem owns the
// one in use; game code talks to AudioSource, never to a backend.
//
// Both backends keep the same logical clock (VoiceClock): a voice advances by the logic frame's
// unscaled length times its pitch in Advance, so whether a sound is still playing is decided
// frame for frame the same way in tests as on a device.
#pragma once

#include <cstdint>

class AudioClip;

// A sound being played. kNoVoice is none; an id whose sound has ended stays recognisably stale
// even after its slot is reused.
using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceParams {
  float gain = 1;   // 0 = silent (but still playing)
  float pitch = 1;  // playback rate; 0 = frozen
  bool loop = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual const char* name() const = 0;
  // Starts the clip from its beginning. When every voice is busy the oldest voice that does not
  // loop (else the oldest) is cut to make room. kNoVoice only when the device refused.
  virtual VoiceId Play(const AudioClip& clip, const VoiceParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  // Changes a playing voice; a stale id is ignored.
  virtual void SetParams(VoiceId voice, const VoiceParams& params) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip (wrapped for loops); 0 when not playing.
  virtual float Time(VoiceId voice) const = 0;
  // Once per logic frame, before the frame's Updates: moves every voice on by `seconds` x pitch
  // and ends those that reached their clip's end. Nothing moves while paused.
  virtual void Advance(float seconds) = 0;
  // The listener's (master) gain, 0..1.
  virtual void SetMasterGain(float gain) = 0;
  virtual void SetPaused(bool paused) = 0;
  // The clip is being destroyed: its voices stop and what the backend holds for it is freed.
  virtual void ReleaseClip(const AudioClip& clip) = 0;
  virtual int playingCount() const = 0;
};
