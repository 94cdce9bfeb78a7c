#include "leaderboards/leaderboard_terms.h"

#include "platform/ui/graphic.h"

namespace LeaderboardTerms {

std::string_view EnglishText(std::string_view term) {
  if (term == GAME_MODE_BLAST) return "BLAST MODE";
  if (term == GAME_MODE_TARGET) return "TARGET MODE";
  if (term == NAME_PURPOSE) return "This is how other players will see you on the leaderboards.";
  if (term == CONNECT_FAILED) return "We couldn't reach the leaderboards.";
  return {};
}

void SetTerm(Text* label, std::string& current, std::string_view term) {
  current = term;
  // Later: Localize.SetTerm (the label shows the term in the current language)
  if (label) label->text = EnglishText(term);
}

}  // namespace LeaderboardTerms
