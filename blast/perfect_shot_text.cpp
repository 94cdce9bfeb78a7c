#include "blast/perfect_shot_text.h"

#include "platform/core/random.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/graphic.h"

void PerfectShotText::Awake() { instance = this; }

PerfectShotText::~PerfectShotText() {
  if (instance == this) instance = nullptr;
}

void PerfectShotText::RandomText() {
  if (hashtags.empty()) return;
  term_ = hashtags[static_cast<size_t>(Random::Range(0, static_cast<int>(hashtags.size())))];
  if (!perfectTxt) return;
  // The caption shows the term's text in the current language; a caption without a localized
  // label shows the term itself.
  if (Localize* localize = perfectTxt->GetComponent<Localize>())
    localize->SetTerm(term_);
  else
    perfectTxt->text = term_;
}
