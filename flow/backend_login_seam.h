// The seam between the menu buttons and the backend login (BackendManager, the leaderboards
// subsystem). The backend installs itself on BackendLogin::installed when it starts and takes
// itself off before it goes; while none is installed the menu buttons go on without a login
// (MenuButtons::Login).
#pragma once

#include "flow/game_state.h"

class BackendLogin {
 public:
  static inline BackendLogin* installed = nullptr;

  virtual ~BackendLogin() = default;
  // Logs in under the profile's id, covering the screen with
  // GameManager::GameStateTransitionLoadingLeaderboards (unless the state is LeaderboardLoading),
  // and moves on by itself: to the leaderboard screens for a leaderboard request, else to
  // finishState (or to the name or the login-failed screen first). Called on the main thread
  // after the current screen has been made dead.
  virtual void Login(bool loadLeaderboard, GameState::States finishState) = 0;
};
