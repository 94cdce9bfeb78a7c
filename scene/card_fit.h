// Fits a card to what is on it, once, before the first frame: the card keeps its top edge and
// ends a margin below the lowest active element of its panel, and the elements that follow the
// card (a home button) move up to stand the same gap below it. Used where the screen's own
// component lays the card's contents out before the first frame (Settings hides the haptics
// row on a device without haptics); it must be added after that component so it starts after it.
#pragma once

#include <vector>

#include "platform/core/component.h"

class RectTransform;

class CardFit : public Component {
 public:
  RectTransform* card = nullptr;      // a child of the panel, drawn under the panel's elements
  RectTransform* panel = nullptr;     // holds the card and the elements on it
  float margin = 0;                   // canvas units between the lowest element and the card's edge
  std::vector<RectTransform*> below;  // placed under the card, each `gap` below the one before
  float gap = 0;

  void Start() override;
};
