/*
 * Points the banner at the localization term for the chosen board; any type other than the target
 * board gets the blast term.
 */
#include "leaderboards/leaderboard_canvas.h"

#include "leaderboards/leaderboard_terms.h"

void LeaderboardCanvas::UpdateBanner(LeaderboardType type) {
  LeaderboardTerms::SetTerm(bannerLocalize, bannerTerm,
                            type == LeaderboardType::TargetModeLeaderboard ? LeaderboardTerms::GAME_MODE_TARGET
                                                                           : LeaderboardTerms::GAME_MODE_BLAST);
}
