// One logic frame of a real Blast game played by the autoplay bot, headless (the game scene with
// physics, input and null audio, no renderer): 60 s of play after a warm-up in which shots,
// baskets, pickups and the screens between games have all happened. Reports the median and the
// worst frame time and the heap allocations per frame (steady play should make none). Frames in
// which a game ends and the next one is entered are not measured.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "blast/autoplay_bot.h"
#include "blast/ball_collision.h"
#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform_sdk/desktop_sign_in.h"
#include "scene/build_scene.h"

namespace {

using States = GameState::States;
constexpr int kFramesMeasured = 60 * 60;  // 60 s of play
constexpr int kWarmUpFrames = 150 * 60;   // several games' worth of everything

bool InGame() {
  return GameState::curGameState == States::Game && BallCollision::instance && !BallCollision::instance->gameOver;
}

// Runs frames until a game is under way again (through the restart screen when one has ended).
void EnterGame(Scene& scene) {
  for (int i = 0; i < 60 * 60 && !InGame(); ++i) {
    const States s = GameState::curGameState;
    GameManager* gm = GameManager::instance;
    const bool atRest =
        (s == States::Main || s == States::Restart || s == States::SelectSkin) && gm && !gm->waitingForVelmora;
    std::string why;
    if (atRest && gm) gm->GotoForAutomation("Game", why);
    scene.Frames(atRest ? 60 : 1);
  }
  if (!InGame())
    std::fprintf(stderr, "bench_play: no game under way (state %s)\n", GameState::Name(GameState::curGameState));
}

}  // namespace

static void BM_BlastPlayFrame(benchmark::State& state) {
  const Log::Sink previousSink = Log::SetSink([](LogLevel, const std::string&) {});
  MemoryPreferenceStore store;
  PlayerPrefs::Install(&store);
  Random::InitState(1);
  {
    AudioSystem audio(AudioSystem::Backend::Null);
    PhysicsWorld physics;
    InputSystem input;
    Scene scene;
    scene.AddSystem(&input);
    scene.AddSystem(&physics);
    scene.AddSystem(&audio);
    BuildScene(scene);
    DesktopSignIn::SignInAtStart("");  // as the program does: the profile check answers
    scene.Frames(120);                 // the splash
    scene.CreateGameObject("AutoplayBot").AddComponent<AutoplayBot>().active = true;
    for (int i = 0; i < kWarmUpFrames; ++i) {
      EnterGame(scene);
      scene.Frame();
    }

    std::vector<double> micros;
    micros.reserve(kFramesMeasured);
    long allocations = 0;
    int games = 0;
    for (auto _ : state) {
      if (!InGame()) {
        state.PauseTiming();
        EnterGame(scene);
        ++games;
        state.ResumeTiming();
      }
      const long before = AllocationCount();
      const auto start = std::chrono::steady_clock::now();
      scene.Frame();
      const auto end = std::chrono::steady_clock::now();
      allocations += AllocationCount() - before;
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    const double frames = static_cast<double>(micros.size());
    state.counters["median_us"] = micros.empty() ? 0 : micros[micros.size() / 2];
    state.counters["worst_us"] = micros.empty() ? 0 : micros.back();
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0;
    state.counters["games_entered"] = games;
  }
  PlayerPrefs::Install(nullptr);
  Log::SetSink(previousSink);
}
BENCHMARK(BM_BlastPlayFrame)->Iterations(kFramesMeasured)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
