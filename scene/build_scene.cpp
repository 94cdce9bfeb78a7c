#include "scene/build_scene.h"

#include <initializer_list>
#include <iterator>

#include "flow/animation_sequence.h"
#include "flow/button_click.h"
#include "flow/game_manager.h"
#include "language/language.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/sprite_renderer.h"
#include "platform_sdk/velmora_sdk.h"
#include "progression/audio_check.h"
#include "progression/user_save_data.h"
#include "scene/background_mirror.h"
#include "scene/scene_build.h"
#include "scene/scene_state.h"
#include "scene/screens/screens.h"
#include "scene/style.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"
#include "scene/world/world.h"

namespace {

// The canvases, bottom to top. The world is drawn under all of them.
enum Layer { kWorldLabels = -5, kScreens = 0, kFlash = 10, kOverlay = 20, kCover = 30, kBlocker = 40, kDeveloper = 50 };

GameObject& MakeCanvas(Scene& scene, const char* name, int order, bool takesPresses) {
  GameObject& o = scene.CreateGameObject(name);
  o.AddComponent<Canvas>().sortingOrder = order;
  o.AddComponent<RectTransform>();
  if (takesPresses) o.AddComponent<GraphicRaycaster>();
  return o;
}

AudioSource& EffectSource(SceneBuild& b, GameObject& obj) {
  AudioSource& s = obj.AddComponent<AudioSource>();
  s.playOnAwake = false;
  b.sfx.push_back(&obj.AddComponent<AudioCheck>());
  return s;
}

void BuildAudio(SceneBuild& b) {
  GameObject& audio = b.scene.CreateGameObject("Audio");
  GameObject& clickObj = b.scene.CreateGameObject("ButtonClick", &audio);
  AudioSource& clickSource = EffectSource(b, clickObj);
  b.click = &clickObj.AddComponentWith<ButtonClick>([&](ButtonClick& c) {
    c.buttonClickSource = &clickSource;
    c.buttonDown = AudioClip::Get("click_down");
    c.buttonUp = AudioClip::Get("click_up");
  });

  GameObject& menuObj = b.scene.CreateGameObject("MenuSource", &audio);
  b.menuSource = &EffectSource(b, menuObj);
  menuObj.AddComponentWith<AnimationSequence>([&](AnimationSequence& s) {
    s.waitTime = Tuning::kButtonRowWait;
    s.menuSource = b.menuSource;
    s.pop = AudioClip::Get("pop");
  });

  // Music is Settings' to start and stop; it plays from the start as the scene's default.
  GameObject& musicObj = b.scene.CreateGameObject("Music", &audio);
  b.musicSource = &musicObj.AddComponentWith<AudioSource>([](AudioSource& s) {
    s.clip = AudioClip::Get("music");
    s.loop = true;
    s.volume = Tuning::kMusicVolume;
    s.playOnAwake = true;
  });
}

void BuildLayers(SceneBuild& b) {
  b.labelsCanvas = &MakeCanvas(b.scene, "WorldLabelsCanvas", kWorldLabels, false);
  b.screensCanvas = &MakeCanvas(b.scene, "ScreensCanvas", kScreens, false);
  // The shared background, behind every screen. Canvases draw over the world, so the Image is
  // not drawn itself: BackgroundMirror shows it at the back of the world.
  Image& bg = Ui::Stretch(*b.screensCanvas, "Background").gameObject().AddComponent<Image>();
  bg.sprite = Sprite::Get("bg_home");
  bg.raycastTarget = false;
  bg.SetEnabled(false);
  b.bgImage = &bg;
  b.flashCanvas = &MakeCanvas(b.scene, "FlashCanvas", kFlash, false);
  b.overlayCanvas = &MakeCanvas(b.scene, "OverlayCanvas", kOverlay, false);
  b.coverCanvas = &MakeCanvas(b.scene, "CoverCanvas", kCover, false);
  b.blockerCanvas = &MakeCanvas(b.scene, "BlockerCanvas", kBlocker, true);
  b.devCanvas = &MakeCanvas(b.scene, "DeveloperCanvas", kDeveloper, true);
}

void WireScreens(GameManager& gm, const SceneBuild& b) {
  gm.menuGroup = b.menu.group;
  gm.menuRaycaster = b.menu.raycaster;
  gm.menuLoops = b.menu.loops;
  gm.menuBtnLerp = b.menuBtnLerp;
  gm.settingsGroup = b.settings.group;
  gm.settingsRaycaster = b.settings.raycaster;
  gm.settingsLoops = b.settings.loops;
  gm.languagesGroup = b.languages.group;
  gm.languagesRaycaster = b.languages.raycaster;
  gm.languagesLoops = b.languages.loops;
  gm.leaderboardNameGroup = b.leaderboardName.group;
  gm.leaderboardNameRaycaster = b.leaderboardName.raycaster;
  gm.leaderboardNameLoops = b.leaderboardName.loops;
  gm.leaderboardSelectGroup = b.leaderboardSelect.group;
  gm.leaderboardSelectRaycaster = b.leaderboardSelect.raycaster;
  gm.leaderboardSelectLoops = b.leaderboardSelect.loops;
  gm.leaderboardGroup = b.leaderboard.group;
  gm.leaderboardRaycaster = b.leaderboard.raycaster;
  gm.leaderboardLoops = b.leaderboard.loops;
  gm.leaderboardLoadingGroup = b.leaderboardLoading.group;
  gm.leaderboardLoadingRaycaster = b.leaderboardLoading.raycaster;
  gm.leaderboardLoadingLoops = b.leaderboardLoading.loops;
  gm.selectSkinGroup = b.skins.group;
  gm.selectSkinRaycaster = b.skins.raycaster;
  gm.selectSkinLoops = b.skins.loops;
  gm.restartGroup = b.restart.group;
  gm.restartRaycaster = b.restart.raycaster;
  gm.restartLoops = b.restart.loops;
  gm.gameCanvasGroup = b.game.group;
  gm.gameRaycaster = b.game.raycaster;
  gm.tutorialCanvasGroup = b.tutorial.group;
  gm.tutorialRaycaster = b.tutorial.raycaster;

  gm.bgImage = b.bgImage;
  gm.homeBG = Sprite::Get("bg_home");
  gm.gameBG = Sprite::Get("bg_game");
  gm.restartBG = Sprite::Get("bg_restart");
  gm.selectBallBG = Sprite::Get("bg_select_skin");
  gm.settingsBG = Sprite::Get("bg_settings");
  gm.leaderboardNameBG = Sprite::Get("bg_leaderboard_name");
  gm.leaderboardBG = Sprite::Get("bg_leaderboard");
  gm.gameColors.assign(std::begin(Style::kGameTints), std::end(Style::kGameTints));
}

void WireGame(GameManager& gm, const SceneBuild& b) {
  gm.restartBtnTransforms = b.restartBtnTransforms;
  gm.selectSkinBtnTransforms = b.selectSkinBtnTransforms;
  gm.ball = b.ball;
  gm.shadow = b.ballShadow;
  gm.net = b.net;
  gm.easyNet = b.easyNet;
  gm.timer = b.timer;
  gm.ammoSlots = b.ammoSlots;
  gm.topBorder = b.topBorder;
  gm.coinUIRectTransform = b.coinUI;
  gm.timerModePos = b.coinTimerModePos;
  gm.defaultPos = b.coinDefaultPos;
  gm.resetBtn = b.resetBtn;
  gm.shootBtn = b.shootBtn;
  gm.tutorialShootBtn = b.tutorialShootBtn;
  gm.targetModeImg = b.targetModeImg;
  gm.bulletModeImg = b.bulletModeImg;
  gm.restartSlider = b.restartSlider;
  gm.selectSkinSlider = b.selectSkinSlider;
  gm.restartProgressTxt = b.restartProgressTxt;
  gm.selectSkinProgressTxt = b.selectSkinProgressTxt;
}

}  // namespace

SceneHooks BuildScene(Scene& scene) {
  SceneBuild b(scene);
  // The save store first: components read saved values from their creation on.
  scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
  scene.CreateGameObject("Language").AddComponent<Language>();  // saved per profile: after UserSaveData
  BuildAudio(b);

  BuildLayers(b);
  BuildMainMenu(b);
  BuildGameScreen(b);
  BuildTutorialScreen(b);

  // The world: the ball takes the game screen's tap hints.
  BuildCamera(b);
  BuildBorders(b);
  BuildBlastBall(b);
  BuildPool(b);
  const NetParts nets = BuildNets(b);
  BuildBallContacts(b, nets, BuildPickups(b, nets));

  BuildRestartScreen(b);
  BuildSkinsScreen(b);
  BuildLanguagesScreen(b);
  BuildSettingsScreen(b);  // takes the language canvas and every sound-effect source
  BuildScoreKeeping(b, &BuildConfetti(b));  // after Settings and the restart screen's labels
  BuildBanners(b);                           // after Coins
  BuildPrompts(b);                           // after Score
  BuildLeaderboardScreens(b);
  BuildScreenFlash(b);

  // GameManager switches the main menu on at its creation, under the splash overlay.
  scene.CreateGameObject("GameManager").AddComponentWith<GameManager>([&](GameManager& gm) {
    WireScreens(gm, b);
    WireGame(gm, b);
  });
  BuildTarget(b);  // after GameManager: wires its Target fields

  BuildSplash(b);
  BuildTransitionCover(b);
  // The SDK provider chooses the implementation at its creation, here: nothing created earlier
  // calls the SDK before the first frame, and the program signs in right after the build.
  BuildInputBlocker(b);
  if (!Velmora::VelmoraSdk::IsInitialized())
    Log::Error("BuildScene: the SDK provider chose no implementation; no profile report will arrive");
  BuildDeveloperPanel(b);

  b.background->gameObject().AddComponentWith<BackgroundMirror>([&](BackgroundMirror& m) {
    m.source = b.bgImage;
    m.target = b.background;
  });
  return MakeGameHooks();
}
