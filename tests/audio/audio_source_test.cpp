/*
 * Plays silent clips of known length and checks when sounds start, change and end, counted in
 * frames of 1/60 s. The fixture adds its AudioSystem to the scene, so running a frame moves the
 * sounds on and passes changed source settings to their voices. Tests ask the source whether it is
 * playing and at what time, and the recording backend for its voices, gain and pitch. Some tests
 * build a system of their own, which then becomes the one that sources play through.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/null_audio_backend.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "tests/audio/alloc_hook.h"

namespace {
// The samples are all zero, since only the length matters here. Adding 0.5 rounds to the nearest
// sample: 1/60 s gives 735 even if the product falls slightly short of it. A length of 0 gives an
// empty clip.
std::unique_ptr<AudioClip> Silence(float seconds, const char* name = "test") {
  return std::make_unique<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * 44100 + 0.5f)), 44100);
}

// The null backend, with the parameters of every voice it was given kept for inspection.
class RecordingBackend : public NullAudioBackend {
 public:
  using NullAudioBackend::NullAudioBackend;
  // The id stays in the list after its sound ends, so voices[i] is always the sound started as
  // number i, counted from 0.
  VoiceId Play(const AudioClip& clip, const VoiceParams& p) override {
    VoiceId v = NullAudioBackend::Play(clip, p);
    voices.push_back(v);
    return v;
  }
  std::vector<VoiceId> voices;  // in start order
};

// Calls a function from its Update: sounds played by game code during a frame.
class Probe : public Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

struct AudioFixture : ::testing::Test {
  // The plain pointer is taken before the unique_ptr moves into audio, which works because backend
  // is declared ahead of audio. The cast is unchecked, so a backend passed in must be a
  // RecordingBackend.
  explicit AudioFixture(std::unique_ptr<AudioBackend> b = std::make_unique<RecordingBackend>())
      : backend(static_cast<RecordingBackend*>(b.get())), audio(std::move(b)) {
    scene.AddSystem(&audio);
  }
  AudioSource& MakeSource(const char* name = "Speaker") {
    AudioSource& s = scene.CreateGameObject(name).AddComponent<AudioSource>();
    // Keeps the source quiet until the test starts it.
    s.playOnAwake = false;
    return s;
  }
  // Frames run until the source stops (at most `limit`); the number of the frame it stopped in.
  int FramesUntilSilent(const AudioSource& s, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      scene.Frame();
      if (!s.isPlaying()) return frame;
    }
    // Matches no expected frame, so a sound that never ends fails the comparison.
    return -1;
  }

  // Declared first and so destroyed last: the sources in the scene outlive the audio system.
  Scene scene;
  RecordingBackend* backend;
  AudioSystem audio;
};
using AudioSourceTest = AudioFixture;
}  // namespace

TEST_F(AudioSourceTest, ClipStopsInTheFirstFrameAtOrAfterLengthOverPitch) {
  // The frame is length / pitch * 60, rounded up, and at least 1. For example, 0.5 s at pitch 1.5
  // lasts 1/3 s, which is 20 frames. Even the empty clip counts as playing until the first frame
  // has run.
  struct Case {
    float length, pitch;
    int frame;
  } cases[] = {
      {0.5f, 1, 30},     {0.5f, 2, 15}, {0.5f, 0.5f, 60}, {0.5f, 1.5f, 20}, {0.25f, 1.3f, 12},  // 11.54 frames -> 12
      {1 / 60.0f, 1, 1}, {0.0f, 1, 1},
  };
  for (const Case& c : cases) {
    auto clip = Silence(c.length);
    AudioSource& s = MakeSource();
    s.clip = clip.get();
    s.pitch = c.pitch;
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(FramesUntilSilent(s), c.frame) << "length " << c.length << " pitch " << c.pitch;
  }
}

TEST_F(AudioSourceTest, PlayedDuringAnUpdateEndsThirtyFramesLater) {
  auto clip = Silence(0.5f);
  AudioSource& s = MakeSource();
  s.clip = clip.get();
  Probe& p = s.gameObject().AddComponent<Probe>();
  std::vector<long> playingFrames;
  p.onUpdate = [&] {
    // The play state is read after Play in the same update, so frame 5 itself is counted.
    if (Time::frameCount == 5) s.Play();
    if (s.isPlaying()) playingFrames.push_back(Time::frameCount);
  };
  scene.Frames(60);
  ASSERT_FALSE(playingFrames.empty());
  EXPECT_EQ(playingFrames.front(), 5);
  EXPECT_EQ(playingFrames.back(), 34);  // silent from frame 35 = 5 + 30
  EXPECT_EQ(playingFrames.size(), 30u);
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
  auto clip = Silence(0.5f);
  AudioSource& s = MakeSource();
  s.clip = clip.get();
  // Sound runs on unscaled time, so half a second still takes 30 frames with the game frozen.
  Time::timeScale = 0;
  s.Play();
  EXPECT_EQ(FramesUntilSilent(s), 30);
}

TEST_F(AudioSourceTest, LoopPlaysOnUntilStopped) {
  auto clip = Silence(0.5f);
  AudioSource& s = MakeSource();
  s.clip = clip.get();
  s.loop = true;
  s.Play();
  scene.Frames(600);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0, 1e-4);  // 600 frames = 20 whole turns
  // Six more frames are 0.1 s into the next turn; time() starts over with each turn and does not
  // add up.
  scene.Frames(6);
  EXPECT_NEAR(s.time(), 0.1f, 1e-4);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, StopEndsPlayAndPlayRestarts) {
  auto clip = Silence(0.5f);
  AudioSource& s = MakeSource();
  s.clip = clip.get();
  s.Play();
  scene.Frames(10);
  EXPECT_NEAR(s.time(), 10 / 60.0f, 1e-5);
  s.Play();  // from the beginning again
  EXPECT_EQ(s.time(), 0);
  EXPECT_EQ(FramesUntilSilent(s), 30);
  s.Play();
  scene.Frames(3);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  // Asks the backend as well, to show that the voice itself has ended and not just the source's
  // view of it.
  EXPECT_EQ(backend->playingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideTheMainClip) {
  auto music = Silence(1.0f), blip = Silence(0.25f);
  AudioSource& s = MakeSource();
  s.clip = music.get();
  s.Play();
  s.PlayOneShot(blip.get());
  s.PlayOneShot(blip.get(), 0.5f);
  EXPECT_EQ(backend->playingCount(), 3);  // neither stops nor replaces the clip
  s.Stop();
  EXPECT_EQ(backend->playingCount(), 0);  // Stop ends the one-shots too

  // Main clip stopped, a one-shot still sounding: the source is playing.
  s.PlayOneShot(blip.get());
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);  // time is the main clip's
  // 0.25 s is 15 frames.
  EXPECT_EQ(FramesUntilSilent(s), 15);

  // Two one-shots started apart: playing until the later one ends.
  s.PlayOneShot(blip.get());
  scene.Frames(10);
  // The first one-shot has 5 frames left and this one has 15, so the source falls silent after 15.
  s.PlayOneShot(blip.get());
  EXPECT_EQ(FramesUntilSilent(s), 15);
}

TEST_F(AudioSourceTest, TooManyOneShotsCutTheSourcesOldest) {
  auto blip = Silence(1.0f);
  AudioSource& s = MakeSource();
  // Starts two more than the limit, so the first two give way and the third is the oldest left. No
  // main clip is needed for one-shots.
  for (int i = 0; i < AudioSource::kMaxOneShots + 2; ++i) s.PlayOneShot(blip.get());
  EXPECT_EQ(backend->playingCount(), AudioSource::kMaxOneShots);
  EXPECT_FALSE(backend->IsPlaying(backend->voices[0]));
  EXPECT_FALSE(backend->IsPlaying(backend->voices[1]));
  EXPECT_TRUE(backend->IsPlaying(backend->voices[2]));
}

TEST_F(AudioSourceTest, SettingsReachPlayingSoundsNextFrame) {
  auto clip = Silence(2.0f), blip = Silence(2.0f);
  AudioSource& s = MakeSource();
  s.clip = clip.get();
  s.volume = 0.5f;
  s.Play();
  s.PlayOneShot(blip.get(), 0.5f);
  // The main clip was started first, so it is voice 0 and the one-shot voice 1.
  const VoiceId main = backend->voices[0], shot = backend->voices[1];
  EXPECT_FLOAT_EQ(backend->ParamsOf(main)->gain, 0.5f);
  EXPECT_FLOAT_EQ(backend->ParamsOf(shot)->gain, 0.25f);  // volume x volumeScale
  s.volume = 0.8f;
  s.pitch = 2;
  s.loop = true;
  // The new settings are sent to the playing voices during this frame. The one-shot keeps its own
  // scale, so its gain becomes 0.8 * 0.5 = 0.4.
  scene.Frame();
  EXPECT_FLOAT_EQ(backend->ParamsOf(main)->gain, 0.8f);
  EXPECT_FLOAT_EQ(backend->ParamsOf(shot)->gain, 0.4f);
  EXPECT_FLOAT_EQ(backend->ParamsOf(main)->pitch, 2);
  EXPECT_FLOAT_EQ(backend->ParamsOf(shot)->pitch, 2);
  EXPECT_TRUE(backend->ParamsOf(main)->loop);
  EXPECT_FALSE(backend->ParamsOf(shot)->loop);  // one-shots never loop
  EXPECT_NEAR(s.time(), 2 / 60.0f, 1e-5);       // the new pitch counts from this frame on
  s.volume = 7;
  s.pitch = -1;
  scene.Frame();
  EXPECT_FLOAT_EQ(backend->ParamsOf(main)->gain, 1);  // clamped to 0..1
  EXPECT_FLOAT_EQ(backend->ParamsOf(main)->pitch, 0);
}

TEST_F(AudioSourceTest, MuteKeepsPlayingTime) {
  auto clip = Silence(0.5f), blip = Silence(0.5f);
  AudioSource& s = MakeSource();
  s.clip = clip.get();
  s.Play();
  scene.Frames(10);
  s.mute = true;
  // Started while muted, so it too must play at gain 0 and still use up its time.
  s.PlayOneShot(blip.get());
  scene.Frame();
  EXPECT_EQ(backend->ParamsOf(backend->voices[0])->gain, 0);
  EXPECT_EQ(backend->ParamsOf(backend->voices[1])->gain, 0);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 11 / 60.0f, 1e-5);
  // The clip ends 19 frames from now, the one-shot (started 10 frames later) 10 frames after it.
  EXPECT_EQ(FramesUntilSilent(s), 19 + 10);
}

TEST_F(AudioSourceTest, PlayOnAwakeAndDisabling) {
  auto clip = Silence(1.0f);
  GameObject& obj = scene.CreateGameObject("Music");
  AudioSource& s = obj.AddComponent<AudioSource>();  // playOnAwake by default
  s.clip = clip.get();
  s.loop = true;
  EXPECT_FALSE(s.isPlaying());  // the builder sets the clip after adding: it plays when started
  scene.Frame();
  EXPECT_TRUE(s.isPlaying());
  // Switching the object off ends the sound, and Play is then refused with a warning.
  obj.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  LogCapture log;
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log.Contains("disabled source"));
  // Switching it back on plays the clip again at once, from the beginning and without waiting for
  // a frame.
  obj.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

TEST_F(AudioSourceTest, DestroyingTheSourceOrTheClipStopsTheirSounds) {
  auto clip = Silence(1.0f), other = Silence(1.0f);
  AudioSource& a = MakeSource("A");
  AudioSource& b = MakeSource("B");
  a.PlayOneShot(clip.get());
  b.PlayOneShot(clip.get());
  b.PlayOneShot(other.get());
  EXPECT_EQ(backend->playingCount(), 3);
  Destroy(a.gameObject());
  // The destroyed object is gone after this frame, and its one-shot with it.
  scene.Frame();
  EXPECT_EQ(backend->playingCount(), 2);
  // Destroying a clip ends every voice that plays it, here the one on B; B goes on with the other
  // clip.
  clip.reset();
  EXPECT_EQ(backend->playingCount(), 1);
  EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioSourceTest, FullBackendCutsTheOldestOneShotBeforeAnyLoop) {
  // Has room for three voices. Being the newest system, it is the one the sources below play
  // through, not the fixture's.
  AudioSystem small(std::make_unique<RecordingBackend>(3));
  auto* rec = static_cast<RecordingBackend*>(&small.backend());
  auto clip = Silence(1.0f);
  AudioSource& music = MakeSource("Music");
  AudioSource& fx = MakeSource("Fx");
  music.clip = clip.get();
  music.loop = true;
  music.Play();
  fx.PlayOneShot(clip.get());
  fx.PlayOneShot(clip.get());
  // The fourth sound finds the backend full. The music is older than any one-shot, but as a loop
  // it is kept, and voice 1 is cut instead.
  fx.PlayOneShot(clip.get());
  EXPECT_EQ(rec->playingCount(), 3);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(rec->IsPlaying(rec->voices[1]));  // the first one-shot made room
  EXPECT_TRUE(rec->IsPlaying(rec->voices[3]));
}

TEST_F(AudioSourceTest, PauseHoldsEverySound) {
  auto clip = Silence(0.5f);
  AudioSource& s = MakeSource();
  s.clip = clip.get();
  s.Play();
  scene.Frames(6);
  audio.SetPaused(true);
  // The paused frames do not count: 6 of the clip's 30 frames are used up before them, which
  // leaves 24 after. A paused sound still reports that it is playing.
  scene.Frames(100);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.1f, 1e-5);
  audio.SetPaused(false);
  EXPECT_EQ(FramesUntilSilent(s), 24);
}

TEST_F(AudioSourceTest, MasterVolumeReachesTheBackend) {
  audio.SetVolume(0.3f);
  EXPECT_FLOAT_EQ(backend->masterGain(), 0.3f);
  audio.SetVolume(4);
  // Volumes above 1 are cut to 1.
  EXPECT_FLOAT_EQ(audio.volume(), 1);
}

TEST(AudioSystem, SteadyPlayAllocatesNothing) {
  // Both clips are fetched ahead of the count, since rendering a recipe allocates memory.
  const AudioClip* shot = AudioClip::Get("shot");
  const AudioClip* music = AudioClip::Get("music");
  ASSERT_TRUE(shot && music);
  Scene scene;
  AudioSystem audio(AudioSystem::Backend::Null);
  AudioSource& bgm = scene.CreateGameObject("Music").AddComponent<AudioSource>();
  bgm.clip = music;
  bgm.loop = true;
  std::vector<AudioSource*> fx;
  for (int i = 0; i < 4; ++i) fx.push_back(&scene.CreateGameObject("Fx").AddComponent<AudioSource>());
  scene.AddSystem(&audio);
  scene.Frames(2);  // starts: the music plays on awake
  ASSERT_TRUE(bgm.isPlaying());
  // Taken once the music is running, so that set-up and first-frame allocations stay out of the
  // count.
  const long before = HeapAllocations();
  for (int frame = 0; frame < 600; ++frame) {
    // A one-shot starts every third frame and the sources take turns, so each gets one every 12
    // frames. The pitch and mute changes make the system update its voices as well.
    AudioSource& s = *fx[frame % 4];
    if (frame % 3 == 0) s.PlayOneShot(shot, 0.8f);
    s.pitch = 1 + (frame % 5) * 0.1f;
    bgm.mute = frame % 100 < 50;
    // Called directly instead of through a scene frame, so only the audio work is measured.
    audio.BeginFrame();
    EXPECT_TRUE(bgm.isPlaying());
  }
  EXPECT_EQ(HeapAllocations() - before, 0);
}

TEST(AudioSystem, ForcedNullBackendSaysNothing) {
  LogCapture log;
  AudioSystem audio(AudioSystem::Backend::Null);
  EXPECT_TRUE(audio.isNull());
  // The constructor makes the new system the current one.
  EXPECT_EQ(AudioSystem::instance, &audio);
  EXPECT_STREQ(audio.backend().name(), "null");
  EXPECT_TRUE(log.lines().empty());
}

TEST(AudioSystem, SourcesOutliveTheirSystemSafely) {
  Scene scene;
  auto clip = Silence(1.0f);
  // Declared outside the block so that the source can be questioned after its system is gone.
  AudioSource* s = nullptr;
  {
    AudioSystem audio(AudioSystem::Backend::Null);
    s = &scene.CreateGameObject("Speaker").AddComponent<AudioSource>();
    s->PlayOneShot(clip.get());
    EXPECT_TRUE(s->isPlaying());
  }
  EXPECT_FALSE(s->isPlaying());
  AudioSystem next(AudioSystem::Backend::Null);
  // The voice belonged to the old system, and the source must not mistake it for one of the new
  // system's.
  EXPECT_FALSE(s->isPlaying());
  // The same source works again, now through the new system.
  s->PlayOneShot(clip.get());
  EXPECT_TRUE(s->isPlaying());
}
