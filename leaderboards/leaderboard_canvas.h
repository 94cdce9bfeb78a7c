// The leaderboard table screen (state Leaderboard): its status while rows load, and the title
// banner that names the leaderboard shown. The rows themselves are filled by BackendManager.
#pragma once

#include <string>

#include "leaderboards/leaderboard_type.h"
#include "leaderboards/status_screen.h"

class Text;

class LeaderboardCanvas : public StatusScreen<LeaderboardCanvas> {
 public:
  Text* bannerLocalize = nullptr;  // scene: the banner's label
  std::string bannerTerm;          // the term the banner shows

  // "GameModeBlast" for BlastModeLeaderboard, "GameModeTarget" for TargetModeLeaderboard.
  void UpdateBanner(LeaderboardType type);
};
