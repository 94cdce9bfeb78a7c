// One logic frame of the engine sandbox (physics, triggers, sequences, delayed calls, UI
// components, particles, audio bookkeeping; no drawing), and the heap allocations it makes.
#include <benchmark/benchmark.h>

#include "bench/alloc_counter.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/store/player_prefs.h"
#include "scene/sandbox_scene.h"

static void BM_SandboxFrame(benchmark::State& state) {
  Random::InitState(1);
  AudioSystem audio(AudioSystem::Backend::Null);
  PhysicsWorld physics;
  Scene scene;
  scene.AddSystem(&physics);
  scene.AddSystem(&audio);
  BuildSandboxScene(scene);
  scene.Frames(600);  // warm-up: bounces, kicks, ticks and zone entries have all happened once
  long frames = 0;
  long before = AllocationCount();
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_SandboxFrame);

BENCHMARK_MAIN();
