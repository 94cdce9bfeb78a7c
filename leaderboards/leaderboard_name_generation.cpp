/*
 * Chooses the name screen's message and continue icon from its status and the reason for the
 * login. Each applied status runs UpdateMessage through AfterStatusChange.
 */
#include "leaderboards/leaderboard_name_generation.h"

#include "leaderboards/leaderboard_continue.h"
#include "leaderboards/leaderboard_terms.h"
#include "platform/ui/graphic.h"

void LeaderboardNameGeneration::Awake() {
  StatusScreen::Awake();
  BindMethod("UpdateMessage", [this] { UpdateMessage(); });
  BindMethod("UpdateContinueButton", [this] { UpdateContinueButton(); });
  BindMethod("OnContinue", [this] { OnContinue(); });
}

void LeaderboardNameGeneration::UpdateMessage() {
  if (loadingStatus() != LoadingStatus::Failed) {
    LeaderboardTerms::SetTerm(message, messageTerm, LeaderboardTerms::NAME_PURPOSE);
    return;
  }
  // The icon is refreshed on this path only; other statuses leave it as it was unless
  // UpdateContinueButton is called by its bound name.
  UpdateContinueButton();
  LeaderboardTerms::SetTerm(message, messageTerm, LeaderboardTerms::CONNECT_FAILED);
}

void LeaderboardNameGeneration::UpdateContinueButton() {
  if (continueButton) continueButton->sprite = LeaderboardContinue::ForLeaderboards() ? homeBtn : playBtn;
}

void LeaderboardNameGeneration::OnContinue() { LeaderboardContinue::Go(); }
