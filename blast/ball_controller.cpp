/*
 * Fires the ball like a gun and keeps its motion within limits. CheckShot is the gate: it tests
 * canShoot and, in clip mode, the ammo, and then calls Shoot, which makes no such tests of its
 * own. Shoot pushes the body away from forceSource and adds spin; Update turns the ball, lets the
 * spin decay and caps the speed. The first shot, tracked by hasTouched, also fades the tap hint
 * and starts the clock of a timer-mode game.
 */
#include "blast/ball_controller.h"

#include "blast/ammo.h"
#include "blast/ball_collision.h"
#include "blast/object_pooler.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_state.h"
#include "flow/haptic_plugin.h"
#include "flow/tutorial_hand.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/settings.h"
#include "progression/unlock_skin.h"

namespace {
constexpr float kHintGoneAlpha = 0.001f;  // below it the tap hint counts as faded out
bool InGame() { return GameState::curGameState == GameState::States::Game; }
bool TimerModeOn() { return Settings::instance && Settings::instance->timerModeOn; }
}  // namespace

void BallController::Awake() {
  instance = this;
  ballRB = GetComponent<Rigidbody2D>();
  thisTransform = &transform();
  fadeColour = Color(1, 1, 1, 0);
  BindMethod("CheckShot", [this] { CheckShot(); });
  BindMethod("EnableTutorialHand", [this] { EnableTutorialHand(); });
}

BallController::~BallController() {
  if (instance == this) instance = nullptr;
}

void BallController::OnEnable() {
  canMove = true;
  canShoot = true;
  rotationSpeed = minRotationSpeed;
  // The current skin's look and speed cap take effect with every new ball.
  UnlockSkin* skins = UnlockSkin::instance;
  const Sprite* skin = skins ? skins->GetCurSkin() : nullptr;
  const float cap = skins ? skins->GetMaxVelocity() : 0;
  if (ballRenderer) ballRenderer->sprite = skin ? skin : defaultBallSprite;
  // A cap of 0 stands for none given. Taken literally, it would make Update stop the ball on every
  // frame.
  maxVelocity = cap > 0 ? cap : defaultMaxVelocity;
}

void BallController::Update() {
  const float dt = Time::deltaTime;
  if (canMove) {
    // The turn uses the speed from before this frame's cap and decay.
    thisTransform->localEulerAngles.z += (isClockwise ? -rotationSpeed : rotationSpeed) * dt;
    // Shoot adds the full maximum to the current spin, so the speed is above the limit right after
    // a shot. With a minimum of 100 and a maximum of 500 it becomes 600: one frame turns at 600,
    // then it is cut to 500 and decays. The decay may dip just below the minimum, which the next
    // frame corrects.
    if (rotationSpeed > maxRotationSpeed) rotationSpeed = maxRotationSpeed;
    if (rotationSpeed > minRotationSpeed)
      rotationSpeed -= decreaseRate * dt;
    else
      rotationSpeed = minRotationSpeed;
  }
  if (ballRB) {
    const Vector2 v = ballRB->velocity();
    const float speed = v.magnitude();
    // Scales both components alike, so the direction is kept: with a cap of 10, (12, 16) has speed
    // 20 and becomes (6, 8). The inner test avoids dividing zero by zero when both the cap and the
    // speed are 0.
    if (speed >= maxVelocity) ballRB->SetVelocity(speed > 0 ? v * (maxVelocity / speed) : v);
  }
}

void BallController::CheckShot() {
  if (TimerModeOn()) {
    // The countdown takes the clip's place: no bullets are used, in any screen.
    if (canShoot) Shoot();
    return;
  }
  // The clip must hold a bullet even while unlimited bullets are active; that power-up only spares
  // the count after the shot.
  if (!Ammo::instance || Ammo::instance->ammoCount <= 0 || !canShoot) return;
  Shoot();
  const bool unlimited = UnlimitedBulletsTimer::instance && UnlimitedBulletsTimer::instance->unlimitedBulletsActive;
  // The tutorial needs a loaded slot but uses none.
  if (InGame() && !unlimited) Ammo::instance->UpdateAmmoCount();
}

void BallController::Shoot() {
  const Vector3 ballPos = thisTransform->position();
  const Vector3 sourcePos = forceSource ? forceSource->position() : ballPos;
  // Points from forceSource to the ball, which is the direction of the push. If the two coincide,
  // or there is no forceSource, the direction stays zero instead of dividing by zero: the shot
  // gives no push, but its spin, sound and effects still happen.
  const Vector3 delta = ballPos - sourcePos;
  const float length = delta.magnitude();
  const Vector3 d = length > 0 ? delta / length : Vector3{};

  if (ballRB) ballRB->AddForceAtPosition({d.x * force, d.y * force}, sourcePos, ForceMode2D::Impulse);
  // A push to the right turns the ball clockwise, which Update applies as a falling z angle. An
  // exactly vertical push keeps the previous direction.
  if (d.x > 0)
    isClockwise = true;
  else if (d.x < 0)
    isClockwise = false;
  rotationSpeed += maxRotationSpeed;
  // Every shot arms a perfect basket again, even if the rim was touched before it.
  BallCollision::isPerfect = true;
  if (gunAnim) gunAnim->Play();

  if (ObjectPooler* pool = ObjectPooler::instance) {
    if (GameObject* shell = pool->GetPooledObject("Shell")) {
      shell->transform().SetPosition(ballPos);
      shell->SetActive(true);
    }
    if (bulletSpawnPos) {
      if (GameObject* bullet = pool->GetPooledObject("Bullet")) {
        bullet->transform().SetPosition(bulletSpawnPos->position());
        bullet->transform().SetAngle(bulletSpawnPos->angle());
        bullet->SetActive(true);
      }
      if (GameObject* burst = pool->GetPooledObject("ShootParticles")) {
        burst->transform().SetPosition(bulletSpawnPos->position());
        burst->SetActive(true);
      }
    }
  }

  if (source) {
    source->pitch = Random::Range(0.95f, 1.05f);
    source->PlayOneShot(shoot, 0.5f);
  }
  const bool hapticOff = Settings::instance && Settings::instance->hapticOff;
  if (!hapticOff && HapticPlugin::IsHapticAvailable()) HapticPlugin::Play(HapticPlugin::Type::ImpactLight);

  if (!hasTouched) {
    StartSequence(FadeTutorialHand(), "FadeTutorialHand");
    StopSequence("TutorialTap");
    if (InGame() && TimerModeOn() && Timer::instance) {
      // The clock of a timer-mode game starts with its first shot.
      Timer& timer = *Timer::instance;
      timer.startTimer = true;
      timer.moveHand = true;
      timer.StartSequence(timer.MoveHand(), "MoveHand");
    }
    // Set in the tutorial and in clip mode too, where no clock is started.
    hasTouched = true;
  }
}

void BallController::EnableTutorialHand() {
  for (Image* each : {tutorialHand, tutorialHand_2})
    if (TutorialHand* picture = each ? each->GetComponent<TutorialHand>() : nullptr) picture->RandomizeHand();
  Image* hand = InGame() ? tutorialHand : tutorialHand_2;
  if (hand) hand->color = Color::white();
  // A fade left over from an earlier game would take the new hint away at once; a second
  // pulse would double its rhythm.
  StopSequence("FadeTutorialHand");
  StopSequence("TutorialTap");
  StartSequence(TutorialTap(), "TutorialTap");
}

Sequence BallController::TutorialTap() {
  for (;;) {
    // Chosen anew on every beat, so the pulse moves to the other hand when the screen changes.
    RectTransform* hand = InGame() ? handTransform : tutorialHandTransform;
    if (hand) {
      Vector3& scale = hand->transform().localScale;
      // The exact comparison works because the scale is assigned from the same literal. Any other
      // starting scale goes to 0.4 first, then the hand swaps size every half second.
      scale = scale.x != 0.4f ? Vector3{0.4f, 0.4f, 1} : Vector3{0.3f, 0.3f, 1};
    }
    co_await Wait(0.5f);
  }
}

Sequence BallController::FadeTutorialHand() {
  // Chosen once, so the fade finishes on the hand it began with even if the screen changes
  // meanwhile.
  Image* hand = InGame() ? tutorialHand : tutorialHand_2;
  if (!hand) co_return;
  while (hand->color.a != 0) {
    // Covers a share of the remaining way each frame: at 60 frames per second that is a twelfth,
    // so alpha goes from 1 to about 0.917 and falls below kHintGoneAlpha after some 80 frames. The
    // assignment below then makes it exactly 0, which the loop condition needs in order to end.
    hand->color = Color::Lerp(hand->color, fadeColour, Time::deltaTime * 5);
    // A float blend towards 0 stalls just above it; the hint is gone long before.
    if (hand->color.a < kHintGoneAlpha) hand->color = fadeColour;
    co_await frameWait;
  }
}
