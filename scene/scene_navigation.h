// Stand-ins for the menu handlers until the menu components exist, so that a player can move
// between the screens: the main menu's fold-out column and mode chooser, the plain changes of
// screen of the state graph and going home through the profile check. Each operation is named
// after the handler it stands in for and does what that handler does minus the neighbours that
// do not exist yet; the buttons bind these, and the menu components replace them one by one.
//
// Also stands in for the reward bar on the restart screen: until the bar counts coins and then
// brings the buttons in, the buttons come in by themselves a moment after the screen opens.
#pragma once

#include <vector>

#include "flow/game_state.h"
#include "platform/core/component.h"

class Animation;
class LerpUI;
class RectTransform;

class SceneNavigation : public Component {
 public:
  static inline SceneNavigation* instance = nullptr;

  // Main menu (scene).
  bool menuEnabled = true;             // the fold-out column is out
  std::vector<LerpUI*> menuBtnsLerp;   // the column, in the order the buttons come out
  Animation* arrowAnim = nullptr;      // clips "MenuArrow_Show" / "MenuArrow_Hide"
  GameObject* wholeScreenBtn = nullptr;  // active while the column is in
  Animation* gameModesAnim = nullptr;  // clips "GameModesIn" / "GameModesOut"
  GameObject* blockRaycasts = nullptr;   // active while the mode chooser is open
  // Restart screen (scene): the buttons and their entry clips, in order.
  std::vector<Animation*> restartBtnAnims;

  void Awake() override;
  ~SceneNavigation() override;
  void Update() override;

  // MainMenu.OnShowMenuBtnClick: folds the column out or in.
  void OnShowMenuBtnClick();
  // MenuButtons.OnPlayBtnClick: toggles the column and opens the mode chooser.
  void OnPlayBtnClick();
  // MenuButtons.OnBulletModeBtnClick, in Main only: closes the chooser and goes to Game by a
  // plain change of screen (the backend login and the tutorial come with their components).
  void OnBulletModeBtnClick();
  // MenuButtons.OnExitGameModeSelection: closes the chooser, then folds the column back.
  void OnExitGameModeSelection();
  // Plain changes of screen after making the current screen dead.
  void OnSettingsBtnClick();
  void OnSelectSkinBtnClick();
  void OnRestartBtnClick();
  // The skin screen's play button, while that screen is live: to Game.
  void OnBallSelectPlayBtnClick();
  // Home through the profile check; in Settings and SelectSkin only while that screen is live.
  void OnHomeBtnClick();
  // A plain change of screen to any state after making the current one dead (buttons whose
  // handlers belong to components still to come: continue-without, back from a leaderboard).
  void GoTo(GameState::States state);

 private:
  Sequence ShowButtons();
  Sequence HideButtons();
  Sequence ExitGameModeSelectionSequence();
  Sequence RestartButtonsIn();

  bool restartButtonsShown_ = false;
};
