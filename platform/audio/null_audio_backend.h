// The backend when there is no sound device (or --mute): plays nothing, keeps exact playing time.
#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/voice_clock.h"

class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(int voices = 32) : clock_(voices) {}

  const char* name() const override { return "null"; }
  VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetParams(VoiceId voice, const VoiceParams& params) override;
  bool IsPlaying(VoiceId voice) const override { return clock_.SlotOf(voice) >= 0; }
  float Time(VoiceId voice) const override;
  void Advance(float seconds) override;
  void SetMasterGain(float gain) override { masterGain_ = gain; }
  void SetPaused(bool paused) override { paused_ = paused; }
  void ReleaseClip(const AudioClip& clip) override;
  int playingCount() const override { return clock_.playingCount(); }

  float masterGain() const { return masterGain_; }
  // The parameters a playing voice was last given (tests); nullptr when it is not playing.
  const VoiceParams* ParamsOf(VoiceId voice) const;

 private:
  VoiceClock clock_;
  float masterGain_ = 1;
  bool paused_ = false;
};
