// The Blast ball's contacts (baskets, bounces, rim hits). For now only the perfect-shot flag,
// which every shot sets (BallController::Shoot) and a rim hit clears.
#pragma once

#include "platform/core/component.h"

class BallCollision : public Component {
 public:
  // No rim touched since the last shot: the next basket is a perfect one.
  static inline bool isPerfect = false;
};
