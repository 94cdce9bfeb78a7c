/*
 * Turns button presses into screen changes, run as sequences on GameManager. A typical handler
 * first makes the current screen dead, then either starts a transition directly through Plain or
 * goes through Login, which hands the finish state to the backend when one is installed. The mode
 * chooser is driven through MainMenu's animation and touch blocker. The helpers check their
 * singletons for null, so a missing one skips its step.
 */
#include "flow/menu_buttons.h"

#include "flow/backend_login_seam.h"
#include "flow/game_manager.h"
#include "flow/game_mode.h"
#include "flow/main_menu.h"
#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/ui/canvas.h"
#include "progression/game_reward.h"
#include "progression/user_save_data.h"

using States = GameState::States;

namespace {

// A missing raycaster counts as not live, so the guarded handlers then ignore the press.
bool Live(const GraphicRaycaster* raycaster) { return raycaster && raycaster->enabled(); }

void Dead() {
  if (GameManager::instance) GameManager::instance->DisableCurStateInteraction();
}

// The sequence is started on the manager, not on this component, and the call returns without
// waiting for it to end.
void Plain(States state) {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  gm->StartSequence(gm->GameStateTransition(state));
}

void PlayModes(const char* clip) {
  if (MainMenu::instance && MainMenu::instance->gameModesAnim) MainMenu::instance->gameModesAnim->Play(clip);
}

void SetBlockRaycasts(bool on) {
  if (MainMenu::instance && MainMenu::instance->blockRaycasts) MainMenu::instance->blockRaycasts->SetActive(on);
}

void SyncRewardBar() {
  if (GameReward::instance) GameReward::instance->SyncWithCoins();
}

// The save values of the tutorial flags (the game manager's copies without a save store).
int BlastTutorialShown() {
  // The save store takes precedence over the manager's copy. With neither present the result is 0,
  // which leads to the tutorial.
  if (UserSaveData::userSaveData) return UserSaveData::userSaveData->tutorialShown();
  return GameManager::instance ? GameManager::instance->tutorialShown : 0;
}
int TargetTutorialShown() {
  if (UserSaveData::userSaveData) return UserSaveData::userSaveData->targetModeTutorialShown();
  return GameManager::instance ? GameManager::instance->targetModeTutorialShown : 0;
}

States GameOrTutorial(int tutorialShown) { return tutorialShown != 0 ? States::Game : States::Tutorial; }

}  // namespace

void MenuButtons::Awake() {
  BindMethod("OnPlayBtnClick", [this] { OnPlayBtnClick(); });
  BindMethod("OnBulletModeBtnClick", [this] { OnBulletModeBtnClick(); });
  BindMethod("OnTargetModeBtnClick", [this] { OnTargetModeBtnClick(); });
  BindMethod("OnExitGameModeSelection", [this] { OnExitGameModeSelection(); });
  BindMethod("OnSettingsBtnClick", [this] { OnSettingsBtnClick(); });
  BindMethod("OnSelectSkinBtnClick", [this] { OnSelectSkinBtnClick(); });
  BindMethod("OnLeaderboardBtnClick", [this] { OnLeaderboardBtnClick(); });
  BindMethod("OnLeaderboardNameAcceptClick", [this] { OnLeaderboardNameAcceptClick(); });
  BindMethod("OnMoreGamesBtnClick", [this] { OnMoreGamesBtnClick(); });
  BindMethod("OnBallSelectPlayBtnClick", [this] { OnBallSelectPlayBtnClick(); });
  BindMethod("OnRestartBtnClick", [this] { OnRestartBtnClick(); });
  BindMethod("OnHomeBtnClick", [this] { OnHomeBtnClick(); });
}

// With a backend, the finish state is its business from here on. Without one, a mode button moves
// on at once, while a leaderboard request has nowhere to go and finishState is not used.
void MenuButtons::Login(bool loadLeaderboard, States finishState) {
  if (BackendLogin::installed) {
    BackendLogin::installed->Login(loadLeaderboard, finishState);
    return;
  }
  if (!loadLeaderboard) {
    Plain(finishState);
    return;
  }
  // No backend, no leaderboards: the main menu takes touches again.
  Log::Info("No backend login: the leaderboards are not available");
  if (GameManager* gm = GameManager::instance) {
    // The leaderboard button made the menu dead before calling Login. No transition follows here
    // to revive it, so both the group and the raycaster are switched on again.
    GameManager::SetGroupInteractable(gm->menuGroup, true);
    if (gm->menuRaycaster) gm->menuRaycaster->SetEnabled(true);
  }
}

// --- main menu ----------------------------------------------------------------------------------

void MenuButtons::OnPlayBtnClick() {
  // This toggles the column rather than closing it: a column that is out folds in.
  // ExitGameModeSelectionSequence toggles once more, which restores the earlier position.
  if (MainMenu::instance) MainMenu::instance->OnShowMenuBtnClick();
  PlayModes("GameModesIn");
  SetBlockRaycasts(true);
}

void MenuButtons::OnBulletModeBtnClick() {
  if (GameState::curGameState != States::Main) return;
  PlayModes("GameModesOut");
  Dead();
  SetBlockRaycasts(false);
  // The mode is set before Login, since without a backend Login starts the transition straight
  // away.
  GameMode::curGameMode = GameMode::Modes::BulletMode;
  Login(false, GameOrTutorial(BlastTutorialShown()));
}

void MenuButtons::OnTargetModeBtnClick() {
  if (GameState::curGameState != States::Main) return;
  PlayModes("GameModesOut");
  SetBlockRaycasts(false);
  Dead();
  GameMode::curGameMode = GameMode::Modes::TargetMode;
  Login(false, GameOrTutorial(TargetTutorialShown()));
}

void MenuButtons::OnExitGameModeSelection() {
  StartSequence(ExitGameModeSelectionSequence(), "ExitGameModeSelectionSequence");
}

Sequence MenuButtons::ExitGameModeSelectionSequence() {
  SyncRewardBar();
  PlayModes("GameModesOut");
  // The blocker stays up for 0.275 s after the closing clip starts, and only then does the column
  // move again.
  co_await Wait(0.275f);
  SetBlockRaycasts(false);
  if (MainMenu::instance) MainMenu::instance->OnShowMenuBtnClick();
}

void MenuButtons::OnSettingsBtnClick() {
  Dead();
  Plain(States::Settings);
}

void MenuButtons::OnSelectSkinBtnClick() {
  Dead();
  Plain(States::SelectSkin);
}

void MenuButtons::OnLeaderboardBtnClick() {
  Dead();
  Login(true, States::Leaderboard);
}

void MenuButtons::OnLeaderboardNameAcceptClick() { Dead(); }

void MenuButtons::OnMoreGamesBtnClick() {
  if (moreGamesUrl.empty()) {
    Log::Warning("MenuButtons: no store address is set for the more-games button");
    return;
  }
  // An empty openStorePage tests false and short-circuits, so it is never called; calling an empty
  // std::function would throw.
  if (!openStorePage || !openStorePage(moreGamesUrl)) Log::Warning("MenuButtons: could not open " + moreGamesUrl);
}

// --- skin, restart and home ---------------------------------------------------------------------

void MenuButtons::OnBallSelectPlayBtnClick() {
  GameManager* gm = GameManager::instance;
  if (!gm || !Live(gm->selectSkinRaycaster)) return;
  SyncRewardBar();
  const int blastShown = BlastTutorialShown();
  const bool blast = GameMode::curGameMode == GameMode::Modes::BulletMode;
  Log::Info(Str("Show Tutorial ", blastShown));
  if (blast) Log::Info(Str("Show Tutorial ", blastShown));
  // Each mode looks at its own flag: in BulletMode with blastShown 0 this goes to Tutorial, while
  // in TargetMode with the target flag at 1 it goes to Game whatever blastShown is.
  Plain(GameOrTutorial(blast ? blastShown : TargetTutorialShown()));
}

void MenuButtons::OnRestartBtnClick() { Plain(States::Game); }

void MenuButtons::OnHomeBtnClick() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  const States s = GameState::curGameState;
  // These guards must come before Dead, so that a press they reject changes nothing. States other
  // than Settings and SelectSkin pass without a raycaster check.
  if (s == States::Settings && !Live(gm->settingsRaycaster)) return;
  if (s == States::SelectSkin && !Live(gm->selectSkinRaycaster)) return;
  Dead();
  SyncRewardBar();
  gm->StartSequence(gm->GameStateTransitionVelmoraCheck(States::Main));
}
