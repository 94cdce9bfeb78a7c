/*
 * Maps game modes to leaderboards and leaderboards to their names. Each mapping tests for the
 * target case and lets everything else fall to blast, so a new board needs its own case in all
 * three.
 */
#include "leaderboards/leaderboard_type.h"

const char* StatisticName(LeaderboardType type) {
  return type == LeaderboardType::TargetModeLeaderboard ? "Target Mode Highscore" : "Blast Mode Highscore";
}

const char* LeaderboardTypeName(LeaderboardType type) {
  return type == LeaderboardType::TargetModeLeaderboard ? "TargetModeLeaderboard" : "BlastModeLeaderboard";
}

LeaderboardType LeaderboardOf(GameMode::Modes mode) {
  return mode == GameMode::Modes::TargetMode ? LeaderboardType::TargetModeLeaderboard
                                             : LeaderboardType::BlastModeLeaderboard;
}
