// The one director of the screens. Every change of screen runs through one of its timed
// sequences, started by the caller on GameManager::instance:
//
//   GameManager& gm = *GameManager::instance;
//   gm.StartSequence(gm.GameStateTransition(GameState::States::Settings));
//
// A change covers the screen ("TransitionPop" on the transition object), makes the current
// screen dead at once, waits 0.9 s, switches the old screen off, switches the new one on, sets
// GameState::curGameState and uncovers ("TransitionOut"), all of the last four in one frame.
// Two variants stop covered: the profile check (until GameStateTransitionVelmoraCheckComplete)
// and the backend login (until the login asks for a plain transition).
//
// GameManager also owns the shared background (sprite by screen; a tint that drifts through
// gameColors while a game or a tutorial is shown) and freezes the game clock while the
// application has no focus.
//
// Awake switches the main menu on with the fields wired so far (every screen operation skips
// what the scene has not set); a scene that wires the menu after adding the component calls
// EnableMainMenu once more when it is done.
#pragma once

#include <string>
#include <vector>

#include "flow/game_state.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "progression/save_data_changed.h"

class CanvasGroup;
class GraphicRaycaster;
class Image;
class LerpUI;
class ProfileGate;
class RectTransform;
class Rigidbody2D;
class SimpleLoopUI;
class Slider;
class Sprite;
class Text;

class GameManager : public Component, public SaveDataChanged {
 public:
  static inline GameManager* instance = nullptr;

  GameManager();
  ~GameManager() override;

  // Set by the profile gate when it starts; nullptr means no gate: overlay requests do
  // nothing and a profile check passes by itself on the next frame.
  ProfileGate* profileGate = nullptr;

  // --- screens ---
  bool isSplashShowing = true;  // cleared by the splash overlay when it goes
  CanvasGroup* menuGroup = nullptr;
  GraphicRaycaster* menuRaycaster = nullptr;
  std::vector<SimpleLoopUI*> menuLoops;
  std::vector<LerpUI*> menuBtnLerp;
  CanvasGroup* settingsGroup = nullptr;
  GraphicRaycaster* settingsRaycaster = nullptr;
  std::vector<SimpleLoopUI*> settingsLoops;
  CanvasGroup* languagesGroup = nullptr;
  GraphicRaycaster* languagesRaycaster = nullptr;
  std::vector<SimpleLoopUI*> languagesLoops;
  CanvasGroup* leaderboardNameGroup = nullptr;
  GraphicRaycaster* leaderboardNameRaycaster = nullptr;
  std::vector<SimpleLoopUI*> leaderboardNameLoops;
  CanvasGroup* leaderboardSelectGroup = nullptr;
  GraphicRaycaster* leaderboardSelectRaycaster = nullptr;
  std::vector<SimpleLoopUI*> leaderboardSelectLoops;
  CanvasGroup* leaderboardGroup = nullptr;
  GraphicRaycaster* leaderboardRaycaster = nullptr;
  std::vector<SimpleLoopUI*> leaderboardLoops;
  CanvasGroup* leaderboardLoadingGroup = nullptr;
  GraphicRaycaster* leaderboardLoadingRaycaster = nullptr;
  std::vector<SimpleLoopUI*> leaderboardLoadingLoops;
  CanvasGroup* selectSkinGroup = nullptr;
  GraphicRaycaster* selectSkinRaycaster = nullptr;
  std::vector<SimpleLoopUI*> selectSkinLoops;
  CanvasGroup* restartGroup = nullptr;
  GraphicRaycaster* restartRaycaster = nullptr;
  std::vector<SimpleLoopUI*> restartLoops;
  CanvasGroup* gameCanvasGroup = nullptr;
  GraphicRaycaster* gameRaycaster = nullptr;
  CanvasGroup* tutorialCanvasGroup = nullptr;
  GraphicRaycaster* tutorialRaycaster = nullptr;
  int tutorialShown = 0;            // copy of the save value
  int targetModeTutorialShown = 0;  // copy of the save value
  Image* bgImage = nullptr;
  const Sprite* homeBG = nullptr;
  const Sprite* gameBG = nullptr;
  const Sprite* restartBG = nullptr;
  const Sprite* selectBallBG = nullptr;
  const Sprite* settingsBG = nullptr;
  const Sprite* leaderboardNameBG = nullptr;
  const Sprite* leaderboardBG = nullptr;
  std::vector<Color> gameColors;  // the tint palette of the game and tutorial backgrounds
  bool waitingForVelmora = false;
  bool waitingForLeaderboards = false;  // cleared by the backend login when it answers
  // A change of screen has begun and its new screen is not switched on yet (covering, or
  // covered and waiting for the profile check or the backend login).
  bool changingScreen() const { return coverUp_ || waitingForVelmora || waitingForLeaderboards; }

  // --- game, restart and skin screens ---
  std::vector<RectTransform*> restartBtnTransforms;
  std::vector<RectTransform*> selectSkinBtnTransforms;
  GameObject* ball = nullptr;
  GameObject* net = nullptr;
  GameObject* shadow = nullptr;
  GameObject* easyNet = nullptr;
  GameObject* timer = nullptr;
  GameObject* ammoSlots = nullptr;
  GameObject* target = nullptr;
  GameObject* targetModeBall = nullptr;
  Rigidbody2D* targetModeBallRB = nullptr;
  Vector2 targetModeNetStartPos;
  Vector2 targetStartPos;
  GameObject* topBorder = nullptr;
  RectTransform* coinUIRectTransform = nullptr;
  Vector3 timerModePos;
  Vector3 defaultPos;
  GameObject* resetBtn = nullptr;
  GameObject* shootBtn = nullptr;
  GameObject* tutorialShootBtn = nullptr;
  GameObject* targetModeShadow = nullptr;
  GameObject* targetModeImg = nullptr;
  GameObject* bulletModeImg = nullptr;
  Slider* restartSlider = nullptr;
  Slider* selectSkinSlider = nullptr;
  Text* restartProgressTxt = nullptr;
  Text* selectSkinProgressTxt = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;
  // Reloads tutorialShown and targetModeTutorialShown from the save store.
  void OnSaveDataChanged() override;

  // --- timed sequences: start them on this component ---
  // The plain change of screen: TransitionOut, then TransitionIn.
  Sequence GameStateTransition(GameState::States nextState);
  // Out, then asks the profile gate to check the profile; ends covered with the old screen off.
  Sequence GameStateTransitionVelmoraCheck(GameState::States nextState);
  // The gate's answer: in to the remembered state on success, to Main otherwise.
  Sequence GameStateTransitionVelmoraCheckComplete(bool success);
  // Out only, while the backend login runs; ends covered.
  Sequence GameStateTransitionLoadingLeaderboards();
  // Cover, make the screen dead, wait 0.9 s, switch the current screen off (state unchanged).
  Sequence TransitionOut();
  // Switch the next screen on, set the state, uncover; ends in the frame it starts.
  Sequence TransitionIn(GameState::States nextState);

  // Automation (`goto STATE`): starts the plain transition to the named state. False, with the
  // reason in `why`, for an unknown name or when the transition cannot start.
  bool GotoForAutomation(const char* stateName, std::string& why);

  // --- plain operations ---
  // Makes the current screen dead at once; nothing in SplashScreen and Tutorial.
  void DisableCurStateInteraction();
  static void SetGroupInteractable(CanvasGroup* group, bool value);
  static void ActivateCanvasGroup(CanvasGroup* group);
  static void DeactivateCanvasGroup(CanvasGroup* group);
  static void EnableUILoops(const std::vector<SimpleLoopUI*>& loops);
  static void DisableUILoops(const std::vector<SimpleLoopUI*>& loops);
  void ClearBGColor();
  // Picks the next tint of the palette (never the current one when there are two or more).
  void NextTargetColor();
  void AndroidPermissionWorkaround();
  int targetColorIndex() const { return targetColorIndex_; }
  float transitionFactor() const { return transitionFactor_; }

  // --- screen switch-on / switch-off ---
  void EnableMainMenu();
  void DisableMainMenu();
  void EnableSettingsMenu();
  void DisableSettingsMenu();
  void EnableLanguagessMenu();
  void DisableLanguagesMenu();
  void EnableLeaderboardNameMenu();
  void DisableLeaderboardNameMenu();
  void EnableLeaderboardMenu();
  void DisableLeaderboardMenu();
  void EnableLeaderboardLoadingMenu();
  void DisableLeaderboardLoadingMenu();
  void EnableLeaderboardSelectMenu();
  void DisableLeaderboardSelectMenu();
  void DisableSelectSkinMenu();
  // The game session. EnableGame sets a game up from a clean slate (score 0, a full
  // clip or countdown, pickups and net reset); DisableGame ends it, whatever the next state,
  // and counts it in the saved gamesCount.
  void EnableGame();
  void DisableGame();
  // The in-game replay: brings the target back, only in a Target game (nothing otherwise).
  void EnableTarget();
  void EnableRestartMenu();
  void DisableRestartMenu();
  // Lends the restart screen's slider and text to the reward bar.
  void SetRewardBarToRestartUI();
  // Every restart button to scale 0 (hidden until the bar's animation shows them).
  void ResetRestartButtons();
  void EnableSelectSkinMenu();
  // Tutorials (the screen part so far).
  void EnableTutorial();
  void DisableTutorial();
  void EnableTargetModeTutorial();
  void DisableTargetModeTutorial();

 private:
  // The common steps of a plain screen.
  void EnableScreen(const Sprite* bg, CanvasGroup* group, GraphicRaycaster* raycaster,
                    const std::vector<SimpleLoopUI*>& loops);
  static void DisableScreen(CanvasGroup* group, GraphicRaycaster* raycaster, const std::vector<SimpleLoopUI*>& loops);
  // Background of the game and tutorial screens: first palette colour, index 0, factor 0.1.
  void StartGameBackground();
  void SwitchOn(GameState::States state);
  void SwitchOff(GameState::States state);
  void PlayCover(const char* clipName);
  void ShowVelmoraUI(bool show);
  void CheckUserAuth();
  Sequence PassProfileCheck();
  void LoadUserSaveData();
  // Adds one to the saved gamesCount, with the log line "games played <count>".
  void GameEnded();
  // Bullets and shells still in flight go (every pooled object tagged "Shell" or "Bullet").
  void DisableProjectilesInFlight();

  Wait transitionWait;
  bool coverUp_ = false;  // from a TransitionOut until the next TransitionIn
  int targetColorIndex_ = 0;
  float transitionFactor_ = 1;
  GameState::States velmoraSuccessState = GameState::States::Main;
};
