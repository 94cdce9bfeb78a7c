// The two online leaderboards, one per game mode, and the statistic each is kept under.
#pragma once

#include "flow/game_mode.h"

enum class LeaderboardType { BlastModeLeaderboard = 0, TargetModeLeaderboard = 1 };

// "Blast Mode Highscore" / "Target Mode Highscore".
const char* StatisticName(LeaderboardType type);
// "BlastModeLeaderboard" / "TargetModeLeaderboard" (automation).
const char* LeaderboardTypeName(LeaderboardType type);
// BlastModeLeaderboard for BulletMode, TargetModeLeaderboard for TargetMode.
LeaderboardType LeaderboardOf(GameMode::Modes mode);
