/*
 * Picks the backend, publishes itself as the current instance and drives the sound once per frame.
 * Sources register themselves, and BeginFrame syncs each one before the backend's clock moves. On
 * destruction it leaves the scene and makes its sources forget it, so neither calls it afterwards.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/audio/openal_backend.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

AudioSystem* AudioSystem::instance = nullptr;

namespace {
std::unique_ptr<AudioBackend> ChooseBackend(AudioSystem::Backend choice) {
  // Auto and OpenAl take the same path, falling back to the null backend with a warning.
  if (choice != AudioSystem::Backend::Null) {
    if (auto al = OpenAlBackend::Open()) {
      Log::Info(Str("Audio: OpenAL on '", al->deviceName(), "', ", al->voiceCount(), " voices"));
      return al;
    }
    Log::Warning("No audio device; sound is off");
  }
  return std::make_unique<NullAudioBackend>();
}
}  // namespace

AudioSystem::AudioSystem(Backend choice) : AudioSystem(ChooseBackend(choice)) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  // backend() dereferences without a test, so a null argument is replaced here.
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
  isNull_ = dynamic_cast<NullAudioBackend*>(backend_.get()) != nullptr;
  sources_.reserve(256);
  instance = this;
}

AudioSystem::~AudioSystem() {
  // The scene must not call a system that is gone (removing one it never had is harmless).
  if (Scene::current) Scene::current->RemoveSystem(this);
  for (AudioSource* s : sources_) s->Forget();
  // A system built later may have taken over the instance; it must stay published.
  if (instance == this) instance = nullptr;
}

void AudioSystem::BeginFrame() {
  // Settings go first so that a new pitch already counts for this frame's advance.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Sync();
  backend_->Advance(Time::unscaledDeltaTime);
}

void AudioSystem::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetMasterGain(volume_);
}

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  backend_->SetPaused(paused);
}

void AudioSystem::Register(AudioSource* source) {
  // Registering twice must not make a source sync twice per frame.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }
