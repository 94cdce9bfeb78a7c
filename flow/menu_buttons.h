// The handlers behind the menus' buttons (the scene binds them by name). Every change of screen
// goes through GameManager. "Dead" below means GameManager::DisableCurStateInteraction. The
// guards matter because a button can be pressed while a transition is under way: the mode
// buttons act only in Main, the skin screen's play and home buttons and the settings screen's
// home button only while their screen is live.
//
// The Blast and Target buttons and the leaderboard button log in through BackendLogin; without
// an installed backend the mode buttons go straight to their screen and the leaderboard button
// leaves the main menu as it was (with a log line).
#pragma once

#include <functional>
#include <string>

#include "flow/game_state.h"
#include "platform/core/component.h"

class MenuButtons : public Component {
 public:
  // The developer's page in the application store, opened by the more-games button (a setting).
  std::string moreGamesUrl;
  // Opens an address in the platform's store or browser; true when it was handed on. Installed
  // by the program (nothing installed: the press is logged and ignored).
  static inline std::function<bool(const std::string&)> openStorePage;

  void Awake() override;

  // Main menu.
  void OnPlayBtnClick();           // toggles the column and opens the mode chooser
  void OnBulletModeBtnClick();     // in Main only: Blast, then Game or Tutorial after the login
  void OnTargetModeBtnClick();     // in Main only: Target, likewise
  void OnExitGameModeSelection();  // closes the chooser, then folds the column back
  void OnSettingsBtnClick();
  void OnSelectSkinBtnClick();
  void OnLeaderboardBtnClick();         // login with a leaderboard request
  void OnLeaderboardNameAcceptClick();  // dead only: the backend handles the name
  void OnMoreGamesBtnClick();
  // Skin screen's play button, while that screen is live: Game, or the mode's tutorial.
  void OnBallSelectPlayBtnClick();
  // Restart screen.
  void OnRestartBtnClick();
  // Home, through the profile check; on the settings and skin screens only while they are live.
  void OnHomeBtnClick();

  Sequence ExitGameModeSelectionSequence();

  // The login of a menu button: the installed backend's, else the fallback described above.
  static void Login(bool loadLeaderboard, GameState::States finishState);
};
