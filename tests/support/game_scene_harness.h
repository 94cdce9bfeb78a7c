// The real game scene, headless, for the tests that play through it: the systems the program
// gives it (input fed by a scripted finger, physics, audio on the null backend, no renderer),
// the build, the desktop sign-in, and the ways a player reaches the buttons.
//
// A fixture derives with its own seed (seeded results depend on it) and calls Start() when it
// wants the scene. The store is installed from SetUp to TearDown; TearDown destroys the scene
// while the store is still there, so a fixture with statics of its own to reset does
// `scene.reset()`, its resets, then `GameSceneHarness::TearDown()`.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "flow/game_state.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform_sdk/desktop_sign_in.h"
#include "scene/build_scene.h"

class GameSceneHarness : public ::testing::Test {
 protected:
  using States = GameState::States;
  static constexpr int kSplashFrames = 100;     // the splash goes after 1.5 s (90 frames)
  static constexpr int kTransitionFrames = 60;  // a plain change of screen takes 0.9 s (54 frames)

  explicit GameSceneHarness(std::uint64_t seed) : seed_(seed) {}

  void SetUp() override {
    PlayerPrefs::Install(&store);
    Random::InitState(seed_);
  }
  void TearDown() override {
    scene.reset();
    PlayerPrefs::Install(nullptr);
  }

  // The program's start: the scene built with fresh input (one input system at a time, so an
  // earlier scene and its input go first), then the sign-in as `profile` ("" is the default
  // local profile); the platform reports it at the splash's check.
  void Start(std::string_view profile = "") {
    scene.reset();
    input.reset();
    input = std::make_unique<InputSystem>();
    input->AddSource(script);
    scene = std::make_unique<Scene>();
    scene->AddSystem(input.get());
    scene->AddSystem(&physics);
    scene->AddSystem(&audio);
    hooks = BuildScene(*scene);
    DesktopSignIn::SignInAtStart(profile);
  }
  void PastSplash() { scene->Frames(kSplashFrames); }
  // The automation's change of screen, and the time it takes.
  void Goto(States state) {
    std::string why;
    ASSERT_TRUE(hooks.goTo(GameState::Name(state), why)) << why;
    scene->Frames(kTransitionFrames);
    ASSERT_EQ(GameState::curGameState, state) << GameState::Name(state);
  }
  nlohmann::json State() const {
    nlohmann::json st;
    hooks.writeState(st);
    return st;
  }

  // Frames until `done` holds (checked before each); false if it did not within `maxFrames`.
  template <class Done>
  bool RunUntil(Done done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      scene->Frame();
    }
    return done();
  }
  bool RunUntil(States state, int maxFrames) {
    return RunUntil([state] { return GameState::curGameState == state; }, maxFrames);
  }

  // A button by its automation name; nullptr when there is none.
  static Button* Find(const std::string& name) {
    for (Button* b : Button::All())
      if (b->automationName == name) return b;
    return nullptr;
  }
  static Vector2 Centre(const Button& b) {
    const Component* g = b.targetGraphic ? static_cast<const Component*>(b.targetGraphic) : &b;
    return g->GetComponent<RectTransform>()->canvasBounds().center();
  }
  // A finger at the button's centre would press it.
  bool Live(const std::string& name) const {
    const Button* b = Find(name);
    return b && b->gameObject().activeInHierarchy() && input->eventSystem().Raycast(Centre(*b)).button == b;
  }
  // Frames until the button takes presses (a screen pops its elements in after it is switched
  // on); false when it does not within `frames`.
  bool WaitLive(const std::string& name, int frames = 120) {
    return RunUntil([&] { return Live(name); }, frames);
  }
  // A finger down on the button for a frame, then up: the click.
  void Press(const std::string& name) {
    ASSERT_TRUE(Live(name)) << name << " is not live in " << GameState::Name(GameState::curGameState);
    script.FingerDown(Centre(*Find(name)));
    scene->Frame();
    script.FingerUp();
    scene->Frame();
  }

  LogCapture log;  // keeps the game's log lines out of the test output
  MemoryPreferenceStore store;
  PhysicsWorld physics;
  AudioSystem audio{AudioSystem::Backend::Null};
  ScriptedInputSource script;
  std::unique_ptr<InputSystem> input;
  std::unique_ptr<Scene> scene;
  SceneHooks hooks;

 private:
  std::uint64_t seed_;
};
