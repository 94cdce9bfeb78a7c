#include "target/target_mode_ball_collision.h"

#include "blast/ammo.h"
#include "flow/game_manager.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/ui/sprite_renderer.h"
#include "progression/unlock_skin.h"
#include "progression/user_save_data.h"
#include "target/target_controller.h"

namespace {
constexpr float kTopBorderMargin = 1;  // the border closes once the ball is this far below yBounds
}  // namespace

void TargetModeBallCollision::Awake() {
  instance = this;
  BallContacts::Awake();
  ballRenderer = GetComponent<SpriteRenderer>();
}

TargetModeBallCollision::~TargetModeBallCollision() {
  if (instance == this) instance = nullptr;
}

void TargetModeBallCollision::OnEnable() {
  ResetGame();
  RestoreGameButtons();
  // The current skin's bounce, look and speed cap take effect with every new ball.
  TakeSkinBounce();
  UnlockSkin* skins = UnlockSkin::instance;
  const Sprite* skin = skins ? skins->GetCurSkin() : nullptr;
  const float cap = skins ? skins->GetMaxVelocity() : 0;
  if (ballRenderer) ballRenderer->sprite = skin ? skin : defaultBallSprite;
  maxVelocity = cap > 0 ? cap : defaultMaxVelocity;
}

void TargetModeBallCollision::EnableBall() {
  if (ballRB) ballRB->SetSimulated(true);
}

float TargetModeBallCollision::Spin() const { return ballRB ? ballRB->angularVelocity() : 0.0f; }

void TargetModeBallCollision::Update() {
  if (ballRB) {
    const Vector2 v = ballRB->velocity();
    const float speed = v.magnitude();
    if (speed >= maxVelocity) ballRB->SetVelocity(speed > 0 ? v * (maxVelocity / speed) : v);
  }
  // Once the ball is in, the top is closed; the ball came in from above, through the gap.
  const TargetController* target = TargetController::instance;
  if (target && topBorder && !topBorder->activeSelf() &&
      thisTransform->position().y <= target->yBounds + kTopBorderMargin)
    topBorder->SetActive(true);
  EndWhenStillInOvertime();
}

// --- what differs from the Blast ball -----------------------------------------------------------

// The target was switched off when the clip or the clock ran out; a basket in overtime gives
// it back.
void TargetModeBallCollision::ResumeShooting() {
  if (TargetController::instance) TargetController::instance->EnableTarget();
}

void TargetModeBallCollision::RefillClip(Ammo& ammo) {
  if (ammo.overtime) ResumeShooting();
  ammo.ResetAmmo();
}

void TargetModeBallCollision::StopShooting() {
  if (TargetController::instance) TargetController::instance->canShoot = false;
}

void TargetModeBallCollision::MarkTutorialShown() {
  if (GameManager::instance) GameManager::instance->targetModeTutorialShown = 1;
  if (UserSaveData::userSaveData) UserSaveData::userSaveData->SetTargetModeTutorialShown(1);
}
