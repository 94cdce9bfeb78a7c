// The Blast-mode ball: a gun that spins on its own. Each accepted tap fires one bullet; the
// recoil is an impulse at forceSource, so the player steers only by timing the shot.
//
// Scene contract: the ball's Rigidbody2D is added before the BallController; the ball is built
// switched off and switched on for each game by the game flow, which resets the spin and the cap.
//
// Every frame: the ball turns by rotationSpeed (clockwise when isClockwise) while canMove, the
// spin decays from its ceiling to its floor, and the ball's speed is capped at maxVelocity
// (also while canMove is false).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Rigidbody2D;
class Transform;
class RectTransform;
class Animation;
class AudioClip;
class AudioSource;
class Image;
class SpriteRenderer;
class Sprite;

class BallController : public Component {
 public:
  static inline BallController* instance = nullptr;

  Rigidbody2D* ballRB = nullptr;     // taken at creation
  Transform* thisTransform = nullptr;  // taken at creation
  float force;                       // scene: recoil impulse magnitude
  float maxVelocity = 0;             // overwritten from the current skin when enabled
  Transform* forceSource = nullptr;  // scene: where the recoil acts
  float rotationSpeed = 0;           // degrees per second
  float maxRotationSpeed;            // scene: ceiling, also the boost a shot adds
  float minRotationSpeed;            // scene: floor and start-of-game speed
  float decreaseRate;                // scene: degrees per second per second
  bool isClockwise = false;          // kept from one game to the next
  Animation* gunAnim = nullptr;      // scene: default clip plays on every shot
  const AudioClip* shoot = nullptr;  // scene
  AudioSource* source = nullptr;     // scene
  Image* tutorialHand = nullptr;     // scene: hint hand of the game screen
  RectTransform* handTransform = nullptr;
  Image* tutorialHand_2 = nullptr;   // scene: hint hand of the tutorial screen
  RectTransform* tutorialHandTransform = nullptr;
  Color fadeColour;                  // white, alpha 0 (set at creation)
  bool hasTouched = false;           // fired since the game began; cleared by the game flow
  EndOfFrame frameWait;              // one reusable end-of-frame wait
  SpriteRenderer* ballRenderer = nullptr;  // scene
  Transform* bulletSpawnPos = nullptr;     // scene: the muzzle
  bool canMove = false;
  bool canShoot = false;

  // Stand-ins for the current skin until skins exist (scene): the ball's sprite and speed cap.
  const Sprite* defaultBallSprite = nullptr;
  float defaultMaxVelocity;

  void Awake() override;
  ~BallController() override;
  // Each time the ball is switched on (a new game): spin and shots allowed, the spin at its
  // floor, the current skin's look and speed cap.
  void OnEnable() override;
  void Update() override;

  // The shoot control's handler: fires when the clip (or timer mode) allows.
  void CheckShot();
  // Fires one bullet unconditionally.
  void Shoot();
  // Shows the tap hint of the current screen and starts "TutorialTap".
  void EnableTutorialHand();

  // The hint's timed sequences: the pulse (runs until stopped by name) and the fade at the
  // first shot (ends when the hand's alpha is exactly 0).
  Sequence TutorialTap();
  Sequence FadeTutorialHand();

  // Automation: the spin with its sign (negative = clockwise), degrees per second.
  float SignedSpin() const { return isClockwise ? -rotationSpeed : rotationSpeed; }
};
