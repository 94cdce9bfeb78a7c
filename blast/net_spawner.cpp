/*
 * Moves the mode's net through its cycle of leaving, waiting and reappearing, and runs the timed
 * swap to its enlarged form. DisableNet turns the colliders off, plays the exit and hands over to
 * EnableNet, which waits, picks a new place and turns the colliders on again. The helpers ask the
 * hard-mode setting anew at each call, and powerUpActive chooses the form. Update advances the
 * power-up clock, starts the flashes and finally ends the power-up.
 */
#include "blast/net_spawner.h"

#include "blast/ball_controller.h"
#include "blast/keep_away.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider_2d.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/settings.h"
#include "target/target_controller.h"

namespace {
bool HardMode() { return Settings::instance && Settings::instance->hardModeOn; }
bool TimerMode() { return Settings::instance && Settings::instance->timerModeOn; }
}  // namespace

void NetSpawner::Awake() { instance = this; }

NetSpawner::~NetSpawner() {
  if (instance == this) instance = nullptr;
}

// The margins and the flash half-period are scene values, set after creation.
void NetSpawner::Start() {
  InitialiseBounds();
  wait = Wait(flashWait);
}

void NetSpawner::InitialiseBounds() {
  if (!Camera::main) {
    Log::Warning("NetSpawner: no main camera; the net's placement area is left as it was");
    return;
  }
  const Vector3 corner =
      Camera::main->ScreenToWorldPoint({static_cast<float>(Screen::width), static_cast<float>(Screen::height), 0});
  // The area is mirrored about x = 0: a corner at 9 with a margin of 2 lets the net stand from -7
  // to 7.
  xBounds = corner.x - (HardMode() ? xOffset : bigNet_xOffset);
  yBounds = corner.y - yOffset;
}

Vector3 NetSpawner::GetNewPosition() const {
  const PickupSpawner* pickups = PickupSpawner::instance;
  const GameObject* pickup = pickups ? pickups->curPickupObj : nullptr;
  // PickupSpawner can keep its pointer to a pickup that has been switched off, so the object must
  // also be active to restrict the net.
  if (!pickup || !pickup->activeInHierarchy())
    return {Random::Range(-xBounds, xBounds), Random::Range(kBottomLimit, yBounds), 0};
  const Vector3 p = pickup->transform().position();
  const float x = KeepAway(p.x, pickupOffset, -xBounds, xBounds);  // x first: the draws' order
  const float y = KeepAway(p.y, pickupOffset, kBottomLimit, yBounds);
  return {x, y, 0};
}

Transform* NetSpawner::ModeNetTransform() const { return HardMode() ? netTransform : easyNetTransform; }

Vector3 NetSpawner::NetPosition() const {
  const Transform* t = ModeNetTransform();
  return t ? t->position() : Vector3{};
}

Animation* NetSpawner::ModeNetAnim() const { return HardMode() ? netAnim : easyNetAnim; }

SpriteRenderer* NetSpawner::PowerUpRenderer() const {
  return HardMode() ? powerUpDefaultNetRenderer : powerUpEasyNetRenderer;
}

const std::vector<Collider2D*>& NetSpawner::CurrentColliders() const {
  // The choice follows powerUpActive at the moment of the call, so a swap has to change the flag
  // before it enables colliders.
  if (HardMode()) return powerUpActive ? powerUpNetColliders : netColliders;
  return powerUpActive ? powerUpEasyNetColliders : easyNetColliders;
}

void NetSpawner::SetColliders(bool on) {
  for (Collider2D* c : CurrentColliders())
    if (c) c->SetEnabled(on);
}

void NetSpawner::EnableNetColliders() { SetColliders(true); }
void NetSpawner::DisableNetColliders() { SetColliders(false); }

void NetSpawner::PlayWhoosh(float pitch) {
  if (!source) return;
  source->pitch = pitch;
  source->PlayOneShot(whoosh);
}

Sequence NetSpawner::DisableNet() {
  // A ball still in the net scores nothing more.
  DisableNetColliders();
  co_await disableNetWait;
  if (Animation* anim = ModeNetAnim()) anim->Play("NetOut");
  PlayWhoosh(1.0f);
  StartSequence(EnableNet(), "EnableNet");
}

Sequence NetSpawner::EnableNet() {
  // The animation's object has to be active before NetIn can play on it.
  if (Animation* anim = ModeNetAnim(); anim && !anim->gameObject().activeInHierarchy())
    anim->gameObject().SetActive(true);
  co_await Wait(newNetWaitTime);

  // The player may have left the game screen meanwhile: then the net stays away.
  const GameState::States state = GameState::curGameState;
  if (state != GameState::States::Game && state != GameState::States::Tutorial) co_return;
  if (Transform* net = ModeNetTransform()) {
    Vector3 p = GetNewPosition();
    p.z = 0;
    net->SetPosition(p);
  }
  if (Animation* anim = ModeNetAnim()) anim->Play("NetIn");
  PlayWhoosh(1.1f);
  // The form is looked up after the wait, so a swap made while the net was away decides which
  // colliders go live.
  EnableNetColliders();

  if (!TimerMode() || GameState::curGameState != GameState::States::Game) co_return;
  co_await timerWait;
  bool fired = false;
  if (GameMode::curGameMode == GameMode::Modes::BulletMode) {
    // Without a first shot the clock stays as it is, so a net appearing at the start of a game
    // does not use up time.
    fired = BallController::instance && BallController::instance->hasTouched;
  } else {
    fired = TargetController::instance && TargetController::instance->hasTouched;
  }
  if (fired && Timer::instance) {
    Timer::instance->startTimer = true;
    // During a freeze the hand is left alone, although startTimer is already set.
    if (!Timer::instance->freezeActive) Timer::instance->moveHand = true;
  }
}

void NetSpawner::DestroyNet() {
  // A waiting EnableNet is not cancelled here; it gives up by itself if the state is then neither
  // Game nor Tutorial.
  DisableNetColliders();
  if (Animation* anim = ModeNetAnim()) anim->Play("NetOut");
}

void NetSpawner::Update() {
  if (!powerUpActive) return;
  powerUpTimer += Time::deltaTime;
  // isWarning lets the flashes start once per power-up. With a warning at 8 and a length of 10,
  // the net blinks for the last two seconds.
  if (powerUpTimer >= powerUpWarningTime && !isWarning) {
    StartSequence(FlashNet(), "FlashNet");
    isWarning = true;
  }
  if (powerUpTimer >= powerUpLength) StopPowerUp();
}

Sequence NetSpawner::FlashNet() {
  for (;;) {
    // Stopping the sequence can catch the renderer switched off, so whoever stops it must switch
    // the renderer on again.
    if (SpriteRenderer* r = PowerUpRenderer()) r->SetEnabled(!r->enabled());
    co_await wait;
  }
}

void NetSpawner::SwapPowerUpNet() {
  GameObject* normal = HardMode() ? defaultNet : easyNet;
  GameObject* big = HardMode() ? powerUpDefaultNet : powerUpEasyNet;
  if (powerUpActive) {
    // A second scale pickup can end the power-up during its warning: the flashes end with it,
    // or they would go on into the next power-up net.
    StopSequence("FlashNet");
    if (SpriteRenderer* r = PowerUpRenderer()) r->SetEnabled(true);
    if (big) big->SetActive(false);
    if (normal) normal->SetActive(true);
    powerUpActive = false;
  } else {
    if (normal) normal->SetActive(false);
    if (big) big->SetActive(true);
    isWarning = false;
    powerUpTimer = 0;
    powerUpActive = true;
  }
  // This comes after the flag has changed, so it reaches the colliders of the form just shown.
  EnableNetColliders();
}

void NetSpawner::StopPowerUp() {
  // SwapPowerUpNet is a toggle: without this test, a call in the normal form would bring the big
  // net up.
  if (!powerUpActive) return;
  StopSequence("FlashNet");
  if (SpriteRenderer* r = PowerUpRenderer()) r->SetEnabled(true);
  SwapPowerUpNet();
}

void NetSpawner::ResetNet() {
  if (HardMode()) {
    if (powerUpDefaultNet) powerUpDefaultNet->SetActive(false);
    if (defaultNet) defaultNet->SetActive(true);
  } else {
    if (powerUpEasyNet) powerUpEasyNet->SetActive(false);
    if (easyNet) easyNet->SetActive(true);
  }
}
