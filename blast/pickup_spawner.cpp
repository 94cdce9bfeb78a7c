/*
 * Puts one pickup at a time on the field, chooses its kind and retires it when its lifetime ends.
 * While canStart is set, Update advances the cool-downs and then either ages the current pickup or
 * counts towards the next spawn. DrawKind makes the random draws, and the rule functions turn them
 * into a kind from the ammunition, timer and cool-down state. SpawnPickup stores the chosen kind's
 * parts in the curPickup fields, which the ageing, the flashes and NetSpawner's placement then
 * read.
 */
#include "blast/pickup_spawner.h"

#include "blast/ammo.h"
#include "blast/keep_away.h"
#include "blast/net_spawner.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "platform/anim/animation.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/settings.h"

namespace {
constexpr float kPulseAge = 0.2f;  // "CoinPulse" takes over from "CoinIn" from this age on
constexpr float kLowBar = 25;      // timer mode: the clock is offered below this bar value

bool HardMode() { return Settings::instance && Settings::instance->hardModeOn; }
bool TimerMode() { return Settings::instance && Settings::instance->timerModeOn; }
}  // namespace

void PickupSpawner::Awake() { instance = this; }

PickupSpawner::~PickupSpawner() {
  if (instance == this) instance = nullptr;
}

// The margins and the blink half-period are scene values, set after creation.
void PickupSpawner::Start() {
  wait = Wait(flashWait);
  if (!Camera::main) {
    Log::Warning("PickupSpawner: no main camera; pickups are placed around the centre");
    return;
  }
  const Vector3 corner =
      Camera::main->ScreenToWorldPoint({static_cast<float>(Screen::width), static_cast<float>(Screen::height), 0});
  xBounds = corner.x - xOffset;
  yBounds = corner.y - yOffset;
}

PickupSpawner::Slot PickupSpawner::SlotOf(Kind kind) const {
  switch (kind) {
    case Kind::Reload:
      return {reloadAnim, reloadObj, reloadCollider, reloadRenderer};
    case Kind::Scale:
      return {scaleAnim, scaleObj, scaleCollider, scaleRenderer};
    case Kind::Unlimited:
      return {unlimitedAnim, unlimitedObj, unlimitedCollider, unlimitedRenderer};
    case Kind::Clock:
      return {clockAnim, clockObj, clockCollider, clockRenderer};
    case Kind::Coin:
      break;
  }
  return {coinAnim, coinObj, coinCollider, coinRenderer};
}

// Gives the address of the kind's timer so that SpawnPickup can zero it; coins have no cool-down
// and give nullptr.
float* PickupSpawner::CoolDownOf(Kind kind) {
  switch (kind) {
    case Kind::Reload:
      return &reloadTimer;
    case Kind::Scale:
      return &scaleTimer;
    case Kind::Unlimited:
      return &unlimitedTimer;
    case Kind::Clock:
      return &clockTimer;
    case Kind::Coin:
      break;
  }
  return nullptr;
}

void PickupSpawner::Update() {
  if (!canStart) return;
  const float dt = Time::deltaTime;
  // Cool-downs advance both during the wait and while a pickup of another kind is out, so this
  // comes before the branch.
  AdvanceCoolDowns(dt);
  if (pickupActive) {
    UpdateLife(dt);
    return;
  }
  spawnTimer += dt;
  if (spawnTimer >= spawnWait) SpawnPickup(DrawKind());
}

void PickupSpawner::AdvanceCoolDowns(float dt) {
  // A kind's cool-down stands still while it is the one on the field.
  if (curPickupObj != reloadObj || !reloadObj) reloadTimer += dt;
  // The second test matters when a kind has no object: with nothing on the field both pointers are
  // null and equal, which would otherwise hold its timer.
  if (curPickupObj != scaleObj || !scaleObj) scaleTimer += dt;
  if (curPickupObj != unlimitedObj || !unlimitedObj) unlimitedTimer += dt;
  if (curPickupObj != clockObj || !clockObj) clockTimer += dt;
}

void PickupSpawner::UpdateLife(float dt) {
  lifetimeTimer += dt;
  // The pulse loops by being restarted whenever a clip has finished.
  if (lifetimeTimer >= kPulseAge && curPickupAnim && !curPickupAnim->isPlaying()) curPickupAnim->Play("CoinPulse");
  if (lifetimeTimer >= warningTime && !isWarning) {
    StartSequence(FlashPickup(), "FlashPickup");
    isWarning = true;
  }
  if (lifetimeTimer >= lifetime) Expire();
}

void PickupSpawner::Expire() {
  StopSequence("FlashPickup");
  // The flash may have stopped on a hidden phase, which would make the exit clip invisible.
  if (curPickupRenderer) curPickupRenderer->SetEnabled(true);
  if (curPickupCollider) curPickupCollider->SetEnabled(false);
  // "CoinOut" hides the pickup; the object itself stays on until it is chosen again.
  if (curPickupAnim) curPickupAnim->Play("CoinOut");
  spawnTimer = 0;
  // The curPickup fields are cleared last, because the lines above still work through them.
  ResetPickupObj();
  pickupActive = false;
}

// Half of the draws give a coin at once. The rest split evenly over the second value, so each case
// has a chance of 1/6 in clip mode and 1/4 in timer mode.
PickupSpawner::Kind PickupSpawner::DrawKind() const {
  const int first = Random::Range(0, 2);
  if (first == 0) return ChooseKind(0, 0);
  const int second = TimerMode() ? Random::Range(0, 2) : Random::Range(0, 3);
  return ChooseKind(first, second);
}

// Makes no draws of its own: the same two numbers and the same game state give the same kind.
PickupSpawner::Kind PickupSpawner::ChooseKind(int first, int second) const {
  if (first == 0) return Kind::Coin;
  return TimerMode() ? TimerRule(first, second) : ClipRule(first, second);
}

PickupSpawner::Kind PickupSpawner::ClipRule(int, int second) const {
  const Ammo* ammo = Ammo::instance;
  const int ammoCount = ammo ? ammo->ammoCount : 0;
  const int maxAmmo = ammo ? ammo->maxAmmo : 0;
  switch (second) {
    case 0:
      if (reloadTimer < reloadTimerLength) return Kind::Coin;
      if (ammoCount < maxAmmo) return Kind::Reload;
      // With the clip full a reload would be useless, so the big net is offered instead, even
      // while its own cool-down runs, unless it is already up.
      if (NetSpawner::instance && NetSpawner::instance->powerUpActive) return Kind::Coin;
      return Kind::Scale;
    case 1:
      // Low on bullets, a reload comes even while its own cool-down runs.
      if (scaleTimer >= scaleTimerLength) return ammoCount >= 5 ? Kind::Scale : Kind::Reload;
      // With 4 bullets, a finished scale cool-down gives a reload and a running one gives a coin;
      // with 2 or fewer both give a reload.
      return ammoCount <= 2 ? Kind::Reload : Kind::Coin;
    default: {
      const bool unlimitedOn =
          UnlimitedBulletsTimer::instance && UnlimitedBulletsTimer::instance->unlimitedBulletsActive;
      const bool clipEmpty = ammo && ammo->overtime;
      if (unlimitedTimer >= unlimitedTimerLength && !unlimitedOn && !clipEmpty) return Kind::Unlimited;
      return Kind::Coin;
    }
  }
}

PickupSpawner::Kind PickupSpawner::TimerRule(int, int second) const {
  const Timer* timer = Timer::instance;
  if (second == 0) {
    const bool frozen = timer && timer->freezeActive;
    return clockTimer >= clockTimerLength && !frozen ? Kind::Clock : Kind::Coin;
  }
  // Scale is tested first, so a low bar brings the clock from this draw only while the scale
  // cool-down is running.
  if (scaleTimer >= scaleTimerLength) return Kind::Scale;
  // Running out of time, the clock comes whatever its cool-down or a freeze.
  if (timer && timer->BarValue() <= kLowBar) return Kind::Clock;
  return Kind::Coin;
}

void PickupSpawner::SpawnPickup(Kind kind) {
  const Slot slot = SlotOf(kind);
  curPickupAnim = slot.anim;
  curPickupObj = slot.obj;
  curPickupCollider = slot.collider;
  curPickupRenderer = slot.renderer;
  // Zeroed at the spawn and then held while the pickup is current, so the cool-down really counts
  // from when it leaves the field.
  if (float* coolDown = CoolDownOf(kind)) *coolDown = 0;

  if (curPickupObj) {
    curPickupObj->transform().localScale = Vector3::zero();  // "CoinIn" grows it
    Vector3 p = GetNewPosition();
    p.z = 0;
    // Scale and position are set before the object is switched on, so a pickup still active from
    // its last exit clip does not show at full size in the new place.
    curPickupObj->transform().SetPosition(p);
  }
  if (curPickupRenderer) curPickupRenderer->SetEnabled(true);
  if (curPickupObj) curPickupObj->SetActive(true);
  if (curPickupAnim) curPickupAnim->Play("CoinIn");
  // Expire switches the collider off, so each spawn has to switch it on again.
  if (curPickupCollider) curPickupCollider->SetEnabled(true);
  lifetimeTimer = 0;
  isWarning = false;
  pickupActive = true;
}

Vector3 PickupSpawner::GetNewPosition() {
  // Chosen anew for each spawn, since the hard-mode setting may have changed since the last one.
  curNetTransform = HardMode() ? netTransform : easyNetTransform;
  if (!curNetTransform) return {Random::Range(-xBounds, xBounds), Random::Range(kBottomLimit, yBounds), 0};
  const Vector3 n = curNetTransform->position();
  const float x = KeepAway(n.x, netOffset, -xBounds, xBounds);  // x first: the draws' order
  const float y = KeepAway(n.y, netOffset, kBottomLimit, yBounds);
  return {x, y, 0};
}

Sequence PickupSpawner::FlashPickup() {
  for (;;) {
    // The renderer is read again on each pass, so the blinking ends by itself once the current
    // pickup has been cleared.
    if (!curPickupRenderer) co_return;
    curPickupRenderer->SetEnabled(!curPickupRenderer->enabled());
    co_await wait;
  }
}

void PickupSpawner::ResetPickupSpawner() {
  if (curPickupObj) {
    StopSequence("FlashPickup");
    if (curPickupRenderer) curPickupRenderer->SetEnabled(true);
    if (curPickupAnim) curPickupAnim->Stop();
  }
  spawnTimer = 0;
  pickupActive = false;
  isWarning = false;
  lifetimeTimer = 0;
  // The wait is drawn here and not in Expire, so successive pickups share it until the next reset.
  spawnWait = Random::Range(minSpawnWait, maxSpawnWait);
}

void PickupSpawner::ResetPickupObj() {
  // Callers that want the pickup visible must enable its renderer before this call, as the pointer
  // is gone afterwards.
  StopSequence("FlashPickup");
  curPickupAnim = nullptr;
  curPickupObj = nullptr;
  curPickupCollider = nullptr;
  curPickupRenderer = nullptr;
}

void PickupSpawner::DisableAllPickups() {
  // Expired pickups keep their objects switched on, so all five are switched off, not just the
  // current one.
  for (GameObject* o : {coinObj, reloadObj, scaleObj, unlimitedObj, clockObj})
    if (o) o->SetActive(false);
  canStart = false;
  ResetPickupObj();
  // The clock's cool-down carries over, paused, into the next game.
  reloadTimer = 0;
  scaleTimer = 0;
  unlimitedTimer = 0;
  pickupActive = false;
}

GameObject* PickupSpawner::FieldPickup() const {
  // pickupActive turns false as soon as the exit clip starts, so a pickup that is shrinking away
  // no longer counts.
  if (!pickupActive || !curPickupObj || !curPickupObj->activeInHierarchy()) return nullptr;
  return curPickupObj;
}
