// The real mixer, through OpenAL Soft's null driver (CTest sets ALSOFT_DRIVERS=null).
#include "platform/audio/openal_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace {
std::unique_ptr<OpenAlBackend> OpenNullDriver() {
  setenv("ALSOFT_DRIVERS", "null", 0);
  return OpenAlBackend::Open(8);
}
}  // namespace

TEST(OpenAlBackend, PlaysAClipOnTheRealMixer) {
  LogCapture log;
  auto al = OpenNullDriver();
  if (!al) GTEST_SKIP() << "OpenAL Soft opens no device, not even with ALSOFT_DRIVERS=null";
  EXPECT_EQ(al->voiceCount(), 8);
  const AudioClip* shot = AudioClip::Get("pop");
  ASSERT_NE(shot, nullptr);

  VoiceId v = al->Play(*shot, {0.8f, 1.2f, false});
  ASSERT_NE(v, kNoVoice);
  EXPECT_TRUE(al->IsPlaying(v));
  EXPECT_TRUE(al->DeviceIsPlaying(v));
  // The mixer runs on its own thread in real time: wait (briefly) until it has moved on.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (al->DeviceTime(v) <= 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(al->DeviceTime(v), 0);

  // The logical clock decides the end, as on the null backend: length / pitch.
  const int frames = static_cast<int>(std::ceil(shot->length() / 1.2f * 60 - 1e-4));
  for (int i = 1; i < frames; ++i) al->Advance(1 / 60.0f);
  EXPECT_TRUE(al->IsPlaying(v));
  al->Advance(1 / 60.0f);
  EXPECT_FALSE(al->IsPlaying(v));
  EXPECT_FALSE(al->DeviceIsPlaying(v));

  // Looping, parameter changes, pausing, stopping and a full pool all go through cleanly.
  VoiceId loop = al->Play(*shot, {1, 1, true});
  al->SetParams(loop, {0.2f, 0.0f, true});
  al->SetPaused(true);
  al->SetPaused(false);
  al->SetMasterGain(0.5f);
  for (int i = 0; i < 12; ++i) al->Play(*shot, {});
  EXPECT_EQ(al->playingCount(), 8);
  EXPECT_TRUE(al->IsPlaying(loop));  // the loop is cut last
  al->Stop(loop);
  EXPECT_FALSE(al->IsPlaying(loop));
  EXPECT_EQ(al->errorCount(), 0);
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
}

TEST(OpenAlBackend, ReleasedClipFreesItsBuffer) {
  auto al = OpenNullDriver();
  if (!al) GTEST_SKIP() << "no OpenAL device";
  auto clip = std::make_unique<AudioClip>("tone", std::vector<float>(4410, 0.25f));
  VoiceId v = al->Play(*clip, {});
  EXPECT_TRUE(al->IsPlaying(v));
  al->ReleaseClip(*clip);
  EXPECT_FALSE(al->IsPlaying(v));
  VoiceId again = al->Play(*clip, {});  // uploaded afresh
  EXPECT_TRUE(al->DeviceIsPlaying(again));
  EXPECT_EQ(al->errorCount(), 0);
}

TEST(OpenAlBackend, AudioSystemPrefersTheDevice) {
  setenv("ALSOFT_DRIVERS", "null", 0);
  LogCapture log;
  AudioSystem audio(AudioSystem::Backend::Auto);
  if (audio.isNull()) GTEST_SKIP() << "no OpenAL device";
  EXPECT_STREQ(audio.backend().name(), "OpenAL");
  EXPECT_EQ(log.Count("No audio device"), 0);
  Scene scene;
  scene.AddSystem(&audio);
  AudioSource& s = scene.CreateGameObject("Speaker").AddComponent<AudioSource>();
  s.clip = AudioClip::Get("click_down");
  scene.Frame();  // plays on awake
  EXPECT_TRUE(s.isPlaying());
  scene.Frames(60);
  EXPECT_FALSE(s.isPlaying());
}

// Without any device the system falls back with exactly one warning, and the sound libraries'
// complaints about a missing card stay off stderr. Run in a fresh process, as OpenAL reads its
// driver list once. Exit code 1 = this machine has a real card (nothing to check).
TEST(OpenAlBackendDeathTest, NoDeviceMeansOneWarningAndQuietStderr) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "alsa", 1);
        unsetenv("ALSOFT_LOGLEVEL");
        LogCapture log;
        AudioSystem audio(AudioSystem::Backend::Auto);
        if (!audio.isNull()) std::exit(1);
        std::exit(log.lines().size() == 1 && log.Contains("No audio device; sound is off") ? 0 : 2);
      },
      [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) <= 1; },
      ::testing::Not(::testing::AnyOf(::testing::HasSubstr("ALSA lib"), ::testing::HasSubstr("AL lib"))));
}
