#include "flow/tutorial_hand.h"

#include "platform/ui/graphic.h"

void TutorialHand::Awake() {
  BindMethod("RandomizeHand", [this] { RandomizeHand(); });
}

void TutorialHand::RandomizeHand() {
  if (handRandomSprite.empty()) return;  // a hand the scene gave no pictures keeps its own
  if (index < 0 || index >= static_cast<int>(handRandomSprite.size())) index = 0;
  if (handImage) handImage->sprite = handRandomSprite[static_cast<size_t>(index)];
  ++index;
}
