// What every contact of the Blast ball means: a basket through the net (ordinary or perfect, with
// combos and their coin reward), a bounce off a border or the floor, a rim hit that spoils the
// perfect shot, the collection of a pickup, and the end of the game when the ball lands on the
// floor with nothing left to shoot. In the tutorial its first basket ends the tutorial.
//
// Scene contract: on the Blast ball beside BallController, after its Rigidbody2D. Contacts are
// told apart by the other object's tag: triggers "NetIn" (above "NetOut"), "NetOut", "Radius"
// (around the net; only its exit counts), the pickups "Coin", "Reload", "ScalePowerUp",
// "Unlimited", "Clock"; solids "Border", "Floor", "Rim". The nets' animations have the clips
// "NetSquish" and "NetHit"; the pool holds "PlusOne", "PlusTwo", "PerfectShotParticles",
// "PickupSpark", "PlusCoin", "HitParticles" and "ShootParticles".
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
class Transform;

class BallCollision : public Component {
 public:
  static inline BallCollision* instance = nullptr;

  bool canScore = false;                 // entered the net from above; may score on leaving below
  Transform* thisTransform = nullptr;    // taken at creation
  Rigidbody2D* ballRB = nullptr;         // taken at creation
  AudioSource* source = nullptr;         // scene: bounce, rim and swish
  const AudioClip* bounce = nullptr;     // from the current skin whenever the ball is enabled
  const AudioClip* rim = nullptr;        // scene
  const AudioClip* swish = nullptr;      // scene
  AudioSource* powerUpSource = nullptr;  // scene: the pickup sounds
  const AudioClip* reload = nullptr;     // scene
  const AudioClip* bite = nullptr;       // scene: the scale pickup
  const AudioClip* clock = nullptr;      // scene
  const AudioClip* bigReload = nullptr;  // scene: the unlimited-bullets pickup
  // No rim touched since the last shot: the next basket is a perfect one. Set by every shot
  // (BallController::Shoot) and when the ball is enabled; cleared by a rim contact.
  static inline bool isPerfect = false;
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
  GameObject* reloadCollected = nullptr;    // scene: effects shown where a pickup was taken
  GameObject* scaleCollected = nullptr;
  GameObject* unlimitedCollected = nullptr;
  GameObject* clockCollected = nullptr;
  bool gameOver = false;  // the end of this game has been started
  Wait perfectTxtWait{0.475f};
  int comboCount = 0;  // consecutive perfect baskets

  // What this game has brought so far (reset whenever the ball is enabled); the autoplay
  // bot's report and the automation state read it.
  struct GameStats {
    int baskets = 0;
    int perfectBaskets = 0;
    int pickups = 0;
  };
  GameStats stats;
  float restTimer = 0;  // seconds the ball has lain still in overtime
  Wait comboRewardWait{0.18f};
  Transform* rewardSpawnPointsParent = nullptr;  // scene: moved onto the net for the reward
  std::vector<Transform*> rewardSpawnPoints;     // scene: one reward coin each, in order
  Transform* netTransform = nullptr;             // scene: the hard-mode net
  Transform* easyNetTransform = nullptr;         // scene: the easy net
  float bounceVolume = 1;                        // from the current skin whenever the ball is enabled

  // Stand-ins for the current skin's bounce until skins exist (scene).
  const AudioClip* defaultBounce = nullptr;
  float defaultBounceVolume = 1;

  void Awake() override;
  ~BallCollision() override;
  // Each time the ball is switched on for a game or the tutorial: a fresh game's flags.
  void OnEnable() override;
  // A ball that lies still with nothing left to shoot (on the floor when the time ran out, or
  // wedged between a rim and a wall) would never land again: after kRestSeconds at rest it ends
  // the game as a landing would.
  void Update() override;
  static constexpr float kRestSeconds = 0.5f;
  static constexpr float kRestSpeed = 0.05f;  // units per second: still
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;
  void OnCollisionEnter2D(const Collision2D& collision) override;

  Sequence PlayPerfectTxtAnim();
  // One coin per reward point, on the mode's net, 0.18 s apart.
  Sequence ComboReward();
  // One second after the end: the Games challenge and the restart screen (profile check).
  Sequence EndGame();
  // 0.55 s after the tutorial's basket: the game.
  Sequence EndTutorial();

 private:
  void NetIn(Collider2D& trigger);
  void NetOut(Collider2D& trigger);
  void GameBasket(Collider2D& trigger);
  void TutorialBasket(Collider2D& trigger);
  void Pickup(Collider2D& pickup);
  void Bounce(const Collision2D& collision, const char* particlesTag);
  void RimHit();
  void CheckGameOver();
  // Ends the game for good (once): gameOver, EndOfGame and, in clip mode, the game buttons off.
  void FinishGame();
  void EndOfGame();

  // The net animation of the mode's net in its current form.
  Animation* CurrentNetAnim() const;
  Transform* PointsSpawnPos() const;
  void HapticImpact() const;
  static GameObject* Spawn(const char* poolTag, const Vector3& position);
};
