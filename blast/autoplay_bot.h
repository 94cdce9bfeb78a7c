// The autoplay bot: plays Blast mode by choosing the moment of each shot from the ball's
// predicted path. Each frame it predicts where the ball goes if it fires now, and fires when
// that path drops through the net's mouth, or when the ball is about to land and a shot now
// would lift it. It taps through BallController::CheckShot, the same entry as the shoot
// control, so the clip, the countdown and every other rule apply to it as to a player.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class AutoplayBot : public Component {
 public:
  static inline AutoplayBot* instance = nullptr;

  bool active = false;
  float minTimeBetweenShots = 0.15f;  // a quick thumb, not a machine gun
  float netHalfWidth = 0.7f;          // scene: half the width of the net's mouth
  float ballRadius = 0.65f;           // scene
  float floorY = -8.5f;               // scene: where the ball lands (its centre)
  float lookAhead = 1.6f;             // seconds of flight that are predicted
  float rescueHeight = 2.5f;          // above the floor, a falling ball gets a lifting shot

  int shotsFired = 0;

  void Awake() override;
  ~AutoplayBot() override;
  void Update() override;

  // The prediction: does a shot fired now send the ball down through the net?
  struct Plan {
    bool basket = false;     // the path drops through the mouth
    float basketTime = 0;    // seconds until it does
    float minHeight = 0;     // lowest centre height before that (or over the look-ahead)
  };
  Plan PredictShotNow() const;
  Plan PredictNoShot() const;

 private:
  Plan Predict(Vector2 position, Vector2 velocity) const;
  float sinceShot_ = 100;
};
