// The Blast ball's contacts: BallContacts' baskets, bounces, rim hits and end of the game, plus
// the collection of a pickup; a ball that lies still in overtime ends the game too. In the
// tutorial its first basket ends the tutorial.
//
// Scene contract: on the Blast ball beside BallController, after its Rigidbody2D. Contact tags
// as for BallContacts, and the pickups' triggers "Coin", "Reload", "ScalePowerUp", "Unlimited",
// "Clock".
#pragma once

#include "blast/ball_contacts.h"

class BallCollision : public BallContacts {
 public:
  static inline BallCollision* instance = nullptr;

  AudioSource* powerUpSource = nullptr;  // scene: the pickup sounds
  const AudioClip* reload = nullptr;     // scene
  const AudioClip* bite = nullptr;       // scene: the scale pickup
  const AudioClip* clock = nullptr;      // scene
  const AudioClip* bigReload = nullptr;  // scene: the unlimited-bullets pickup
  // No rim touched since the last shot: the next basket is a perfect one. Set by every shot
  // (BallController::Shoot) and when the ball is enabled; cleared by a rim contact.
  static inline bool isPerfect = false;
  GameObject* reloadCollected = nullptr;  // scene: effects shown where a pickup was taken
  GameObject* scaleCollected = nullptr;
  GameObject* unlimitedCollected = nullptr;
  GameObject* clockCollected = nullptr;

  // What this game has brought so far (reset whenever the ball is enabled); the autoplay
  // bot's report and the automation state read it.
  struct GameStats {
    int baskets = 0;
    int perfectBaskets = 0;
    int pickups = 0;
  };
  GameStats stats;

  BallCollision() : BallContacts(isPerfect) {}
  void Awake() override;
  ~BallCollision() override;
  // Each time the ball is switched on for a game or the tutorial: a fresh game's flags.
  void OnEnable() override;
  // The end of a game whose ball has come to rest (see BallContacts::EndWhenStillInOvertime).
  void Update() override;

 private:
  void OtherTrigger(Collider2D& other) override;
  void TutorialNetOut() override;
  void CountBasket(bool perfect) override;
  void ResumeShooting() override;
  void StopShooting() override;
  void MarkTutorialShown() override;
  void Pickup(Collider2D& pickup);
};
