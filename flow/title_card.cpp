/*
 * Keeps no colour index: each dot's present sprite decides its next one.
 */
#include "flow/title_card.h"

#include "platform/core/time.h"
#include "platform/ui/graphic.h"

void TitleCard::Update() {
  timer += Time::deltaTime;
  if (timer < swapTime) return;
  for (Image* dot : dotImages) {
    if (!dot) continue;
    const Sprite* s = dot->sprite;
    if (!s) continue;
    if (s == blue)
      dot->sprite = green;
    else if (s == green)
      dot->sprite = pink;
    else if (s == pink)
      dot->sprite = brown;
    else if (s == brown)
      dot->sprite = blue;
  }
  // Time beyond swapTime is dropped: with swapTime 0.5 and frames of 0.2 s, the dots change every
  // 0.6 s.
  timer = 0;
}
