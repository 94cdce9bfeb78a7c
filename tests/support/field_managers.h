// The game's managers as the hand-built play fields (the Blast and the Target fixtures) make
// them, in the order the game relies on: the save data, the settings and the game manager
// (which reads both); the transition cover; a camera 20 units high, so that at 1080 x 1920 the
// screen's top right corner is (5.625, 10); then the score, the coins, the clip and its timers.
// A fixture calls the builders in this order, with its own pieces in between, after installing
// PlayerPrefs.
#pragma once

#include "blast/ammo.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_manager.h"
#include "flow/transition.h"
#include "platform/anim/animation.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "tests/support/play_field.h"

namespace test_support {

struct FieldManagers {
  void BuildManagers(Scene& scene) {
    save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
    settings = &scene.CreateGameObject("Settings").AddComponent<Settings>();
    gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
  }
  // The cover that hides a change of screen: half a second in, half a second out.
  void BuildCover(Scene& scene) {
    GameObject& cover = scene.CreateGameObject("Transition");
    coverAnim = &scene.CreateGameObject("Piece", &cover).AddComponent<Animation>();
    coverAnim->playAutomatically = false;
    coverAnim->AddClip(QuietClip("TransitionPop", 0.5f));
    coverAnim->AddClip(QuietClip("TransitionOut", 0.5f));
    cover.AddComponent<Transition>().transitionAnims = {coverAnim};
  }
  GameObject& BuildCamera(Scene& scene) {
    GameObject& cam = scene.CreateGameObject("Camera");
    cam.AddComponent<Camera>().orthographicSize = 10;
    return cam;
  }
  // The score, the coins, a clip of `clipSize` bullets and 5 s of unlimited bullets.
  void BuildCounters(Scene& scene, int clipSize) {
    score = &scene.CreateGameObject("Score").AddComponent<Score>();
    coins = &scene.CreateGameObject("Coins").AddComponent<Coins>();
    ammo = &scene.CreateGameObject("Ammo").AddComponent<Ammo>();
    ammo->maxAmmo = clipSize;
    unlimited = &scene.CreateGameObject("Unlimited").AddComponent<UnlimitedBulletsTimer>();
    unlimited->unlimitedBulletsTime = 5;
  }
  // The timer mode's countdown: a first period of 10 s, each refill's 2 s shorter down to 4 s,
  // and 3 s of freeze for a clock pickup.
  Timer& AddTimer(GameObject& o) {
    timer = &o.AddComponent<Timer>();
    timer->maxTime = 10;
    timer->minTime = 4;
    timer->decreaseAmount = 2;
    timer->freezeLength = 3;
    return *timer;
  }

  UserSaveData* save = nullptr;
  Settings* settings = nullptr;
  GameManager* gm = nullptr;
  Animation* coverAnim = nullptr;
  Score* score = nullptr;
  Coins* coins = nullptr;
  Ammo* ammo = nullptr;
  UnlimitedBulletsTimer* unlimited = nullptr;
  Timer* timer = nullptr;
};

}  // namespace test_support
