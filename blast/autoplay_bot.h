// The autoplay bot: plays Blast mode by choosing the moment of each shot, as a player does. It
// predicts the ball's flight (gravity, drag, the speed cap, the walls) and the barrel's spin,
// and searches the shots it could fire over the next moments: now or a few frames later, then
// optionally one more shot after that. A plan whose last flight drops the ball cleanly through
// the net's mouth wins, the fewer shots and the sooner the better; without one, the plan that
// brings the ball's fall closest to the mouth, for the price of its shots. The bot fires when
// the best plan's first shot is due now, and plans again every frame.
//
// It reads the play field from the scene as it is: the net of the mode in its current form and
// its rim colliders, the ball's collider and body, the camera's view for the walls. It taps
// through BallController::CheckShot, the same entry as the shoot control, so the clip, the
// countdown and every other rule apply to it as to a player, and it misjudges the barrel a
// little, as a player does (aimError). It turns down the hard-mode
// suggestion and the second chance when they come up. It draws no random numbers.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class AutoplayBot : public Component {
 public:
  static inline AutoplayBot* instance = nullptr;

  bool active = false;
  float minTimeBetweenShots = 0.15f;  // a quick thumb, not a machine gun
  // A player's eye is not exact: each shot is planned with the barrel seen this many degrees
  // off at most (a fixed sequence, different for every shot), so some shots go astray.
  float aimError = 3;
  int shotsFired = 0;

  void Awake() override;
  ~AutoplayBot() override;
  void Update() override;

  // The field as the bot sees it this frame; `ready` is false when there is nothing to aim at
  // (no ball, no net on the field).
  struct Field {
    bool ready = false;
    Vector2 gravity;
    float drag = 0;
    float maxSpeed = 0;
    float ballRadius = 0.65f;
    float bounce = 0.5f;
    float wallX = 5;        // the ball's centre stays within +-wallX
    float floorY = -9.35f;  // and between floorY and ceilingY
    float ceilingY = 9.35f;
    bool netThere = false;
    Vector2 net;        // the net's centre
    float rimY = 0;     // the rim line
    float rimHalf = 1;  // centre to each rim end
    float rimRadius = 0.1f;
  };
  Field ReadField() const;

  // A predicted flight after the last planned shot.
  struct Outcome {
    bool basket = false;  // drops cleanly through the mouth
    float time = 0;       // seconds until it does
    float miss = 0;       // how far the fall misses the mouth (0 for a basket)
  };
  // Follows a ball at p with velocity v for `seconds` without further shots.
  Outcome Fly(const Field& f, Vector2 p, Vector2 v, float seconds) const;

  // The value of the best plan and its first shot's delay in frames (-1: wait, no shot wins).
  struct Choice {
    int delay = -1;
    float value = 0;
    bool basket = false;
  };
  Choice Plan(const Field& f, int shotsLeft) const;

 private:
  float sinceShot_ = 100;
};
