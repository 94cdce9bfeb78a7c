/*
 * Moves the sight with the finger, kicks the ball while it is inside the sight's trigger and
 * collects the pickups the sight touches. Update applies the drag and advances the cool-down,
 * LateUpdate pulls the sight back inside the view, and the physics callbacks lead to Fire and
 * Pickup. EnableTarget and DisableTarget switch steering, shooting and the physics body together.
 * The first touch also releases the ball, starts the clock in timer mode and fades the hint;
 * hasTouched keeps that from repeating. The bounds need a main camera, so Awake tries to take them
 * and Start tries again.
 */
#include "target/target_controller.h"

#include "blast/ammo.h"
#include "blast/net_spawner.h"
#include "blast/object_pooler.h"
#include "blast/pickup_spawner.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_state.h"
#include "flow/haptic_plugin.h"
#include "flow/simple_loop_ui.h"
#include "flow/tutorial_hand.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/analytics_manager.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/settings.h"
#include "target/target_mode_ball_collision.h"

namespace {
constexpr float kKickDrop = 2;         // the kick acts this far below the ball
constexpr float kBallStartHeight = 2;  // the ball waits this far above the screen's top
constexpr float kHintScale = 0.4f;
constexpr float kHintFadeDelay = 1;      // seconds after the first touch
constexpr float kHintFadeRate = 5;       // fraction of the remaining colour per second
constexpr float kHintStillAlpha = 0.1f;  // the hand stops moving from here on
// Blending never reaches alpha 0 exactly in floating point; below this the hand is invisible
// and is set to the fade colour, so that the fade can end.
constexpr float kHintGoneAlpha = 0.001f;
constexpr float kClockVolume = 0.75f;

bool InGame() { return GameState::curGameState == GameState::States::Game; }
bool TimerMode() { return Settings::instance && Settings::instance->timerModeOn; }

void PlayOneShot(AudioSource* source, const AudioClip* clip, float volume = 1) {
  if (source) source->PlayOneShot(clip, volume);
}

// Placed before it is switched on, so that code running on activation already sees the new
// position. Null is accepted, which lets Spawn pass on whatever the pool returns.
void ShowAt(GameObject* obj, const Vector3& position) {
  if (!obj) return;
  obj->transform().SetPosition(position);
  obj->SetActive(true);
}

void Spawn(const char* poolTag, const Vector3& position) {
  if (ObjectPooler::instance) ShowAt(ObjectPooler::instance->GetPooledObject(poolTag), position);
}

void ResetPickup() {
  if (PickupSpawner* spawner = PickupSpawner::instance) {
    spawner->ResetPickupSpawner();
    spawner->ResetPickupObj();
  }
}

void RandomizeHand(Image* hand) {
  if (!hand) return;
  if (TutorialHand* pictures = hand->GetComponent<TutorialHand>()) pictures->RandomizeHand();
}

// A power-up taken is a step of a PowerUps challenge.
void PowerUpChallengeStep() {
  ChallengesManager* c = ChallengesManager::instance;
  if (c && c->curChallengeType == ChallengeTypes::PowerUps) c->AddProgress();
}

}  // namespace

void TargetController::Awake() {
  instance = this;
  targetRB = GetComponent<Rigidbody2D>();
  InitialiseBounds();
  fadeColour = Color(1, 1, 1, 0);
  BindMethod("EnableTarget", [this] { EnableTarget(); });
  BindMethod("DisableTarget", [this] { DisableTarget(); });
  BindMethod("EnableTutorialHand", [this] { EnableTutorialHand(); });
}

TargetController::~TargetController() {
  if (instance == this) instance = nullptr;
}

void TargetController::Start() {
  if (!boundsTaken_) InitialiseBounds();
}

void TargetController::InitialiseBounds() {
  if (!Camera::main) {
    Log::Warning("TargetController: no main camera; the target's bounds and the ball's start wait for one");
    return;
  }
  const Vector3 corner =
      Camera::main->ScreenToWorldPoint({static_cast<float>(Screen::width), static_cast<float>(Screen::height), 0});
  // The corner is the top right of the view, and LateUpdate mirrors the bounds for the left and
  // bottom edges, which assumes a camera centred on the world's origin. With the corner at (5.625,
  // 10) the sight may go 5.625 to either side and the ball starts at y = 12.
  xBounds = corner.x;
  yBounds = corner.y - yOffset;
  ballStartPos = {0, corner.y + kBallStartHeight};
  boundsTaken_ = true;
}

// Falls back to this object's own transform when no separate one is wired, so callers need no null
// test.
Transform& TargetController::Target() const { return targetTransform ? *targetTransform : transform(); }

// --- steering -----------------------------------------------------------------------------------

void TargetController::Update() {
  // Leaving here also holds shootTimer, so the cool-down does not run while the target is off.
  if (!canMove) return;
  const float dt = Time::deltaTime;
  if (Input::touchCount() > 0) {
    // Relative steering: only the finger's movement counts, not where it is.
    const Vector2 d = Input::GetTouch(0).deltaPosition;
    Transform& t = Target();
    // The drag is turned with the target's rotation and may overshoot the bounds; LateUpdate
    // corrects that in the same frame.
    t.SetPosition(t.position() + t.TransformDirection({d.x * speed * dt, d.y * speed * dt, 0}));
    if (!hasTouched) FirstTouch();
  }
  // Runs with or without a finger down, so the sight can go on kicking after the finger is lifted.
  shootTimer += dt;
}

void TargetController::FirstTouch() {
  StartSequence(FadeTutorialHand(), "FadeTutorialHand");
  if (TargetModeBallCollision::instance) TargetModeBallCollision::instance->EnableBall();
  if (InGame() && TimerMode() && Timer::instance) {
    // The clock of a timer-mode game starts with the first touch.
    Timer& timer = *Timer::instance;
    timer.startTimer = true;
    timer.moveHand = true;
    timer.StartSequence(timer.MoveHand(), "MoveHand");
  }
  hasTouched = true;
}

void TargetController::LateUpdate() {
  Transform& t = Target();
  Vector3 p = t.position();
  if (p.x >= xBounds) {
    t.SetPosition({xBounds, p.y, 0});
  } else if (p.x <= -xBounds) {
    t.SetPosition({-xBounds, p.y, 0});
  }
  // Read again so that the second clamp keeps the first: with bounds 5 and 7, (6, 8) becomes (5,
  // 8) and then (5, 7). With the old p the sight would go back to x = 6.
  p = t.position();
  if (p.y >= yBounds) {
    t.SetPosition({p.x, yBounds, 0});
  } else if (p.y <= -yBounds) {
    t.SetPosition({p.x, -yBounds, 0});
  }
}

// --- the kick -----------------------------------------------------------------------------------

void TargetController::OnTriggerStay2D(Collider2D& other) {
  if (!other.CompareTag("Ball")) return;
  // This callback repeats while the ball stays inside the trigger, so a ball that lingers is
  // kicked again once timeBetweenShots has passed, not just on entry.
  if (shootTimer < timeBetweenShots || !canShoot) return;
  Rigidbody2D* ball = ballRB ? ballRB : other.attachedRigidbody();
  if (!ball) return;
  // The clip has to hold a bullet even while unlimited bullets run; Fire merely does not use it up
  // then.
  if (!TimerMode() && (!Ammo::instance || Ammo::instance->ammoCount <= 0)) return;
  Fire(*ball);
}

void TargetController::Fire(Rigidbody2D& ball) {
  const Vector3 t = Target().position();
  const Vector3 b = ball.transform().position();
  // The point lies at the sight's x, 2 below the ball, and direction runs from it to the ball's
  // position. A ball 1 to the right of the sight is kicked along (1, 2), normalized to about
  // (0.447, 0.894). The sight's height plays no part, so the kick points upwards even from above.
  const Vector2 forcePoint{t.x, b.y - kKickDrop};
  const Vector2 direction = Vector2{b.x - t.x, kKickDrop}.normalized();

  if (targetAnim) targetAnim->Play();
  PlayOneShot(source, gunShot);
  Spawn("ShootParticles", t);
  Spawn("Shell", t);
  if (TargetModeBallCollision::instance) TargetModeBallCollision::instance->isPerfect = true;
  // Starts the cool-down that OnTriggerStay2D tests; the autoplay bot also recognises a kick by
  // this drop to 0.
  shootTimer = 0;
  const bool hapticOff = Settings::instance && Settings::instance->hapticOff;
  if (!hapticOff && HapticPlugin::IsHapticAvailable()) HapticPlugin::Play(HapticPlugin::Type::ImpactLight);

  ball.AddForceAtPosition(direction * thrust, forcePoint, ForceMode2D::Impulse);
  // The line of the force passes through the ball's position, so with the centre of mass there it
  // adds no spin and the turning comes from this torque: counterclockwise when the sight is left
  // of the ball, clockwise when it is to the right or exactly in line.
  ball.AddTorque(t.x < b.x ? torqueThrust : -torqueThrust, ForceMode2D::Impulse);

  // The tutorial needs a loaded clip but uses none; timer mode needs none at all.
  if (TimerMode() || !InGame() || !Ammo::instance) return;
  const bool unlimited = UnlimitedBulletsTimer::instance && UnlimitedBulletsTimer::instance->unlimitedBulletsActive;
  if (!unlimited) Ammo::instance->UpdateAmmoCount();
}

// --- pickups ------------------------------------------------------------------------------------

void TargetController::OnTriggerEnter2D(Collider2D& other) {
  // The same five tags that Pickup handles: a new kind of pickup must be added in both places.
  if (other.CompareTag("Coin") || other.CompareTag("Reload") || other.CompareTag("ScalePowerUp") ||
      other.CompareTag("Unlimited") || other.CompareTag("Clock"))
    Pickup(other.gameObject());
}

void TargetController::Pickup(GameObject& obj) {
  const Vector3 at = obj.transform().position();
  // A coin is not treated as a power-up: it records no power-up event and does not advance a
  // PowerUps challenge.
  if (obj.CompareTag("Coin")) {
    Spawn("PickupSpark", at);
    Spawn("PlusCoin", at);
    obj.SetActive(false);
    ResetPickup();
    if (Coins::instance) Coins::instance->AddCoin(1);
  } else if (obj.CompareTag("Reload")) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordPowerUpEvent("Reload");
    Spawn("PickupSpark", at);
    // A single wired object, not a pooled one: taking another pickup of this kind while it still
    // shows moves it instead of adding a second.
    ShowAt(reloadCollected, at);
    obj.SetActive(false);
    ResetPickup();
    if (Ammo::instance) Ammo::instance->ResetAmmo();
    PlayOneShot(powerUpSource, reload);
    PowerUpChallengeStep();
  } else if (obj.CompareTag("ScalePowerUp")) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordPowerUpEvent("ScalePowerUp");
    Spawn("PickupSpark", at);
    ShowAt(scaleCollected, at);
    obj.SetActive(false);
    ResetPickup();
    PlayOneShot(powerUpSource, bite);
    if (NetSpawner::instance) NetSpawner::instance->SwapPowerUpNet();
    PowerUpChallengeStep();
  } else if (obj.CompareTag("Unlimited")) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordPowerUpEvent("Unlimited");
    Spawn("PickupSpark", at);
    ShowAt(unlimitedCollected, at);
    obj.SetActive(false);
    if (UnlimitedBulletsTimer::instance) UnlimitedBulletsTimer::instance->InitialiseTimer();
    ResetPickup();
    PlayOneShot(powerUpSource, bigReload);
    PowerUpChallengeStep();
  } else if (obj.CompareTag("Clock")) {
    if (AnalyticsManager::instance) AnalyticsManager::instance->RecordPowerUpEvent("Clock");
    // The spawner is not reset: it lets the taken clock's lifetime run out before the next pause.
    Spawn("PickupSpark", at);
    ShowAt(clockCollected, at);
    obj.SetActive(false);
    if (Timer::instance) Timer::instance->FreezeTimer();
    PlayOneShot(powerUpSource, clock, kClockVolume);
    PowerUpChallengeStep();
  }
}

// --- on and off ---------------------------------------------------------------------------------

void TargetController::EnableTarget() {
  if (targetRB) targetRB->SetSimulated(true);
  canMove = true;
  canShoot = true;
  if (targetAnim) {
    // Stopped first, so that a "TargetOut" still under way gives place to the entrance.
    targetAnim->Stop();
    targetAnim->Play("TargetIn");
  }
}

void TargetController::DisableTarget() {
  // Out of the simulation the body gets no trigger contacts, so pickups stop as well as kicks.
  // shootTimer keeps its value, and the cool-down resumes from there when the target comes back.
  if (targetRB) targetRB->SetSimulated(false);
  canMove = false;
  canShoot = false;
  if (targetAnim) {
    targetAnim->Stop();
    targetAnim->Play("TargetOut");
  }
}

// --- the drag hint ------------------------------------------------------------------------------

void TargetController::EnableTutorialHand() {
  // Both hands get a picture, although only the set for the current state is prepared below: the
  // first in the Game state, the _2 set otherwise. FadeTutorialHand chooses in the same way.
  RandomizeHand(tutorialHand);
  RandomizeHand(tutorialHand_2);
  // A fade left over from an earlier game would take the new hint away.
  StopSequence("FadeTutorialHand");
  const bool game = InGame();
  SimpleLoopUI* loop = game ? tutorialLoop : tutorialLoop_2;
  RectTransform* handTransform = game ? tutorialHandTransform : tutorialHandTransform_2;
  Image* hand = game ? tutorialHand : tutorialHand_2;
  // An earlier fade may have switched the loop off in mid-motion and left the hand transparent, so
  // the loop, the scale and the colour are all put back.
  if (loop) loop->SetEnabled(true);
  if (handTransform) handTransform->transform().localScale = {kHintScale, kHintScale, 1};
  if (hand) hand->color = Color::white();
}

Sequence TargetController::FadeTutorialHand() {
  co_await Wait(kHintFadeDelay);
  // Asked after the wait, so the hint that fades belongs to the state at that moment, not at the
  // touch. The choice then holds until the fade ends.
  const bool game = InGame();
  Image* hand = game ? tutorialHand : tutorialHand_2;
  SimpleLoopUI* loop = game ? tutorialLoop : tutorialLoop_2;
  if (!hand) co_return;
  while (hand->color.a != 0) {
    // Takes a share of what is left, so the fade slows down: at 60 frames a second each step
    // removes 5 / 60, about 8.3%. From full alpha the loop stops after 27 steps and the hand is
    // gone after 80, some 1.3 s.
    hand->color = Color::Lerp(hand->color, fadeColour, Time::deltaTime * kHintFadeRate);
    if (hand->color.a < kHintGoneAlpha) hand->color = fadeColour;
    if (hand->color.a <= kHintStillAlpha && loop) loop->SetEnabled(false);
    co_await frameWait;
  }
}
