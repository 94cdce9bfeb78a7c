// A second view of the coin balance (the main menu's and the skin screen's coin plates): Coins
// writes the game screen's label itself, these follow its balance, purchases and profile
// changes included.
#pragma once

#include "platform/core/component.h"

class Text;

class BalanceLabel : public Component {
 public:
  Text* label = nullptr;

  void LateUpdate() override;

 private:
  int shown_ = -1;  // the balance last written; the label is rewritten only when it changes
};
