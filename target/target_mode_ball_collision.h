// The Target ball's contacts: BallContacts' baskets, bounces, rim hits, end of the game and the
// end of the Target tutorial at its first basket, except that the target (TargetController)
// kicks the ball and takes the pickups, and a basket in overtime gives the target back
// (EnableTarget).
//
// The ball hangs above the screen, out of the simulation, until the player's first touch
// (EnableBall, from TargetController); the game flow places it at TargetController::ballStartPos
// and takes its body out of the simulation. Every frame its speed is capped at maxVelocity, and
// once it has dropped to TargetController::yBounds + 1 or lower the top border is switched on
// for the rest of the game (the game flow switches it off at the start of a Target game).
//
// Scene contract: on the Target ball after its Rigidbody2D (and SpriteRenderer); the object is
// tagged "Ball". Contact and pool tags as for BallContacts. The top border sits clear of the
// ball at yBounds + 1 (above it by more than the ball's radius).
#pragma once

#include "blast/ball_contacts.h"

class Sprite;
class SpriteRenderer;

class TargetModeBallCollision : public BallContacts {
 public:
  static inline TargetModeBallCollision* instance = nullptr;

  SpriteRenderer* ballRenderer = nullptr;  // taken at creation
  // No rim touched since the target's last kick: the next basket is a perfect one. Set by every
  // kick (TargetController) and when the ball is enabled; cleared by a rim contact.
  bool isPerfect = false;
  float maxVelocity = 0;            // from the current skin whenever the ball is enabled
  GameObject* topBorder = nullptr;  // scene: the solid top edge of the play field

  // Stand-ins for the current skin until the gameplay reads it (scene).
  const Sprite* defaultBallSprite = nullptr;
  float defaultMaxVelocity = 0;

  TargetModeBallCollision() : BallContacts(isPerfect) {}
  void Awake() override;
  ~TargetModeBallCollision() override;
  // Each time the ball is switched on for a game or the tutorial: a fresh game's flags and the
  // current skin. The body is left as it is (out of the simulation until EnableBall).
  void OnEnable() override;
  // The speed cap, then the top border.
  void Update() override;

  // The first touch: the body takes part in physics and the ball starts to fall.
  void EnableBall();

  // Automation: the ball's spin, degrees per second (counter-clockwise positive).
  float Spin() const;

 private:
  void ResumeShooting() override;
  void RefillClip(Ammo& ammo) override;
  void StopShooting() override;
  void MarkTutorialShown() override;
};
