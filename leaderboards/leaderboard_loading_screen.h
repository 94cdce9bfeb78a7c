// The login loading screen (state LeaderboardLoading): covered while a backend login runs, and
// where a failed login offers retry, continue and (for a play login) a second home button.
#pragma once

#include "leaderboards/status_screen.h"

class GameObject;
class Image;
class Sprite;

class LeaderboardLoadingScreen : public StatusScreen<LeaderboardLoadingScreen> {
 public:
  // Scene.
  Image* continueButton = nullptr;
  const Sprite* playBtn = nullptr;
  const Sprite* homeBtn = nullptr;
  GameObject* upperHomeBtn = nullptr;

  void Awake() override;

  // Login for the leaderboards: no upper home button, continue shows homeBtn. Login to play:
  // the upper home button only when Failed, continue shows playBtn.
  void UpdateContinueButton();
  // Continue button: the main menu after a leaderboard login, else the login's finish state
  // (so a failed login still lets the player start the chosen game).
  void OnContinue();

 protected:
  void AfterStatusChange() override { UpdateContinueButton(); }
};
