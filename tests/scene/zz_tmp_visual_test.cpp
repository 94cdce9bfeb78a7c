// TEMPORARY visual check (removed before hand-over).
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "blast/ball_controller.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "blast/net_spawner.h"
#include "flow/game_state.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/renderer.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "progression/settings.h"
#include "scene/build_scene.h"

// Walks through the pickups in a headless scene and writes a screenshot at each stage. The one
// assertion is that the switch to Game succeeds; everything after it ends up as PNG files to be
// judged by eye.
TEST(TmpVisual, PowerUps) {
  LogCapture log;
  MemoryPreferenceStore store;
  // The store is a local variable, so the test installs nullptr again before it goes out of scope.
  PlayerPrefs::Install(&store);
  Random::InitState(3);
  PhysicsWorld physics;
  InputSystem input;
  AudioSystem audio{AudioSystem::Backend::Null};
  Renderer renderer(RendererOptions{.headless = true});
  // Held by pointer so that the scene can be destroyed at a chosen moment, while the systems added
  // by address are still alive and the preference store is still installed.
  auto scene = std::make_unique<Scene>();
  scene->AddSystem(&input);
  scene->AddSystem(&physics);
  scene->AddSystem(&audio);
  scene->AddSystem(&renderer);
  SceneHooks hooks = BuildScene(*scene);
  scene->Frames(100);
  // An unset TMP_MODE gives a null pointer, which must not be turned into a std::string, hence the
  // check before each comparison. A value other than timer or hard leaves the settings as they
  // are.
  const char* mode = std::getenv("TMP_MODE");
  if (mode && std::string(mode) == "timer") Settings::instance->timerModeOn = true;
  // The flag is set first, so InitialiseBounds runs with hard mode already on.
  if (mode && std::string(mode) == "hard") { Settings::instance->hardModeOn = true; NetSpawner::instance->InitialiseBounds(); }
  std::string why;
  ASSERT_TRUE(hooks.goTo("Game", why));
  scene->Frames(80);
  // The request has to come before the frame that follows it. Each shot therefore also advances
  // the scene by one frame.
  auto shot = [&](const char* name) {
    renderer.RequestScreenshot(std::string("/tmp/blast/shots/") + name + ".png");
    scene->Frame();
  };
  BallController::instance->CheckShot();
  scene->Frames(30);
  shot("t_start");
  using K = PickupSpawner::Kind;
  // One kind takes 76 frames: 25 to appear, 8 after the ball lands on it, 40 for the effect, and
  // one for each of the three shots.
  for (K k : {K::Unlimited, K::Scale, K::Clock, K::Reload}) {
    PickupSpawner::instance->SpawnPickup(k);
    scene->Frames(25);
    shot((std::string("t_pick") + std::to_string(int(k))).c_str());
    // The position is copied before the ball is moved, and p is not touched again once the pickup
    // may have been taken.
    GameObject* p = PickupSpawner::instance->curPickupObj;
    Vector3 at = p->transform().position();
    // Stopping the ball first keeps its old speed from carrying it off the pickup.
    BallController::instance->ballRB->SetVelocity({0, 0});
    BallController::instance->transform().SetPosition(at);
    scene->Frames(8);
    shot((std::string("t_took") + std::to_string(int(k))).c_str());
    scene->Frames(40);
    shot((std::string("t_after") + std::to_string(int(k))).c_str());
  }
  // 480 frames, or eight seconds at 60 frames a second.
  scene->Frames(60 * 8);
  shot("t_late");
  scene.reset();
  PlayerPrefs::Install(nullptr);
}
#include "blast/autoplay_bot.h"
#include "blast/ball_collision.h"
#include "flow/game_manager.h"
#include "platform/core/scheduler.h"
#include "platform_sdk/desktop_sign_in.h"
#include <cstdio>
#include <map>
// Lets the bot play for 14,400 counted frames, four minutes, and prints the number of scheduler
// tasks beside the basket count, so that growth in the tasks can be seen. Nothing is asserted.
TEST(TmpVisual, Tasks) {
  LogCapture log;
  MemoryPreferenceStore store;
  PlayerPrefs::Install(&store);
  Random::InitState(1);
  PhysicsWorld physics;
  InputSystem input;
  AudioSystem audio{AudioSystem::Backend::Null};
  auto scene = std::make_unique<Scene>();
  scene->AddSystem(&input);
  scene->AddSystem(&physics);
  scene->AddSystem(&audio);
  SceneHooks hooks = BuildScene(*scene);
  DesktopSignIn::SignInAtStart("");
  scene->Frames(120);
  scene->CreateGameObject("Bot").AddComponent<AutoplayBot>().active = true;
  std::string why;
  // f counts the single frames at the end of the loop body. The 60 frames run after each restart
  // are extra, so the printed t falls a second behind the scene with every restart.
  for (int f = 0; f < 60 * 240; ++f) {
    if (GameState::curGameState != GameState::States::Game && GameManager::instance && !GameManager::instance->waitingForVelmora &&
        (GameState::curGameState == GameState::States::Restart || GameState::curGameState == GameState::States::Main)) {
      // The result and the reason are ignored: if the switch is refused, the state is looked at
      // again on the next pass.
      hooks.goTo("Game", why);
      scene->Frames(60);
    }
    scene->Frame();
    // Every 20 seconds of counted time, giving twelve lines from t=0 to t=220.
    if (f % 1200 == 0) {
      std::map<std::string, int> byName;
      std::printf("t=%d tasks=%zu baskets=%d\n", f / 60, scene->scheduler().taskCount(), BallCollision::instance->stats.baskets);
    }
  }
  scene.reset();
  PlayerPrefs::Install(nullptr);
}
// Drops the ball onto the net three times and photographs each fall.
TEST(TmpVisual, Basket) {
  LogCapture log;
  MemoryPreferenceStore store;
  PlayerPrefs::Install(&store);
  Random::InitState(3);
  PhysicsWorld physics;
  InputSystem input;
  AudioSystem audio{AudioSystem::Backend::Null};
  Renderer renderer(RendererOptions{.headless = true});
  auto scene = std::make_unique<Scene>();
  scene->AddSystem(&input);
  scene->AddSystem(&physics);
  scene->AddSystem(&audio);
  scene->AddSystem(&renderer);
  SceneHooks hooks = BuildScene(*scene);
  DesktopSignIn::SignInAtStart("");
  scene->Frames(120);
  std::string why;
  hooks.goTo("Game", why);
  scene->Frames(100);
  Vector3 net = NetSpawner::instance->NetPosition();
  BallController::instance->canMove = false;
  for (int k = 0; k < 3; ++k) {
    // Read again for each drop, so the ball is placed over the net's present position even if it
    // has moved since the last round.
    net = NetSpawner::instance->NetPosition();
    BallController::instance->transform().SetPosition({net.x, net.y + 2.6f, 0});
    BallController::instance->ballRB->SetVelocity({0, -4});
    // A static flag shared by the whole program, so it is set again before each drop.
    BallCollision::isPerfect = true;
    // 24 shots, four frames apart, cover 96 frames, about 1.6 seconds of each drop.
    for (int i = 0; i < 24; ++i) {
      renderer.RequestScreenshot("/tmp/blast/shots/b" + std::to_string(k) + "_" + std::to_string(i) + ".png");
      scene->Frames(4);
    }
    scene->Frames(100);
  }
  scene.reset();
  PlayerPrefs::Install(nullptr);
}
TEST(TmpVisual, TimeUp) {
  LogCapture log;
  MemoryPreferenceStore store;
  PlayerPrefs::Install(&store);
  Random::InitState(3);
  PhysicsWorld physics;
  InputSystem input;
  AudioSystem audio{AudioSystem::Backend::Null};
  Renderer renderer(RendererOptions{.headless = true});
  auto scene = std::make_unique<Scene>();
  scene->AddSystem(&input);
  scene->AddSystem(&physics);
  scene->AddSystem(&audio);
  scene->AddSystem(&renderer);
  SceneHooks hooks = BuildScene(*scene);
  DesktopSignIn::SignInAtStart("");
  scene->Frames(120);
  // Switched on before goTo, so the round begins in timer mode.
  Settings::instance->timerModeOn = true;
  std::string why;
  hooks.goTo("Game", why);
  scene->Frames(100);
  BallController::instance->CheckShot();
  scene->Frames(200);
  renderer.RequestScreenshot("/tmp/blast/shots/tu0.png");
  scene->Frame();
  // Moves the timer on by hand instead of waiting for it. Shot tu0 shows the state before this
  // write, tu1 to tu12 the 72 frames after it.
  Timer::instance->lerpTimer = 0.97f;
  for (int i = 0; i < 12; ++i) {
    renderer.RequestScreenshot("/tmp/blast/shots/tu" + std::to_string(i + 1) + ".png");
    scene->Frames(6);
  }
  scene.reset();
  PlayerPrefs::Install(nullptr);
}
