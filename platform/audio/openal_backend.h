// Sound through OpenAL Soft: one buffer per clip, uploaded the first time the clip plays; a fixed
// pool of sources, one per voice, reused for every sound. Playing time and the end of sounds
// follow the shared logical clock (VoiceClock); the device only makes them heard.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

class OpenAlBackend : public AudioBackend {
 public:
  // Opens the default output device (OpenAL Soft's driver choice, ALSOFT_DRIVERS included);
  // nullptr when none opens; the caller reports it. Unless ALSOFT_LOGLEVEL is set by the user,
  // OpenAL's log is switched off and the sound library's complaints about a missing card are
  // kept off stderr while the device opens.
  static std::unique_ptr<OpenAlBackend> Open(int voices = 32);
  ~OpenAlBackend() override;

  const char* name() const override { return "OpenAL"; }
  VoiceId Play(const AudioClip& clip, const VoiceParams& params) override;
  void Stop(VoiceId voice) override;
  void SetParams(VoiceId voice, const VoiceParams& params) override;
  bool IsPlaying(VoiceId voice) const override;
  float Time(VoiceId voice) const override;
  void Advance(float seconds) override;
  void SetMasterGain(float gain) override;
  void SetPaused(bool paused) override;
  void ReleaseClip(const AudioClip& clip) override;
  int playingCount() const override;

  const std::string& deviceName() const;
  int voiceCount() const;
  // The mixer's own view of a voice (tests, diagnostics): whether its source is playing and its
  // offset in seconds. This runs on the device's clock, not on logic frames.
  bool DeviceIsPlaying(VoiceId voice) const;
  float DeviceTime(VoiceId voice) const;
  // OpenAL errors seen so far (each of the first few is also logged).
  int errorCount() const;

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};
