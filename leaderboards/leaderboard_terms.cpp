/*
 * Gives a label its localization term through a Localize component.
 */
#include "leaderboards/leaderboard_terms.h"

#include "platform/services/localization/localize.h"
#include "platform/ui/graphic.h"

namespace LeaderboardTerms {

void SetTerm(Text* label, std::string& current, std::string_view term) {
  // Recorded before the label check, so the term can be read even when no label is set.
  current = term;
  if (!label) return;
  Localize* localize = label->GetComponent<Localize>();
  if (!localize) localize = &label->gameObject().AddComponent<Localize>();
  localize->SetTerm(term);
}

}  // namespace LeaderboardTerms
