/*
 * Turns button presses into menu motion and changes of screen. Awake registers the handlers by
 * name; each then either moves the main menu in place, through LerpUI targets and animation clips,
 * or starts a state transition as a sequence on GameManager. The main menu handlers share
 * menuEnabled, which flips at once while the column is still moving. Update watches the game state
 * instead of a press and brings in the restart screen's buttons.
 */
#include "scene/scene_navigation.h"

#include "flow/animation_sequence.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/lerp_ui.h"
#include "platform/anim/animation.h"
#include "platform/ui/canvas.h"
#include "scene/tuning.h"

using States = GameState::States;

namespace {

GameManager* Gm() { return GameManager::instance; }

// A raycaster that was never wired counts as dead, so the buttons guarded by it do nothing.
bool Live(const GraphicRaycaster* raycaster) { return raycaster && raycaster->enabled(); }

// The current screen is made dead before the transition starts. The sequence belongs to
// GameManager, not to this component.
void Plain(States state) {
  GameManager* gm = Gm();
  if (!gm) return;
  gm->DisableCurStateInteraction();
  gm->StartSequence(gm->GameStateTransition(state));
}

void Play(Animation* anim, const char* clip) {
  if (anim) anim->Play(clip);
}

}  // namespace

// The strings are the keys the buttons bind by, so renaming a method here must leave its string
// alone or change the buttons too.
void SceneNavigation::Awake() {
  instance = this;
  BindMethod("OnShowMenuBtnClick", [this] { OnShowMenuBtnClick(); });
  BindMethod("OnPlayBtnClick", [this] { OnPlayBtnClick(); });
  BindMethod("OnBulletModeBtnClick", [this] { OnBulletModeBtnClick(); });
  BindMethod("OnExitGameModeSelection", [this] { OnExitGameModeSelection(); });
  BindMethod("OnSettingsBtnClick", [this] { OnSettingsBtnClick(); });
  BindMethod("OnSelectSkinBtnClick", [this] { OnSelectSkinBtnClick(); });
  BindMethod("OnRestartBtnClick", [this] { OnRestartBtnClick(); });
  BindMethod("OnBallSelectPlayBtnClick", [this] { OnBallSelectPlayBtnClick(); });
  BindMethod("OnHomeBtnClick", [this] { OnHomeBtnClick(); });
}

// Clears the pointer only if it is still this object's, so destroying an older instance does not
// drop a newer one.
SceneNavigation::~SceneNavigation() {
  if (instance == this) instance = nullptr;
}

// --- the main menu --------------------------------------------------------------------------

void SceneNavigation::OnShowMenuBtnClick() {
  if (menuEnabled) {
    // The opposite sequence is stopped first: halfway through its waits it would go on setting the
    // other targets on the same buttons. The names must match those given to StartSequence.
    StopSequence("ShowButtons");
    StartSequence(HideButtons(), "HideButtons");
    Play(arrowAnim, "MenuArrow_Hide");
    menuEnabled = false;
    if (wholeScreenBtn) wholeScreenBtn->SetActive(true);
  } else {
    StopSequence("HideButtons");
    StartSequence(ShowButtons(), "ShowButtons");
    Play(arrowAnim, "MenuArrow_Show");
    menuEnabled = true;
    if (wholeScreenBtn) wholeScreenBtn->SetActive(false);
  }
}

// Only switches the buttons on and sets their targets; with four buttons they start at 0, 0.06,
// 0.12 and 0.18 seconds.
Sequence SceneNavigation::ShowButtons() {
  for (size_t i = 0; i < menuBtnsLerp.size(); ++i) {
    LerpUI* lerp = menuBtnsLerp[i];
    if (lerp) {
      lerp->gameObject().SetActive(true);
      lerp->timer = 0;
      lerp->curTarget = lerp->targetPos;
      lerp->rotTimer = 0;
      lerp->curRot = lerp->targetRot;
    }
    // No wait after the last button, so the sequence ends as soon as that one has its target.
    if (i + 1 < menuBtnsLerp.size()) co_await Wait(0.06f);
  }
}

// Mirrors ShowButtons towards the initial pose, in the same order, but leaves the objects active
// so that they stay visible on the way back.
Sequence SceneNavigation::HideButtons() {
  for (size_t i = 0; i < menuBtnsLerp.size(); ++i) {
    LerpUI* lerp = menuBtnsLerp[i];
    if (lerp) {
      lerp->timer = 0;
      lerp->curTarget = lerp->initialPos;
      lerp->rotTimer = 0;
      lerp->curRot = lerp->initialRot;
    }
    if (i + 1 < menuBtnsLerp.size()) co_await Wait(0.06f);
  }
}

// The column call is a toggle: it folds the column in only if it was out when Play was pressed.
void SceneNavigation::OnPlayBtnClick() {
  OnShowMenuBtnClick();
  Play(gameModesAnim, "GameModesIn");
  if (blockRaycasts) blockRaycasts->SetActive(true);
}

void SceneNavigation::OnBulletModeBtnClick() {
  if (GameState::curGameState != States::Main) return;
  Play(gameModesAnim, "GameModesOut");
  if (GameManager* gm = Gm()) gm->DisableCurStateInteraction();
  if (blockRaycasts) blockRaycasts->SetActive(false);
  // Set before the transition is started, so that everything the transition runs sees the new
  // mode.
  GameMode::curGameMode = GameMode::Modes::BulletMode;
  // Later: BackendManager.Login with no leaderboard request and Game or Tutorial by the
  //        tutorial flag (logs in behind the loading cover, then starts the game)
  if (GameManager* gm = Gm()) gm->StartSequence(gm->GameStateTransition(States::Game));
}

void SceneNavigation::OnExitGameModeSelection() { StartSequence(ExitGameModeSelectionSequence(), "ExitModes"); }

Sequence SceneNavigation::ExitGameModeSelectionSequence() {
  // Later: GameReward.SyncWithCoins (the reward bar shows the coin balance)
  Play(gameModesAnim, "GameModesOut");
  // Raycasts stay blocked during this wait, and the column comes back only after it. The toggle
  // that follows counts on the column being in, as OnPlayBtnClick left it.
  co_await Wait(0.275f);
  if (blockRaycasts) blockRaycasts->SetActive(false);
  OnShowMenuBtnClick();
}

// --- changes of screen ----------------------------------------------------------------------

void SceneNavigation::OnSettingsBtnClick() { Plain(States::Settings); }
void SceneNavigation::OnSelectSkinBtnClick() { Plain(States::SelectSkin); }
void SceneNavigation::OnRestartBtnClick() { Plain(States::Game); }
void SceneNavigation::GoTo(States state) { Plain(state); }

void SceneNavigation::OnBallSelectPlayBtnClick() {
  GameManager* gm = Gm();
  if (!gm || !Live(gm->selectSkinRaycaster)) return;
  // Later: GameReward.SyncWithCoins, and Tutorial instead of Game while the mode's tutorial was
  //        never shown (the tutorial needs the net and its scoring to end)
  gm->StartSequence(gm->GameStateTransition(States::Game));
}

void SceneNavigation::OnHomeBtnClick() {
  GameManager* gm = Gm();
  if (!gm) return;
  // Only these two states ask for a live raycaster; from any other state the press goes straight
  // on.
  const States s = GameState::curGameState;
  if (s == States::Settings && !Live(gm->settingsRaycaster)) return;
  if (s == States::SelectSkin && !Live(gm->selectSkinRaycaster)) return;
  gm->DisableCurStateInteraction();
  // Later: GameReward.SyncWithCoins (the reward bar shows the coin balance)
  gm->StartSequence(gm->GameStateTransitionVelmoraCheck(States::Main));
}

// --- the restart screen's buttons -----------------------------------------------------------

void SceneNavigation::Update() {
  // Later: GameReward.InitialiseRewardSlider brings the restart buttons in when its count ends;
  //        until it exists they come in on their own.
  GameManager* gm = Gm();
  // Both the state and the raycaster must agree, so the buttons wait until the restart screen
  // takes input.
  const bool open = gm && GameState::curGameState == States::Restart && Live(gm->restartRaycaster);
  // Starts on the change from closed to open only: for open = false, true, true it runs once, on
  // the second frame. Closing the screen arms it again.
  if (open && !restartButtonsShown_) StartSequence(RestartButtonsIn(), "RestartButtonsIn");
  restartButtonsShown_ = open;
}

// The clips are played by a sequence on AnimationSequence, so this one ends without waiting for
// them.
Sequence SceneNavigation::RestartButtonsIn() {
  co_await Wait(Tuning::kRestartButtonsDelay);
  if (AnimationSequence* seq = AnimationSequence::instance) seq->StartSequence(seq->PlaySequence(restartBtnAnims));
}
