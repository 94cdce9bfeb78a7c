// The audio service: owns the backend, advances every voice once per logic frame and keeps the
// AudioSources' settings applied. One at a time (AudioSystem::instance); add it to the scene
// with Scene::AddSystem so that it takes part in the frame (it leaves the current scene's
// systems by itself when destroyed).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/scene.h"

class AudioSource;

class AudioSystem : public SceneSystem {
 public:
  enum class Backend {
    Auto,    // OpenAL when a device opens, else the null backend (one warning line)
    OpenAl,  // the same, for a caller that insists on sound
    Null,    // no sound and no warning: tests and --mute
  };

  explicit AudioSystem(Backend choice = Backend::Auto);
  // Uses the given backend (tests).
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* instance;

  // Applies changed source settings, then moves every voice on by one unscaled frame (sound
  // keeps going while the game's time scale is 0, as on a device).
  void BeginFrame() override;

  AudioBackend& backend() { return *backend_; }
  bool isNull() const { return isNull_; }

  // Master volume, 0..1 (the listener's gain).
  void SetVolume(float volume);
  float volume() const { return volume_; }
  // Holds every sound where it is (the application lost focus); playing time stops too.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }

  // Internal: the sources whose settings are kept applied.
  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<AudioSource*> sources_;
  float volume_ = 1;
  bool paused_ = false;
  bool isNull_ = false;
};
