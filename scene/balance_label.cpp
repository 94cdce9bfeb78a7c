/*
 * Compares the balance with shown_ first; starting at -1, even a zero balance gets written once.
 */
#include "scene/balance_label.h"

#include <string>

#include "platform/ui/graphic.h"
#include "progression/coins.h"

void BalanceLabel::LateUpdate() {
  const Coins* coins = Coins::instance;
  if (!label || !coins || coins->coinAmount == shown_) return;
  shown_ = coins->coinAmount;
  label->text = std::to_string(shown_);
}
