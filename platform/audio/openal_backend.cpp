/*
 * Plays voices on an OpenAL device while a VoiceClock decides which of them count as playing.
 * Clock slot i always pairs with sources[i], so each change is made in the clock and then mirrored
 * on that source. Clips are uploaded once into buffers kept by clip id. Open must succeed before
 * anything else, since it makes the context current that the al calls rely on. Sources must let go
 * of a buffer before it is deleted, which is why Silence comes first wherever sounds end.
 */
#include "platform/audio/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/audio/audio_clip.h"
#include "platform/audio/voice_clock.h"
#include "platform/core/log.h"

namespace {
constexpr int kLoggedErrors = 5;  // later errors are only counted: a broken device must not flood the log
constexpr float kMaxPitch = 8;

// libasound prints its own errors straight to stderr when there is no sound card; the only way
// to keep them out of a headless run's output is to point stderr elsewhere while the device opens.
ALCdevice* OpenDeviceQuietly(ALCcontext*& context) {
  const bool userLog = std::getenv("ALSOFT_LOGLEVEL") != nullptr;
  // The last argument 0 means an existing value is not overwritten. A user who set the level wants
  // the messages, so stderr is then left alone too.
  if (!userLog) setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__unix__)
  int saved = -1, devnull = -1;
  if (!userLog) {
    // Text already buffered belongs to the real stderr and must be written before the switch.
    std::fflush(stderr);
    saved = dup(STDERR_FILENO);
    devnull = open("/dev/null", O_WRONLY);
    // Redirects only when a copy of stderr was saved, as it could not be restored otherwise.
    if (saved >= 0 && devnull >= 0) dup2(devnull, STDERR_FILENO);
  }
#endif
  ALCdevice* device = alcOpenDevice(nullptr);
  context = device ? alcCreateContext(device, nullptr) : nullptr;
#if defined(__unix__)
  // Flushed while still redirected, so leftovers from opening the device do not appear after the
  // restore.
  std::fflush(stderr);
  if (saved >= 0) {
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
  if (devnull >= 0) close(devnull);
#endif
  return device;
}
}  // namespace

struct OpenAlBackend::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::string deviceName;
  std::vector<ALuint> sources;                   // one per voice slot
  std::unordered_map<uint32_t, ALuint> buffers;  // by clip id
  // One slot is only a placeholder; Open replaces the clock once it knows how many sources the
  // device gave.
  VoiceClock clock{1};
  bool floatSamples = false;
  bool paused = false;
  int errors = 0;

  // Reading the error also clears it, so whatever was raised since the last read is reported under
  // `what`.
  bool Check(const char* what) {
    ALenum err = alGetError();
    if (err == AL_NO_ERROR) return true;
    if (errors++ < kLoggedErrors) Log::Warning(Str("OpenAL error 0x", std::hex, err, std::dec, " while ", what));
    return false;
  }

  // The clip's buffer, uploaded on first use; 0 when the device refused it.
  ALuint BufferFor(const AudioClip& clip) {
    // Keyed by id rather than address, because a new clip may be allocated where a destroyed one
    // was.
    if (auto it = buffers.find(clip.id()); it != buffers.end()) return it->second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (!Check("making a sound buffer")) return 0;
    const std::vector<float>& s = clip.samples();
    if (floatSamples) {
      alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, s.data(), static_cast<ALsizei>(s.size() * sizeof(float)),
                   clip.frequency());
    } else {
      std::vector<int16_t> pcm(s.size());
      // Clamped first because a sample beyond 1 would not fit 16 bits. For example 0.5 becomes
      // 16383 and 1.5 becomes 32767.
      for (size_t i = 0; i < s.size(); ++i) pcm[i] = static_cast<int16_t>(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f);
      alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                   clip.frequency());
    }
    if (!Check(Str("uploading clip '", clip.name(), "'").c_str())) {
      alDeleteBuffers(1, &buffer);
      // Drops any error left by the delete, so the next Check does not blame it on something else.
      alGetError();
      return 0;
    }
    buffers.emplace(clip.id(), buffer);
    return buffer;
  }

  // Gain, pitch and looping of the source; whether it runs follows UpdateRunning.
  void Apply(int slot, const VoiceParams& p) {
    ALuint src = sources[slot];
    alSourcef(src, AL_GAIN, std::max(0.0f, p.gain));
    // OpenAL accepts only a pitch above 0, so a frozen voice gets 0.001 here and is actually held
    // by the pause in UpdateRunning.
    alSourcef(src, AL_PITCH, std::clamp(p.pitch, 0.001f, kMaxPitch));
    alSourcei(src, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  }

  // A source runs unless the backend is paused or the voice's pitch is 0 (frozen, as on the clock).
  void UpdateRunning(int slot) {
    ALuint src = sources[slot];
    const bool run = !paused && clock.params(slot).pitch > 0;
    ALint state = AL_STOPPED;
    alGetSourcei(src, AL_SOURCE_STATE, &state);
    // Only a paused source is resumed. Playing one that has stopped would start it again from the
    // beginning, for instance when the device reached the clip's end before the clock did.
    if (run && state == AL_PAUSED) alSourcePlay(src);
    if (!run && state == AL_PLAYING) alSourcePause(src);
  }

  void Silence(int slot) {
    // Stopping comes first because OpenAL refuses to change the buffer of a playing or paused
    // source. Detaching it allows the buffer to be deleted later.
    alSourceStop(sources[slot]);
    alSourcei(sources[slot], AL_BUFFER, 0);
  }
};

// Returns nullptr when no usable device, context or source is available. Impl has no destructor
// that frees the handles, so each early return after the device has opened closes what was made so
// far.
std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(int voices) {
  auto impl = std::make_unique<Impl>();
  impl->device = OpenDeviceQuietly(impl->context);
  if (!impl->device) return nullptr;
  if (!impl->context || !alcMakeContextCurrent(impl->context)) {
    if (impl->context) alcDestroyContext(impl->context);
    alcCloseDevice(impl->device);
    return nullptr;
  }
  if (const ALCchar* n = alcGetString(impl->device, ALC_DEVICE_SPECIFIER)) impl->deviceName = n;
  impl->floatSamples = alIsExtensionPresent("AL_EXT_FLOAT32");
  ALCint monoSources = voices;
  alcGetIntegerv(impl->device, ALC_MONO_SOURCES, 1, &monoSources);
  if (monoSources <= 0) monoSources = voices;
  // The smaller of the request and the device's count wins: 32 voices on a device reporting 16
  // gives 16. A report of 0 or less counts as no answer, and the request stands.
  const int wanted = std::clamp(std::min(voices, static_cast<int>(monoSources)), 1, VoiceClock::kMaxVoices);
  // Clears earlier errors, which the loop would otherwise take for a failure of its first source.
  alGetError();
  for (int i = 0; i < wanted; ++i) {
    ALuint src = 0;
    alGenSources(1, &src);
    // The device may give fewer sources than it reported; those already made are kept and used.
    if (alGetError() != AL_NO_ERROR) break;
    // A 2D game: every sound is heard at the listener, without distance or panning.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(src, AL_POSITION, 0, 0, 0);
    alSourcef(src, AL_ROLLOFF_FACTOR, 0);
    impl->sources.push_back(src);
  }
  if (impl->sources.empty()) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl->context);
    alcCloseDevice(impl->device);
    return nullptr;
  }
  // Sizing the clock by the sources actually made keeps every slot a valid index into sources.
  impl->clock = VoiceClock(static_cast<int>(impl->sources.size()));
  impl->buffers.reserve(64);
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(impl)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlBackend::~OpenAlBackend() {
  Impl& m = *impl_;
  // Silencing detaches the buffers, so they can be deleted after the sources. The context stays
  // current until both are gone and is released before it is destroyed.
  for (size_t i = 0; i < m.sources.size(); ++i) m.Silence(static_cast<int>(i));
  alDeleteSources(static_cast<ALsizei>(m.sources.size()), m.sources.data());
  for (auto& [id, buffer] : m.buffers) alDeleteBuffers(1, &buffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m.context);
  alcCloseDevice(m.device);
}

VoiceId OpenAlBackend::Play(const AudioClip& clip, const VoiceParams& params) {
  Impl& m = *impl_;
  // An empty clip needs no buffer: its voice ends on the next frame, as on the null backend.
  ALuint buffer = 0;
  // Uploading comes before the clock starts a voice, so a refused clip does not cut a sound that
  // is playing.
  if (!clip.samples().empty() && (buffer = m.BufferFor(clip)) == 0) return kNoVoice;
  bool cut = false;
  const int slot = m.clock.Start(clip, params, cut);
  // The slot may have been taken from a voice that is still sounding, and its source must be
  // stopped before it gets another buffer.
  m.Silence(slot);
  if (buffer) {
    ALuint src = m.sources[slot];
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
    m.Apply(slot, params);
    alSourcePlay(src);
    // UpdateRunning pauses only a source that is playing, so the sound is started first and held
    // at once if the backend is paused or the pitch is 0.
    m.UpdateRunning(slot);
    m.Check("starting a sound");
  }
  return m.clock.IdOf(slot);
}

void OpenAlBackend::Stop(VoiceId voice) {
  Impl& m = *impl_;
  if (int slot = m.clock.SlotOf(voice); slot >= 0) {
    m.clock.Stop(slot);
    m.Silence(slot);
  }
}

void OpenAlBackend::SetParams(VoiceId voice, const VoiceParams& params) {
  Impl& m = *impl_;
  if (int slot = m.clock.SlotOf(voice); slot >= 0) {
    // The clock must have the new pitch first, because UpdateRunning reads it from there.
    m.clock.SetParams(slot, params);
    m.Apply(slot, params);
    m.UpdateRunning(slot);
  }
}

bool OpenAlBackend::IsPlaying(VoiceId voice) const { return impl_->clock.SlotOf(voice) >= 0; }

float OpenAlBackend::Time(VoiceId voice) const {
  int slot = impl_->clock.SlotOf(voice);
  return slot >= 0 ? impl_->clock.Time(slot) : 0;
}

void OpenAlBackend::Advance(float seconds) {
  Impl& m = *impl_;
  if (m.paused) return;
  // The clock, not the device, ends a voice; the callback then stops the matching source even if
  // it is still sounding.
  m.clock.Advance(seconds, [&m](int slot) { m.Silence(slot); });
}

void OpenAlBackend::SetMasterGain(float gain) {
  alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f));
  impl_->Check("setting the master volume");
}

void OpenAlBackend::SetPaused(bool paused) {
  Impl& m = *impl_;
  if (m.paused == paused) return;
  m.paused = paused;
  // Voices started during a pause are included, so they begin to sound when it ends.
  for (int slot = 0; slot < m.clock.capacity(); ++slot)
    if (m.clock.playing(slot)) m.UpdateRunning(slot);
}

void OpenAlBackend::ReleaseClip(const AudioClip& clip) {
  Impl& m = *impl_;
  // Voices are found by the clip's address and stopped before the buffer goes, since OpenAL will
  // not delete one that is attached to a source.
  for (int slot = 0; slot < m.clock.capacity(); ++slot)
    if (m.clock.playing(slot) && m.clock.clip(slot) == &clip) {
      m.clock.Stop(slot);
      m.Silence(slot);
    }
  if (auto it = m.buffers.find(clip.id()); it != m.buffers.end()) {
    alDeleteBuffers(1, &it->second);
    m.buffers.erase(it);
  }
}

int OpenAlBackend::playingCount() const { return impl_->clock.playingCount(); }
const std::string& OpenAlBackend::deviceName() const { return impl_->deviceName; }
int OpenAlBackend::voiceCount() const { return static_cast<int>(impl_->sources.size()); }
int OpenAlBackend::errorCount() const { return impl_->errors; }

// Asks the device instead of the clock, so the answer can differ from IsPlaying: a paused voice is
// still playing there but not here.
bool OpenAlBackend::DeviceIsPlaying(VoiceId voice) const {
  int slot = impl_->clock.SlotOf(voice);
  if (slot < 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(impl_->sources[slot], AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

// The device's own position in seconds, which need not equal the clock's Time.
float OpenAlBackend::DeviceTime(VoiceId voice) const {
  int slot = impl_->clock.SlotOf(voice);
  if (slot < 0) return 0;
  ALfloat offset = 0;
  alGetSourcef(impl_->sources[slot], AL_SEC_OFFSET, &offset);
  return offset;
}
