/*
 * Keeps the login screen's buttons in step with its status and with the reason for the login.
 */
#include "leaderboards/leaderboard_loading_screen.h"

#include "leaderboards/leaderboard_continue.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphic.h"

void LeaderboardLoadingScreen::Awake() {
  StatusScreen::Awake();
  BindMethod("UpdateContinueButton", [this] { UpdateContinueButton(); });
  BindMethod("OnContinue", [this] { OnContinue(); });
}

void LeaderboardLoadingScreen::UpdateContinueButton() {
  const bool forLeaderboards = LeaderboardContinue::ForLeaderboards();
  // After a leaderboard login continue already leads to Main, so a second home button would only
  // repeat it.
  if (upperHomeBtn) upperHomeBtn->SetActive(!forLeaderboards && loadingStatus() == LoadingStatus::Failed);
  if (continueButton) continueButton->sprite = forLeaderboards ? homeBtn : playBtn;
}

void LeaderboardLoadingScreen::OnContinue() { LeaderboardContinue::Go(); }
