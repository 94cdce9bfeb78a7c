// The menus' scene for the tests: the save store, settings, coins, score, the reward bar, five
// skins, the challenges, the screen state machine with the main menu, game, settings, skin,
// restart and tutorial screens, the cover, the main menu's column and chooser, and the button
// handlers. Sounds go to a recording backend.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "flow/animation_sequence.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/lerp_ui.h"
#include "flow/main_menu.h"
#include "flow/menu_buttons.h"
#include "flow/transition.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/game_reward.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"
#include "tests/flow/flow_fixture.h"
#include "tests/support/frames.h"
#include "tests/support/play_field.h"
#include "tests/support/recorded_scene.h"

namespace menus_test {

using States = GameState::States;
using Modes = GameMode::Modes;
constexpr int kSwitchFrames = 54;  // a change of screen: 0.9 s at 60 frames per second

using test_support::FramesFor;

// The two parts that decide whether a screen can be used. They belong to the screen's object in
// the scene; this struct only points at them.
struct ScreenParts {
  CanvasGroup* group = nullptr;
  GraphicRaycaster* raycaster = nullptr;
};

// The constructor builds the whole scene, so a test body starts with the main menu enabled. Tests
// press the handlers in `buttons` or call the managers directly, move time on with scene.Frame(),
// and check the state, the animations, the save store and `log`.
class MenusTest : public ::testing::Test, protected test_support::RecordedScene {
 protected:
  static constexpr int kSkinCount = 5;

  MenusTest() {
    // A fixed seed makes the random draws, such as the next challenge, the same on every run.
    Random::InitState(11);
    save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
    settings = &scene.CreateGameObject("Settings").AddComponent<Settings>();
    // The order of the build steps matters. The screens supply the canvas and button animations
    // that the progression objects use, the progression supplies the sliders and labels for the
    // GameManager, and the main menu hands its buttons to the GameManager.
    BuildScreens();
    BuildProgression();
    gm = &scene.CreateGameObject("GameManager").AddComponent<GameManager>();
    WireGameManager();
    BuildMainMenu();
    gm->EnableMainMenu();  // again, now that the menu is wired
  }
  ~MenusTest() override {
    // Mode and state are static and outlive the scene. They are put back so that the next test
    // does not start on the screen where this one ended.
    GameMode::curGameMode = Modes::BulletMode;
    GameState::curGameState = States::Main;
  }

  // --- building -------------------------------------------------------------------------------

  ScreenParts Screen(const char* name) {
    GameObject& obj = scene.CreateGameObject(name, canvas);
    obj.AddComponent<RectTransform>();
    ScreenParts s{&obj.AddComponent<CanvasGroup>(), &obj.AddComponent<GraphicRaycaster>()};
    // Every screen starts dead, with its group deactivated and its raycaster off. A test that only
    // assigns curGameState does not make a screen live.
    GameManager::DeactivateCanvasGroup(s.group);
    s.raycaster->SetEnabled(false);
    return s;
  }

  static Animation& Anim(GameObject& obj, std::vector<std::string> clips, float seconds = 0.3f) {
    Animation& a = obj.AddComponent<Animation>();
    // Without this a clip could start by itself, and tests that use isPlaying() to see whether the
    // code started an animation would be misled.
    a.playAutomatically = false;
    for (auto& c : clips) a.AddClip(flow_test::HoldClip(c, seconds));
    return a;
  }

  Text& Label(const char* name) { return scene.CreateGameObject(name, canvas).AddComponent<Text>(); }

  Slider& Bar(const char* name) {
    Slider& s = scene.CreateGameObject(name, canvas).AddComponent<Slider>();
    // The bar is full at 25, so tests choose coin amounts with this limit in mind: 24 is still
    // short of a reward.
    s.maxValue = 25;
    return s;
  }

  void BuildScreens() {
    // The canvas comes first because Screen() and Label() attach their objects to it.
    canvas = &scene.CreateGameObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    GameObject& cover = scene.CreateGameObject("Transition");
    // Tests watch this animation to tell whether a change of screen has begun.
    coverAnim = &Anim(cover, {"TransitionPop", "TransitionOut"}, 0.5f);
    cover.AddComponent<Transition>().transitionAnims = {coverAnim};
    mainScreen = Screen("Main");
    gameScreen = Screen("Game");
    settingsScreen = Screen("Settings");
    skinScreen = Screen("SelectSkin");
    restartScreen = Screen("Restart");
    tutorialScreen = Screen("Tutorial");
    GameObject& seqObj = scene.CreateGameObject("AnimationSequence");
    sequence = &seqObj.AddComponent<AnimationSequence>();
    sequence->waitTime = 0.1f;
    for (int i = 0; i < 2; ++i) {
      // Objects in each pair share a name, so they are kept by pointer; a lookup by name could not
      // tell them apart.
      restartBtnAnims.push_back(&Anim(scene.CreateGameObject("RestartBtn", canvas), {"In"}));
      skinBtnAnims.push_back(&Anim(scene.CreateGameObject("SkinScreenBtn", canvas), {"In"}));
    }
  }

  void BuildProgression() {
    coins = &scene.CreateGameObject("Coins").AddComponent<Coins>();
    GameObject& scoreObj = scene.CreateGameObject("Score");
    score = &test_support::AddTunedScore(scoreObj);

    GameObject& rewardObj = scene.CreateGameObject("GameReward");
    reward = &rewardObj.AddComponent<GameReward>();
    reward->source = &rewardObj.AddComponent<AudioSource>();
    reward->source->playOnAwake = false;
    reward->progressBarClip = tick.get();
    // The challenges' fixture uses the same clip for its own reward, so a count of fanfares covers
    // both sources.
    reward->rewardClip = fanfare.get();
    reward->restartBtnAnims = restartBtnAnims;
    reward->selectSkinBtnAnims = skinBtnAnims;
    restartSlider = &Bar("RestartBar");
    skinSlider = &Bar("SkinBar");
    restartProgress = &Label("RestartProgress");
    skinProgress = &Label("SkinProgress");
    // The reward starts on the restart screen's bar and label. The skin screen's pair is handed to
    // the GameManager, together with this one, in WireGameManager().
    reward->rewardSlider = restartSlider;
    reward->progressText = restartProgress;

    GameObject& skinsObj = scene.CreateGameObject("UnlockSkin");
    skins = &skinsObj.AddComponent<UnlockSkin>();
    for (int i = 0; i < kSkinCount; ++i) {
      skinSprites[i].name = "skin" + std::to_string(i);
      // The vector may move its elements as it grows, but each clip stays where it is on the heap,
      // so the raw pointers stored in `balls` remain valid.
      bounces.push_back(flow_test::Tone(("bounce" + std::to_string(i)).c_str(), 0.05f));
      // The second and fourth numbers rise with the index, so each skin can be told apart: skin 0
      // gets 16 and 0.5, skin 4 gets 20 and 0.9.
      skins->balls.push_back(
          {&skinSprites[i], 16.0f + static_cast<float>(i), bounces.back().get(), 0.5f + 0.1f * static_cast<float>(i)});
      GameObject& button = scene.CreateGameObject("SkinButton", canvas);
      // The unlocked object, the locked object, the ball and the position of one skin share an
      // index, so the four lists must grow together.
      skins->unlockedBalls.push_back(&scene.CreateGameObject("Unlocked", &button));
      skins->lockedBalls.push_back(&scene.CreateGameObject("Locked", &button));
      // The x positions run from -400 to 400 in steps of 200, one for each of the five skins.
      skins->ballTransforms.push_back({-400.0f + 200.0f * static_cast<float>(i), 300, 0});
    }
    skins->selectionIndicator = &scene.CreateGameObject("Indicator", canvas).transform();
    skins->confetti = &skinsObj.AddComponent<ParticleSystem>();
    skins->source = &skinsObj.AddComponent<AudioSource>();
    skins->source->playOnAwake = false;
    skins->cheer = cheer.get();
  }

  void WireGameManager() {
    gm->menuGroup = mainScreen.group, gm->menuRaycaster = mainScreen.raycaster;
    gm->gameCanvasGroup = gameScreen.group, gm->gameRaycaster = gameScreen.raycaster;
    gm->settingsGroup = settingsScreen.group, gm->settingsRaycaster = settingsScreen.raycaster;
    gm->selectSkinGroup = skinScreen.group, gm->selectSkinRaycaster = skinScreen.raycaster;
    gm->restartGroup = restartScreen.group, gm->restartRaycaster = restartScreen.raycaster;
    gm->tutorialCanvasGroup = tutorialScreen.group, gm->tutorialRaycaster = tutorialScreen.raycaster;
    // These are the same sliders and labels the GameReward side uses, so both work on one bar and
    // not on separate copies.
    gm->restartSlider = restartSlider;
    gm->selectSkinSlider = skinSlider;
    gm->restartProgressTxt = restartProgress;
    gm->selectSkinProgressTxt = skinProgress;
  }

  void BuildMainMenu() {
    GameObject& obj = scene.CreateGameObject("MainMenu", mainScreen.group ? &mainScreen.group->gameObject() : canvas);
    menu = &obj.AddComponent<MainMenu>();
    // Must agree with the button positions set below: an enabled menu means the column is out.
    menu->menuEnabled = true;
    for (int i = 0; i < 3; ++i) {
      GameObject& b = scene.CreateGameObject("ColumnBtn", &obj);
      b.AddComponent<RectTransform>();
      LerpUI& lerp = b.AddComponent<LerpUI>();
      lerp.lerpTime = 0.25f;
      lerp.lerpRotTime = 0.25f;
      lerp.hasChild = false;
      lerp.initialPos = {0, 0, 0};
      // Home is y = 0 for all three buttons and the targets are 200, 400 and 600, so a button
      // under way has a y strictly between the two ends.
      lerp.targetPos = {0, 200.0f * static_cast<float>(i + 1), 0};
      lerp.initialRot = 0;
      lerp.targetRot = 0;
      lerp.curTarget = lerp.targetPos;  // the column starts out
      // The position is set along with the target, so the buttons are at rest and do not slide
      // during the first frames.
      b.transform().localPosition = lerp.targetPos;
      menu->menuBtnsLerp.push_back(&lerp);
    }
    // Done after the loop, once the list is complete, so the GameManager and the menu refer to the
    // same three buttons.
    gm->menuBtnLerp = menu->menuBtnsLerp;
    menu->arrowAnim = &Anim(scene.CreateGameObject("Arrow", &obj), {"MenuArrow_Show", "MenuArrow_Hide"});
    menu->wholeScreenBtn = &scene.CreateGameObject("WholeScreenBtn", &obj);
    menu->wholeScreenBtn->SetActive(false);
    menu->gameModesAnim = &Anim(scene.CreateGameObject("GameModes", &obj), {"GameModesIn", "GameModesOut"});
    menu->blockRaycasts = &scene.CreateGameObject("BlockRaycasts", canvas);
    menu->blockRaycasts->SetActive(false);
    buttons = &scene.CreateGameObject("MenuButtons").AddComponent<MenuButtons>();
  }

  // --- driving --------------------------------------------------------------------------------

  // Frames until the state changes (at most `limit`); the number of frames run.
  int RunUntilState(States s, int limit = 400) {
    // Counts from 1 and checks after each frame, so a state that is already current gives 1, not
    // 0. If the limit runs out the result is -1, which cannot match an expected frame count.
    for (int n = 1; n <= limit; ++n) {
      scene.Frame();
      if (GameState::curGameState == s) return n;
    }
    return -1;
  }

  // Members are set up before the constructor body runs, so the log also holds lines written while
  // the scene is built. Tests that count lines need to allow for that.
  LogCapture log;
  // The fixture owns the clips, and the components receive raw pointers to them.
  std::unique_ptr<AudioClip> tick = flow_test::Tone("tick", 0.02f);
  std::unique_ptr<AudioClip> fanfare = flow_test::Tone("fanfare", 0.5f);
  std::unique_ptr<AudioClip> cheer = flow_test::Tone("cheer", 0.5f);
  std::vector<std::unique_ptr<AudioClip>> bounces;
  // A fixed array, so the addresses given to the skins do not change.
  Sprite skinSprites[kSkinCount];

  // The component and object pointers from here on do not own anything: the scene does, and they
  // are valid while their objects have not been destroyed.
  UserSaveData* save = nullptr;
  Settings* settings = nullptr;
  GameObject* canvas = nullptr;
  Animation* coverAnim = nullptr;
  ScreenParts mainScreen, gameScreen, settingsScreen, skinScreen, restartScreen, tutorialScreen;
  AnimationSequence* sequence = nullptr;
  std::vector<Animation*> restartBtnAnims, skinBtnAnims;
  Coins* coins = nullptr;
  Score* score = nullptr;
  GameReward* reward = nullptr;
  Slider* restartSlider = nullptr;
  Slider* skinSlider = nullptr;
  Text* restartProgress = nullptr;
  Text* skinProgress = nullptr;
  UnlockSkin* skins = nullptr;
  GameManager* gm = nullptr;
  MainMenu* menu = nullptr;
  MenuButtons* buttons = nullptr;
};

}  // namespace menus_test
