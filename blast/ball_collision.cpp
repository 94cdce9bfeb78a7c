/*
 * Supplies what Blast adds to the contact handling in BallContacts. The base decides what a
 * contact means and calls back here to count a basket, switch canShoot on BallController or store
 * the tutorial flag. Triggers that are no net part come in through OtherTrigger, and Pickup pays
 * them out by tag, handing the work to the ammo, net, timer and coin singletons. Any of these may
 * be absent, and its step is then skipped.
 */
#include "blast/ball_collision.h"

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/user_save_data.h"

namespace {
constexpr float kClockVolume = 0.75f;

void AddCoin() {
  if (Coins::instance) Coins::instance->AddCoin(1);
}

void ResetPickup() {
  if (PickupSpawner* spawner = PickupSpawner::instance) {
    spawner->ResetPickupSpawner();
    spawner->ResetPickupObj();
  }
}
}  // namespace

// This override replaces the base's Awake, so it has to call it: ballRB and thisTransform are set
// there, and with ballRB null no basket would count.
void BallCollision::Awake() {
  instance = this;
  BallContacts::Awake();
}

BallCollision::~BallCollision() {
  // If another ball has registered itself in the meantime, its registration is left alone.
  if (instance == this) instance = nullptr;
}

void BallCollision::OnEnable() {
  ResetGame();
  stats = {};
  if (ballRB) ballRB->SetSimulated(true);
  TakeSkinBounce();
  RestoreGameButtons();
}

void BallCollision::Update() { EndWhenStillInOvertime(); }

// --- what differs from the Target ball ----------------------------------------------------------

void BallCollision::OtherTrigger(Collider2D& other) {
  // Keep this list in step with the branches of Pickup, which counts the pickup and shows a spark
  // before it looks at the tag; a tag without a branch would be counted and then left lying.
  if (other.CompareTag("Coin") || other.CompareTag("Reload") || other.CompareTag("ScalePowerUp") ||
      other.CompareTag("Unlimited") || other.CompareTag("Clock"))
    Pickup(other);
}

void BallCollision::TutorialNetOut() { Log::Info("Hide Net"); }

void BallCollision::CountBasket(bool perfect) {
  ++stats.baskets;
  if (perfect) ++stats.perfectBaskets;
}

// The timer's overtime switched shooting off; an empty clip stops shots by its count alone.
void BallCollision::ResumeShooting() {
  if (BallController::instance) BallController::instance->canShoot = true;
}

void BallCollision::StopShooting() {
  if (BallController::instance) BallController::instance->canShoot = false;
}

void BallCollision::MarkTutorialShown() {
  // Without a save the tutorial still counts as shown in GameManager; with one, the value is read
  // back from it.
  int shown = 1;
  if (UserSaveData* save = UserSaveData::userSaveData) {
    save->SetTutorialShown(1);
    shown = save->tutorialShown();
  }
  Log::Info(Str("Turn off tutorial ", shown));
  if (GameManager::instance) GameManager::instance->tutorialShown = shown;
}

void BallCollision::Pickup(Collider2D& pickup) {
  GameObject& obj = pickup.gameObject();
  // Copied before the object is switched off and the spawner reset, so the effects appear where
  // the ball took the pickup.
  const Vector3 at = obj.transform().position();
  ++stats.pickups;
  Spawn("PickupSpark", at);
  if (obj.CompareTag("Coin")) {
    Spawn("PlusCoin", at);
    obj.SetActive(false);
    ResetPickup();
    AddCoin();
  } else if (obj.CompareTag("Reload")) {
    ShowAt(reloadCollected, at);
    obj.SetActive(false);
    ResetPickup();
    if (Ammo::instance) Ammo::instance->ResetAmmo();
    PlayOneShot(powerUpSource, reload);
    ChallengeStep(ChallengeTypes::PowerUps);
  } else if (obj.CompareTag("ScalePowerUp")) {
    ShowAt(scaleCollected, at);
    obj.SetActive(false);
    ResetPickup();
    PlayOneShot(powerUpSource, bite);
    if (NetSpawner::instance) NetSpawner::instance->SwapPowerUpNet();
    ChallengeStep(ChallengeTypes::PowerUps);
  } else if (obj.CompareTag("Unlimited")) {
    ShowAt(unlimitedCollected, at);
    obj.SetActive(false);
    if (UnlimitedBulletsTimer::instance) UnlimitedBulletsTimer::instance->InitialiseTimer();
    ResetPickup();
    PlayOneShot(powerUpSource, bigReload);
    ChallengeStep(ChallengeTypes::PowerUps);
  } else if (obj.CompareTag("Clock")) {
    // The spawner is not reset: it lets the taken clock's lifetime run out before the next pause.
    ShowAt(clockCollected, at);
    obj.SetActive(false);
    if (Timer::instance) Timer::instance->FreezeTimer();
    PlayOneShot(powerUpSource, clock, kClockVolume);
    ChallengeStep(ChallengeTypes::PowerUps);
  }
}
