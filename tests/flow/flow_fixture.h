// Small helpers shared by the flow tests: a sound backend that records what it was asked to
// play (and an audio system on it), a haptics device that counts taps, and short clips.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/time.h"
#include "platform/services/haptics.h"

namespace flow_test {

// The null backend, keeping every sound it started with its parameters and frame.
class RecordingBackend : public NullAudioBackend {
 public:
  struct Played {
    const AudioClip* clip;
    VoiceParams params;
    long frame;
  };
  VoiceId Play(const AudioClip& clip, const VoiceParams& p) override {
    played.push_back({&clip, p, Time::frameCount});
    return NullAudioBackend::Play(clip, p);
  }
  std::vector<Played> played;
};

// An audio system on a recording backend, which `recorder` then points to.
inline std::unique_ptr<AudioSystem> RecordingAudio(RecordingBackend*& recorder) {
  auto backend = std::make_unique<RecordingBackend>();
  recorder = backend.get();
  return std::make_unique<AudioSystem>(std::move(backend));
}

inline std::unique_ptr<AudioClip> Tone(const char* name, float seconds = 0.2f) {
  return std::make_unique<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 44100)), 44100);
}

// A clip of `seconds` that holds the object's x scale (enough to tell whether it plays).
inline AnimationClip HoldClip(std::string name, float seconds = 0.5f) {
  AnimationClip c(std::move(name));
  c.Add("", Prop::ScaleX, {{0, 1}, {seconds, 1}});
  return c;
}

class RecordingHaptics : public Haptics {
 public:
  explicit RecordingHaptics(bool supported) : supported_(supported) {}
  bool IsSupported() const override { return supported_; }
  void LightImpact() override { ++lightImpacts; }
  void Vibrate() override { ++vibrations; }
  int lightImpacts = 0;
  int vibrations = 0;

 private:
  bool supported_;
};

// Installs haptics for the lifetime of the object.
struct HapticsInstall {
  explicit HapticsInstall(Haptics* h) { Haptics::Install(h); }
  ~HapticsInstall() { Haptics::Install(nullptr); }
};

}  // namespace flow_test
