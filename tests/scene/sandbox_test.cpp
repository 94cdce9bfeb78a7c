// The engine sandbox is deterministic: the same seed gives the same run, frame for frame.
#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "scene/sandbox_scene.h"

namespace {

std::string RunSandbox(uint64_t seed, int frames) {
  Random::InitState(seed);
  AudioSystem audio(AudioSystem::Backend::Null);
  PhysicsWorld physics;
  Scene scene;
  scene.AddSystem(&physics);
  scene.AddSystem(&audio);
  SceneHooks hooks = BuildSandboxScene(scene);
  scene.Frames(frames);
  return hooks.summary();
}

TEST(SandboxTest, SameSeedSameRunOtherSeedOtherRun) {
  std::string a = RunSandbox(7, 900);
  EXPECT_EQ(a, RunSandbox(7, 900));
  EXPECT_NE(a, RunSandbox(8, 900));
  // The demo really moves: the ball bounced, the zone saw it, the repeating call and the
  // sequence both ran (15 s: 29 ticks every 0.5 s after the first, 7 kicks every 2 s).
  EXPECT_NE(a.find("frames=900"), std::string::npos) << a;
  EXPECT_NE(a.find("ticks=29"), std::string::npos) << a;
  EXPECT_NE(a.find("kicks=7"), std::string::npos) << a;
  EXPECT_EQ(a.find("bounces=0 "), std::string::npos) << a;
}

}  // namespace
