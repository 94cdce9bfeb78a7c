#include "blast/autoplay_bot.h"

#include <cmath>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "flow/game_state.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/settings.h"

void AutoplayBot::Awake() { instance = this; }

AutoplayBot::~AutoplayBot() {
  if (instance == this) instance = nullptr;
}

AutoplayBot::Plan AutoplayBot::Predict(Vector2 p, Vector2 v) const {
  Plan plan;
  plan.minHeight = p.y;
  const BallController* bc = BallController::instance;
  const Rigidbody2D* rb = bc ? bc->ballRB : nullptr;
  Vector2 g = PhysicsWorld::instance ? PhysicsWorld::instance->gravity : Vector2{0, -9.81f};
  if (rb) g = g * rb->gravityScale();
  const float drag = rb ? rb->drag() : 0;
  float halfWidth = 5.625f;
  if (Camera::main) halfWidth = (Camera::main->viewMax().x - Camera::main->viewMin().x) / 2;
  const float wall = halfWidth - ballRadius;

  Vector3 net = NetSpawner::instance ? NetSpawner::instance->NetPosition() : Vector3{0, 100, 0};
  const bool netThere = NetSpawner::instance && NetSpawner::instance->ModeNetTransform() &&
                        NetSpawner::instance->ModeNetTransform()->gameObject().activeInHierarchy();
  const float dt = Time::kFixedFrame;
  const int steps = static_cast<int>(lookAhead / dt);
  for (int i = 1; i <= steps; ++i) {
    Vector2 prev = p;
    v += g * dt;
    v = v * (1.0f / (1.0f + dt * drag));  // Box2D's linear damping
    p += v * dt;
    if (p.x > wall) {
      p.x = 2 * wall - p.x;
      v.x = -v.x * 0.8f;
    } else if (p.x < -wall) {
      p.x = -2 * wall - p.x;
      v.x = -v.x * 0.8f;
    }
    if (p.y < plan.minHeight) plan.minHeight = p.y;
    if (p.y <= floorY) break;
    // Through the mouth: crossing the net's height going down, centred enough not to hit a rim.
    if (netThere && prev.y > net.y && p.y <= net.y && v.y < 0) {
      float t = (prev.y - net.y) / (prev.y - p.y);
      float x = prev.x + (p.x - prev.x) * t;
      if (std::fabs(x - net.x) < netHalfWidth - ballRadius * 0.35f) {
        plan.basket = true;
        plan.basketTime = i * dt;
        return plan;
      }
    }
  }
  return plan;
}

AutoplayBot::Plan AutoplayBot::PredictNoShot() const {
  const BallController* bc = BallController::instance;
  if (!bc || !bc->ballRB) return {};
  return Predict(bc->ballRB->position(), bc->ballRB->velocity());
}

AutoplayBot::Plan AutoplayBot::PredictShotNow() const {
  const BallController* bc = BallController::instance;
  if (!bc || !bc->ballRB || !bc->forceSource) return {};
  Vector3 ball = bc->thisTransform->position();
  Vector3 from = bc->forceSource->position();
  Vector2 d = Vector2(ball.x - from.x, ball.y - from.y).normalized();
  float mass = bc->ballRB->mass();
  Vector2 v = bc->ballRB->velocity() + d * (bc->force / (mass > 0 ? mass : 1));
  return Predict(bc->ballRB->position(), v);
}

void AutoplayBot::Update() {
  sinceShot_ += Time::deltaTime;
  BallController* bc = BallController::instance;
  if (!active || !bc || !bc->isActiveAndEnabled() || !bc->canShoot) return;
  if (GameState::curGameState != GameState::States::Game && GameState::curGameState != GameState::States::Tutorial)
    return;
  if (sinceShot_ < minTimeBetweenShots) return;

  const bool timer = Settings::instance && Settings::instance->timerModeOn;
  const int ammo = Ammo::instance ? Ammo::instance->ammoCount : 1;
  if (!timer && ammo <= 0) return;

  Plan now = PredictShotNow();
  Plan wait = PredictNoShot();
  bool fire = now.basket && (!wait.basket || now.basketTime < wait.basketTime);
  if (!fire && !wait.basket) {
    // Keep the ball up: a falling ball near the floor gets a shot that lifts it, and with
    // shots to spare (or the clock running) also one that keeps it high when it drifts down.
    Vector3 ball = bc->thisTransform->position();
    Vector3 from = bc->forceSource->position();
    float dy = ball.y - from.y;
    float len = Vector2(ball.x - from.x, dy).magnitude();
    bool lifts = len > 0 && dy / len > 0.55f;
    bool falling = bc->ballRB->velocity().y < 0;
    bool low = wait.minHeight < floorY + rescueHeight;
    if (lifts && falling && low) fire = true;
  }
  if (fire) {
    bc->CheckShot();
    sinceShot_ = 0;
    ++shotsFired;
  }
}
