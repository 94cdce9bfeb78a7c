// What the Target ball's contacts mean: baskets through the net (ordinary or perfect, with
// combos and their coin reward), bounces, rim hits that spoil the perfect shot, the end of the
// game on the floor with nothing left to shoot, and the end of the Target tutorial at its first
// basket. The rules are BallCollision's, except that the target (TargetController) kicks the
// ball and takes the pickups, and a basket in overtime gives the target back (EnableTarget).
//
// The ball hangs above the screen, out of the simulation, until the player's first touch
// (EnableBall, from TargetController); the game flow places it at TargetController::ballStartPos
// and takes its body out of the simulation. Every frame its speed is capped at maxVelocity, and
// once it has dropped to TargetController::yBounds + 1 or lower the top border is switched on
// for the rest of the game (the game flow switches it off at the start of a Target game).
//
// Scene contract: on the Target ball after its Rigidbody2D (and SpriteRenderer); the object is
// tagged "Ball". Contact tags as for BallCollision: triggers "NetIn", "NetOut", "Radius"; solids
// "Border", "Floor", "Rim". The top border sits clear of the ball at yBounds + 1 (above it by
// more than the ball's radius). Pool tags: "PlusOne", "PlusTwo", "PerfectShotParticles",
// "PickupSpark", "PlusCoin", "HitParticles", "ShootParticles".
//
// Timed sequences, all on this component: "PlayPerfectTxtAnim", "ComboReward", "EndGame",
// "EndTutorial".
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Animation;
class AudioClip;
class AudioSource;
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
class Transform;

class TargetModeBallCollision : public Component {
 public:
  static inline TargetModeBallCollision* instance = nullptr;

  bool canScore = false;                   // entered the net from above; may score on leaving below
  Transform* thisTransform = nullptr;      // taken at creation
  Rigidbody2D* ballRB = nullptr;           // taken at creation
  SpriteRenderer* ballRenderer = nullptr;  // taken at creation
  AudioSource* source = nullptr;           // scene: bounce, rim and swish
  const AudioClip* bounce = nullptr;       // from the current skin whenever the ball is enabled
  const AudioClip* rim = nullptr;          // scene
  const AudioClip* swish = nullptr;        // scene
  // No rim touched since the target's last kick: the next basket is a perfect one. Set by every
  // kick (TargetController) and when the ball is enabled; cleared by a rim contact.
  bool isPerfect = false;
  Animation* perfectTxtAnim = nullptr;      // scene: the perfect-shot caption
  Animation* netAnim = nullptr;             // scene: hard-mode net, normal form
  Animation* easyNetAnim = nullptr;         // scene: easy net, normal form
  Animation* powerUpNetAnim = nullptr;      // scene: hard-mode net, power-up form
  Animation* powerUpEasyNetAnim = nullptr;  // scene: easy net, power-up form
  Transform* pointsSpawnPos = nullptr;      // scene: score pop-ups of the hard-mode net
  Transform* easyPointsSpawnPos = nullptr;  // scene: score pop-ups of the easy net
  AudioSource* cheerSource = nullptr;       // scene: cheer and whistle
  const AudioClip* cheer = nullptr;         // scene
  const AudioClip* whistle = nullptr;       // scene: end of the game
  bool gameOver = false;                    // the end of this game has been started
  Wait perfectTxtWait{0.475f};
  int comboCount = 0;  // consecutive perfect baskets
  Wait comboRewardWait{0.18f};
  Transform* rewardSpawnPointsParent = nullptr;  // scene: moved onto the net for the reward
  std::vector<Transform*> rewardSpawnPoints;     // scene: one reward coin each, in order
  Transform* netTransform = nullptr;             // scene: the hard-mode net
  Transform* easyNetTransform = nullptr;         // scene: the easy net
  float bounceVolume = 1;                        // from the current skin whenever the ball is enabled
  float maxVelocity = 0;                         // from the current skin whenever the ball is enabled
  GameObject* topBorder = nullptr;               // scene: the solid top edge of the play field

  // Stand-ins for the current skin until the gameplay reads it (scene).
  const AudioClip* defaultBounce = nullptr;
  float defaultBounceVolume = 1;
  const Sprite* defaultBallSprite = nullptr;
  float defaultMaxVelocity;

  void Awake() override;
  ~TargetModeBallCollision() override;
  // Each time the ball is switched on for a game or the tutorial: a fresh game's flags and the
  // current skin. The body is left as it is (out of the simulation until EnableBall).
  void OnEnable() override;
  // The speed cap, then the top border.
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  // The first touch: the body takes part in physics and the ball starts to fall.
  void EnableBall();

  Sequence PlayPerfectTxtAnim();
  // One coin per reward point, on the mode's net, 0.18 s apart.
  Sequence ComboReward();
  // One second after the end: the Games challenge and the restart screen (profile check).
  Sequence EndGame();
  // 0.55 s after the tutorial's basket: the game.
  Sequence EndTutorial();

  // Automation: the ball's spin, degrees per second (counter-clockwise positive).
  float Spin() const;

 private:
  void NetIn(Collider2D& trigger);
  void NetOut(Collider2D& trigger);
  void GameBasket(Collider2D& trigger);
  void Refill();
  void TutorialBasket(Collider2D& trigger);
  void Bounce(const Collision2D& collision, const char* particlesTag);
  void RimHit();
  void CheckGameOver();
  // Ends the game for good (once): gameOver, EndOfGame and, in clip mode, the game buttons off.
  void FinishGame();
  void EndOfGame();

  // The net animation of the mode's net in its current form.
  Animation* CurrentNetAnim() const;
  Transform* PointsSpawnPos() const;
};
