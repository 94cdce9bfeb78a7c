// What the contacts of a ball in play mean, for both modes' balls: a basket through the net
// (ordinary or perfect, with combos and their coin reward), a bounce off a border or the floor,
// a rim hit that spoils the perfect shot, and the end of the game when the ball lands on the
// floor with nothing left to shoot. In a tutorial the first basket ends the tutorial.
//
// A mode's ball derives from this and supplies what differs: where its perfect-shot flag lives,
// how a basket refills the shots, who stops shooting after the tutorial's basket and which
// tutorial is marked as shown. Other triggers go to OtherTrigger.
//
// Scene contract: on the ball after its Rigidbody2D. Contacts are told apart by the other
// object's tag: triggers "NetIn" (above "NetOut"), "NetOut", "Radius" (around the net; only its
// exit counts); solids "Border", "Floor", "Rim". The nets' animations have the clips "NetSquish"
// and "NetHit"; the pool holds "PlusOne", "PlusTwo", "PerfectShotParticles", "PickupSpark",
// "PlusCoin", "HitParticles" and "ShootParticles".
//
// Timed sequences, all on this component: "PlayPerfectTxtAnim", "ComboReward", "EndGame",
// "EndTutorial".
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Ammo;
class Animation;
class AudioClip;
class AudioSource;
class Rigidbody2D;
class Transform;
enum class ChallengeTypes;

class BallContacts : public Component {
 public:
  bool canScore = false;                    // entered the net from above; may score on leaving below
  Transform* thisTransform = nullptr;       // taken at creation
  Rigidbody2D* ballRB = nullptr;            // taken at creation
  AudioSource* source = nullptr;            // scene: bounce, rim and swish
  const AudioClip* bounce = nullptr;        // from the current skin whenever the ball is enabled
  const AudioClip* rim = nullptr;           // scene
  const AudioClip* swish = nullptr;         // scene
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
  float restTimer = 0;                      // seconds the ball has lain still in overtime
  static constexpr float kRestSeconds = 0.5f;
  static constexpr float kRestSpeed = 0.05f;  // units per second: still
  Wait perfectTxtWait{0.475f};
  int comboCount = 0;  // consecutive perfect baskets
  Wait comboRewardWait{0.18f};
  Transform* rewardSpawnPointsParent = nullptr;  // scene: moved onto the net for the reward
  std::vector<Transform*> rewardSpawnPoints;     // scene: one reward coin each, in order
  Transform* netTransform = nullptr;             // scene: the hard-mode net
  Transform* easyNetTransform = nullptr;         // scene: the easy net
  float bounceVolume = 1;                        // from the current skin whenever the ball is enabled

  // Stand-ins for the current skin's bounce until the gameplay reads it (scene).
  const AudioClip* defaultBounce = nullptr;
  float defaultBounceVolume = 1;

  // Takes the ball's transform and body.
  void Awake() override;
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

 protected:
  // `perfect`: the mode's "no rim touched since the last shot" flag, which outlives this base.
  explicit BallContacts(bool& perfect) : perfect_(perfect) {}

  // --- what a mode supplies ---
  // A trigger that is no net part (Blast: the pickups).
  virtual void OtherTrigger(Collider2D&) {}
  // The ball left the net downwards in the tutorial, before a basket counts.
  virtual void TutorialNetOut() {}
  // Counts a basket of this game, before anything else of it happens.
  virtual void CountBasket(bool /*perfect*/) {}
  // A basket in timer-mode overtime: shooting may go on.
  virtual void ResumeShooting() = 0;
  // A basket in clip mode refills the clip.
  virtual void RefillClip(Ammo& ammo);
  // The tutorial's basket: no more shots, and the mode's tutorial is marked as shown.
  virtual void StopShooting() = 0;
  virtual void MarkTutorialShown() = 0;

  // --- the mode's flags and a fresh game's state, for OnEnable ---
  // gameOver cleared, a perfect shot armed, no combo, no time at rest.
  void ResetGame();
  // The game screen's replay and home buttons come back with the ball; from 50 coins the
  // replay is not offered (it shows faded from the start of the game).
  static void RestoreGameButtons();
  // The current skin's bounce, or the stand-in without a skin.
  void TakeSkinBounce();
  // Ends the game when nothing is left to shoot, unless it is held for a second chance.
  void CheckGameOver();
  // Once a frame: a ball in play that lies still with nothing left to shoot (on the floor when
  // the time ran out, or wedged between a rim and a wall) would never land again, so after
  // kRestSeconds at rest the game ends as a landing would end it.
  void EndWhenStillInOvertime();

  static bool TimerMode();
  static bool InGame();
  static void PlayOneShot(AudioSource* player, const AudioClip* clip, float volume = 1);
  // A step of the current challenge, when it counts this kind of event.
  static void ChallengeStep(ChallengeTypes type);
  // A pooled object placed at `position` and switched on; nullptr when the pool has none.
  static GameObject* Spawn(const char* poolTag, const Vector3& position);
  // Places `effect` at `position` and switches it on (nothing without one).
  static void ShowAt(GameObject* effect, const Vector3& position);

 private:
  void NetIn(Collider2D& trigger);
  void NetOut(Collider2D& trigger);
  void GameBasket(Collider2D& trigger);
  // A basket made with nothing left to shoot cancels the coming end of the game.
  void Refill();
  void TutorialBasket(Collider2D& trigger);
  void Bounce(const Collision2D& collision, const char* particlesTag);
  void RimHit();
  // Ends the game for good (once): gameOver, EndOfGame and, in clip mode, the game buttons off.
  void FinishGame();
  void EndOfGame();

  // The net animation of the mode's net in its current form.
  Animation* CurrentNetAnim() const;
  Transform* PointsSpawnPos() const;
  static void HapticImpact();

  bool& perfect_;
};
