#include "blast/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/net_spawner.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_state.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/hard_mode_prompt.h"
#include "progression/second_chance.h"
#include "progression/settings.h"

namespace {

constexpr float kDt = Time::kFixedFrame;
constexpr float kFlightSeconds = 1.8f;  // how far a flight is followed
constexpr int kFirstShotFrames = 30;    // the first shot may come this many frames from now
constexpr int kFirstShotStep = 2;
constexpr int kSecondShotLast = 45;  // the second shot, frames after the first
constexpr int kSecondShotStep = 3;
constexpr float kBounceThreshold = 1;  // slower contacts do not bounce (Box2D's threshold)
constexpr int kManyShots = 1000;       // timer mode and unlimited bullets

// Plan values: a basket beats any near miss; each shot and each second costs a little.
constexpr float kBasketValue = 100;
constexpr float kShotCost = 12;
constexpr float kSecondCost = 4;
constexpr float kMissCost = 3;
constexpr float kSetupShotCost = 3;

// The barrel's spin, stepped as BallController::Update does.
struct Spin {
  float angle = 0;  // degrees; the barrel points along the ball's right axis
  float speed = 0;
  bool clockwise = false;
  float maxSpeed = 0, minSpeed = 0, decrease = 0;
  bool moves = true;

  void Step() {
    if (!moves) return;
    angle += (clockwise ? -speed : speed) * kDt;
    if (speed > maxSpeed) speed = maxSpeed;
    if (speed > minSpeed)
      speed -= decrease * kDt;
    else
      speed = minSpeed;
  }
  // The recoil pushes the ball away from the barrel; the shot turns the spin and boosts it.
  Vector2 Shoot() {
    const float r = angle * Mathf::Deg2Rad;
    const Vector2 d{-std::cos(r), -std::sin(r)};
    if (d.x > 0) clockwise = true;
    if (d.x < 0) clockwise = false;
    speed += maxSpeed;
    return d;
  }
};

struct Ball {
  Vector2 p, v;
  Spin spin;
};

void ClampSpeed(const AutoplayBot::Field& f, Vector2& v) {
  const float m = v.magnitude();
  if (f.maxSpeed > 0 && m >= f.maxSpeed) v = v * (f.maxSpeed / m);
}

float Bounced(float v, float bounce) { return std::fabs(v) > kBounceThreshold ? -v * bounce : 0; }

// One physics frame of a free ball: gravity and drag as Box2D integrates them, the walls and
// the ceiling. Returns false when the ball has reached the floor.
bool Step(const AutoplayBot::Field& f, Vector2& p, Vector2& v) {
  v += f.gravity * kDt;
  v = v * (1.0f / (1.0f + kDt * f.drag));
  p += v * kDt;
  if (p.x > f.wallX) {
    p.x = 2 * f.wallX - p.x;
    v.x = Bounced(v.x, f.bounce);
  } else if (p.x < -f.wallX) {
    p.x = -2 * f.wallX - p.x;
    v.x = Bounced(v.x, f.bounce);
  }
  if (p.y > f.ceilingY) {
    p.y = 2 * f.ceilingY - p.y;
    v.y = Bounced(v.y, f.bounce);
  }
  ClampSpeed(f, v);
  return p.y > f.floorY;
}

// A frame of the ball before a shot: it may land and rest on the floor, and shoot from there.
void StepResting(const AutoplayBot::Field& f, Ball& b) {
  if (!Step(f, b.p, b.v)) {
    b.p.y = f.floorY;
    b.v.y = Bounced(b.v.y, f.bounce);
    b.v.x *= 0.97f;  // it slides to a stop
  }
  b.spin.Step();
}

void Fire(Ball& b, float force, float mass) { b.v += b.spin.Shoot() * (force / (mass > 0 ? mass : 1)); }

float Value(const AutoplayBot::Outcome& o, int shots) {
  if (o.basket) return kBasketValue - kShotCost * static_cast<float>(shots) - kSecondCost * o.time;
  return -kMissCost * o.miss - kSetupShotCost * static_cast<float>(shots);
}

}  // namespace

void AutoplayBot::Awake() { instance = this; }

AutoplayBot::~AutoplayBot() {
  if (instance == this) instance = nullptr;
}

AutoplayBot::Field AutoplayBot::ReadField() const {
  Field f;
  const BallController* bc = BallController::instance;
  const Rigidbody2D* rb = bc ? bc->ballRB : nullptr;
  if (!bc || !rb || !bc->forceSource) return f;
  f.gravity = (PhysicsWorld::instance ? PhysicsWorld::instance->gravity : Vector2{0, -9.81f}) * rb->gravityScale();
  f.drag = rb->drag();
  f.maxSpeed = bc->maxVelocity;
  if (const auto* circle = bc->GetComponent<CircleCollider2D>()) {
    const Vector3 s = circle->transform().lossyScale();
    f.ballRadius = circle->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    f.bounce = circle->bounciness;
  }
  if (const Camera* cam = Camera::main) {
    // The borders stand at the edges of the view as it is at rest (the camera shakes and dips).
    const float halfHeight = cam->orthographicSize, halfWidth = halfHeight * cam->aspect();
    f.wallX = halfWidth - f.ballRadius;
    f.floorY = -halfHeight + f.ballRadius;
    f.ceilingY = halfHeight - f.ballRadius;
  }
  f.ready = true;

  // The net: the rim ends of the mode's net in its current form, while they take part.
  const NetSpawner* nets = NetSpawner::instance;
  if (!nets) return f;
  // The tutorial always shows the easy net, whatever the difficulty.
  const bool hard = Settings::instance && Settings::instance->hardModeOn &&
                    GameState::curGameState != GameState::States::Tutorial;
  const std::vector<Collider2D*>& colliders =
      hard ? (nets->powerUpActive ? nets->powerUpNetColliders : nets->netColliders)
           : (nets->powerUpActive ? nets->powerUpEasyNetColliders : nets->easyNetColliders);
  const CircleCollider2D* rims[2] = {nullptr, nullptr};
  int found = 0;
  for (const Collider2D* c : colliders) {
    if (!c || !c->gameObject().CompareTag("Rim") || !c->enabled() || !c->gameObject().activeInHierarchy()) continue;
    if (found < 2) rims[found] = dynamic_cast<const CircleCollider2D*>(c);
    ++found;
  }
  if (found != 2 || !rims[0] || !rims[1]) return f;
  const Vector3 a = rims[0]->transform().position(), b = rims[1]->transform().position();
  const Vector3 s = rims[0]->transform().lossyScale();
  f.rimRadius = rims[0]->radius * std::max(std::fabs(s.x), std::fabs(s.y));
  f.rimHalf = std::fabs(b.x - a.x) / 2;
  f.net = {(a.x + b.x) / 2, (a.y + b.y) / 2};
  f.rimY = f.net.y;
  f.netThere = f.rimHalf > f.ballRadius;  // a net still popping in is too small to aim at
  return f;
}

AutoplayBot::Outcome AutoplayBot::Fly(const Field& f, Vector2 p, Vector2 v, float seconds) const {
  Outcome o;
  const float clean = f.rimHalf - f.rimRadius - f.ballRadius;  // a drop that touches no rim
  const float touch = f.rimRadius + f.ballRadius;
  const Vector2 rimL{f.net.x - f.rimHalf, f.rimY}, rimR{f.net.x + f.rimHalf, f.rimY};
  float apexY = p.y, apexX = p.x;
  const int steps = static_cast<int>(seconds / kDt);
  for (int i = 1; i <= steps; ++i) {
    const Vector2 prev = p;
    const bool flying = Step(f, p, v);
    if (p.y > apexY) apexY = p.y, apexX = p.x;
    if (f.netThere) {
      if ((p - rimL).magnitude() < touch || (p - rimR).magnitude() < touch) {
        o.miss = 0.5f + std::max(0.0f, std::fabs(p.x - f.net.x) - clean);  // a rim: a coin toss
        return o;
      }
      if (prev.y > f.rimY && p.y <= f.rimY && v.y < 0) {
        const float t = (prev.y - f.rimY) / (prev.y - p.y);
        const float off = std::fabs(prev.x + (p.x - prev.x) * t - f.net.x);
        if (off < clean) {
          o.basket = true;
          o.time = static_cast<float>(i) * kDt;
          return o;
        }
        o.miss = off - clean;
        return o;
      }
    }
    if (!flying) break;
  }
  // Never came down through the rim line: how far short of it the apex stayed, and how far
  // to the side.
  o.miss = std::max(0.0f, f.rimY + 0.5f - apexY) + 0.5f * std::fabs(apexX - f.net.x) + 1;
  return o;
}

AutoplayBot::Choice AutoplayBot::Plan(const Field& f, int shotsLeft) const {
  const BallController* bc = BallController::instance;
  Choice best;
  if (!bc || !f.ready) return best;
  Ball now;
  now.p = bc->ballRB->position();
  now.v = bc->ballRB->velocity();
  // The eye's error for the next shot: a sequence spread over [-aimError, aimError].
  const float wobble = std::sin(2.39996f * static_cast<float>(shotsFired) + 0.7f);
  now.spin.angle = bc->transform().angle() + aimError * wobble;
  now.spin.speed = bc->rotationSpeed;
  now.spin.clockwise = bc->isClockwise;
  now.spin.maxSpeed = bc->maxRotationSpeed;
  now.spin.minSpeed = bc->minRotationSpeed;
  now.spin.decrease = bc->decreaseRate;
  now.spin.moves = bc->canMove;
  const float force = bc->force, mass = bc->ballRB->mass();

  const Outcome wait = Fly(f, now.p, now.v, kFlightSeconds);
  best.value = Value(wait, 0);
  best.basket = wait.basket;
  if (wait.basket || shotsLeft <= 0) return best;  // the ball is on its way in: hands off

  const int gapFrames = static_cast<int>(std::ceil(minTimeBetweenShots / kDt));
  const int firstFrom = std::max(0, gapFrames - static_cast<int>(sinceShot_ / kDt));
  Ball before = now;
  for (int k1 = 0; k1 <= kFirstShotFrames; ++k1) {
    if (k1 > 0) StepResting(f, before);
    if (k1 < firstFrom || k1 % kFirstShotStep != 0) continue;
    Ball one = before;
    Fire(one, force, mass);
    const Outcome single = Fly(f, one.p, one.v, kFlightSeconds);
    float value = Value(single, 1);
    if (value > best.value) best = {k1, value, single.basket};
    if (single.basket || shotsLeft < 2) continue;
    for (int k2 = 1; k2 <= kSecondShotLast; ++k2) {
      StepResting(f, one);
      if (k2 < gapFrames || k2 % kSecondShotStep != 0) continue;
      Ball two = one;
      Fire(two, force, mass);
      const Outcome pair = Fly(f, two.p, two.v, kFlightSeconds);
      value = Value(pair, 2);
      if (value > best.value) best = {k1, value, pair.basket};
    }
  }
  return best;
}

void AutoplayBot::Update() {
  sinceShot_ += Time::deltaTime;
  if (!active) return;
  // The bot keeps to the game it plays: it turns down a change of difficulty and a second
  // chance, as soon as they are offered.
  if (HardModePrompt::instance && HardModePrompt::instance->isOpen()) HardModePrompt::instance->OnDeclineBtnClick();
  if (SecondChance::instance && SecondChance::instance->isOpen()) SecondChance::instance->OnDeclineBtnClick();
  BallController* bc = BallController::instance;
  if (!bc || !bc->isActiveAndEnabled() || !bc->canShoot || !bc->ballRB) return;
  const GameState::States state = GameState::curGameState;
  if (state != GameState::States::Game && state != GameState::States::Tutorial) return;
  if (sinceShot_ < minTimeBetweenShots) return;

  const bool timer = Settings::instance && Settings::instance->timerModeOn;
  const bool unlimited = UnlimitedBulletsTimer::instance && UnlimitedBulletsTimer::instance->unlimitedBulletsActive;
  int shotsLeft = Ammo::instance ? Ammo::instance->ammoCount : kManyShots;
  if (timer || (unlimited && state == GameState::States::Game)) shotsLeft = kManyShots;
  if (shotsLeft <= 0) return;

  const Field field = ReadField();
  if (!field.ready || !field.netThere) return;  // nothing to aim at: the net is away
  if (Plan(field, shotsLeft).delay != 0) return;
  bc->CheckShot();
  sinceShot_ = 0;
  ++shotsFired;
}
