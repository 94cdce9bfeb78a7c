// The localization terms of the leaderboard screens. Until the localization package is wired,
// a label shows the term's English text and the screen remembers the term it asked for.
#pragma once

#include <string>
#include <string_view>

class Text;

namespace LeaderboardTerms {
inline constexpr const char* GAME_MODE_BLAST = "GameModeBlast";
inline constexpr const char* GAME_MODE_TARGET = "GameModeTarget";
inline constexpr const char* NAME_PURPOSE = "Leaderboard Name Purpose";
inline constexpr const char* CONNECT_FAILED = "connect_leaderboard_failed";

// The English text of one of the terms above ("" for another).
std::string_view EnglishText(std::string_view term);
// Records the term in `current` and shows it on the label (which may be unset).
void SetTerm(Text* label, std::string& current, std::string_view term);
}  // namespace LeaderboardTerms
