// The localization terms of the leaderboard screens, and how a screen gives one to a label.
#pragma once

#include <string>
#include <string_view>

class Text;

namespace LeaderboardTerms {
inline constexpr const char* GAME_MODE_BLAST = "GameModeBlast";
inline constexpr const char* GAME_MODE_TARGET = "GameModeTarget";
inline constexpr const char* NAME_PURPOSE = "Leaderboard Name Purpose";
inline constexpr const char* CONNECT_FAILED = "connect_leaderboard_failed";

// Records the term in `current` and gives it to the label's Localize (added when the label has
// none), which shows it in the current language from now on. The label may be unset.
void SetTerm(Text* label, std::string& current, std::string_view term);
}  // namespace LeaderboardTerms
