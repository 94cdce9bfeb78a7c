#include "blast/perfect_shot_text.h"

#include "platform/core/random.h"
#include "platform/ui/graphic.h"

void PerfectShotText::Awake() { instance = this; }

PerfectShotText::~PerfectShotText() {
  if (instance == this) instance = nullptr;
}

void PerfectShotText::RandomText() {
  if (hashtags.empty()) return;
  term_ = hashtags[static_cast<size_t>(Random::Range(0, static_cast<int>(hashtags.size())))];
  // Later: Localize.SetTerm (the caption shows the term's text in the current language); until
  // then the caption shows the term itself.
  if (perfectTxt) perfectTxt->text = term_;
}
