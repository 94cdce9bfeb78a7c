// What the scene builders hand each other while BuildScene runs: the layers, the shared
// widgets' services (the button click, the sound-effect checks) and every object a later
// component is wired to. Each builder fills its part; BuildScene wires GameManager from it.
// Only used while the scene is built.
#pragma once

#include <vector>

#include "platform/core/math.h"

class Animation;
class AudioCheck;
class AudioSource;
class ButtonClick;
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class Image;
class LerpUI;
class MenuButtons;
class RectTransform;
class Scene;
class ScreenIntro;
class ShadowText;
class SimpleLoopUI;
class Slider;
class Sprite;
class SpriteRenderer;
class Text;
class Transform;

// One screen of the state table: a full-screen child of the screens canvas.
struct ScreenParts {
  GameObject* root = nullptr;
  CanvasGroup* group = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  std::vector<SimpleLoopUI*> loops;
  ScreenIntro* intro = nullptr;  // pops the screen's elements in when it is switched on
};

struct SceneBuild {
  explicit SceneBuild(Scene& s) : scene(s) {}
  Scene& scene;

  // --- layers ---
  GameObject* labelsCanvas = nullptr;   // texts standing on world objects, under the screens
  GameObject* screensCanvas = nullptr;  // every screen of the state table
  GameObject* flashCanvas = nullptr;    // the screen flash, over the screens
  GameObject* overlayCanvas = nullptr;  // the splash overlay
  GameObject* coverCanvas = nullptr;    // the transition cover
  GameObject* blockerCanvas = nullptr;  // the input blocker
  GameObject* devCanvas = nullptr;      // the developer panel

  // --- shared services ---
  ButtonClick* click = nullptr;        // every button's press and release
  MenuButtons* menuButtons = nullptr;  // every screen's menu handlers (on the main menu)
  std::vector<AudioCheck*> sfx;        // every sound-effect source, for Settings
  AudioSource* menuSource = nullptr;   // pops of rows entering (AnimationSequence)
  AudioSource* musicSource = nullptr;

  // --- the shared background ---
  Image* bgImage = nullptr;

  // --- screens ---
  ScreenParts menu, game, tutorial, settings, skins, restart, languages, leaderboardSelect, leaderboard,
      leaderboardLoading, leaderboardName;

  // --- main menu ---
  std::vector<LerpUI*> menuBtnLerp;
  Animation* arrowAnim = nullptr;
  GameObject* wholeScreenBtn = nullptr;
  Animation* gameModesAnim = nullptr;
  GameObject* blockRaycasts = nullptr;

  // --- game and tutorial screens ---
  GameObject* timer = nullptr;
  GameObject* ammoSlots = nullptr;
  RectTransform* coinUI = nullptr;
  Vector3 coinDefaultPos;
  Vector3 coinTimerModePos;
  GameObject* resetBtn = nullptr;
  GameObject* shootBtn = nullptr;
  GameObject* tutorialShootBtn = nullptr;
  Image* tutorialHand = nullptr;            // the game screen's tap hint
  Image* tutorialHand2 = nullptr;           // the tutorial screen's
  Text* scoreTxt = nullptr;                 // the running score (Score)
  Animation* scoreAnim = nullptr;           // its bump on every point
  Text* coinTxt = nullptr;                  // the game screen's coin count (Coins)
  Animation* perfectCaptionAnim = nullptr;  // the perfect-shot caption (PerfectShotText)

  // --- restart and skin screens ---
  std::vector<RectTransform*> restartBtnTransforms;
  std::vector<Animation*> restartBtnAnims;  // their entries, in order
  std::vector<RectTransform*> selectSkinBtnTransforms;
  std::vector<Animation*> selectSkinBtnAnims;  // for the reward bar, which brings them in
  GameObject* bulletModeImg = nullptr;
  GameObject* targetModeImg = nullptr;
  Slider* restartSlider = nullptr;
  Slider* selectSkinSlider = nullptr;
  Text* restartProgressTxt = nullptr;
  Text* selectSkinProgressTxt = nullptr;
  ShadowText* restartScoreTxt = nullptr;    // the final score (Score)
  ShadowText* restartBestTxt = nullptr;     // the best of the mode and difficulty (Score)
  GameObject* restartHardTxt = nullptr;     // the hard-mode marker beside it
  GameObject* restartNewBestTxt = nullptr;  // the new-best tag beside it

  // --- settings ---
  Canvas* languageCanvas = nullptr;

  // --- world ---
  GameObject* cameraRig = nullptr;
  SpriteRenderer* background = nullptr;  // the world sprite that shows bgImage
  GameObject* ball = nullptr;
  GameObject* ballShadow = nullptr;
  GameObject* topBorder = nullptr;
  GameObject* net = nullptr;      // the hard-mode net (NetSpawner)
  GameObject* easyNet = nullptr;  // the easy net, also the tutorials'
};
