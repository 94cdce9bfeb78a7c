/*
 * Plays Target mode by turning predicted ball flights into finger events. While a game runs,
 * Update counts results and, whenever planInterval has passed, takes a snapshot with Read and lets
 * Plan try a grid of resting places; Predict simulates the flight for one place and Value scores
 * it. The best place, blurred by aimError, becomes the goal that Steer follows in small drags.
 * Steer and Lift only queue events in the finger, which the input system collects through Poll.
 * Update's checks must come first, because the functions it then calls use the singletons without
 * testing them.
 */
#include "target/target_autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "blast/ammo.h"
#include "blast/net_spawner.h"
#include "blast/pickup_spawner.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "platform/core/camera.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/circle_collider_2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody_2d.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"

namespace {

constexpr long long kFingerId = 0x7a57;  // the bot's pointer among its input source's fingers
constexpr float kGridStep = 0.4f;        // spacing of the resting places tried, world units
constexpr float kGridStepY = 1.0f;
constexpr float kRegripMargin = 0.08f;  // of the view: the finger is lifted and put back nearer the middle

// Shortens a vector that is too long and keeps its direction: {6, 8} with a limit of 5 becomes {3,
// 4}. The test for m > 0 keeps a zero vector from causing a division by zero.
Vector2 ClampLength(Vector2 v, float max) {
  const float m = v.magnitude();
  return m > max && m > 0 ? v * (max / m) : v;
}

}  // namespace

// Plain values copied once per plan, so all trial flights start from the same state and never
// touch the scene. The defaults remain where Read finds no collider or net.
struct TargetAutoplayBot::World {
  Vector2 gravity;
  float drag = 0;
  float radius = 0.65f;  // the ball's
  float reach = 2;       // centre distance at which the sight kicks
  float kick = 0;        // speed change of one kick
  float maxVelocity = 16;
  float bounciness = 0.5f;
  float wallX = 5;        // the ball's centre at a side wall
  float floorY = -9;      // ... on the floor
  float ceilingY = 1e6f;  // ... at the closed top, if closed
  float xBounds = 5, yBounds = 7;
  float cooldown = 0;  // seconds until the sight may kick
  float betweenShots = 0.35f;
  int kicksLeft = 0;
  bool net = false;
  Vector2 netPos;
  float rimHalf = 1.2f, rimY = 0.5f, rimR = 0.12f;
  Vector2 ball, ballV;
};

namespace {

TargetAutoplayBot::World Read(const TargetAutoplayBot& bot) {
  TargetAutoplayBot::World w;
  const TargetController& tc = *TargetController::instance;
  const TargetModeBallCollision& bc = *TargetModeBallCollision::instance;
  const Rigidbody2D& rb = *bc.ballRB;
  w.gravity = (PhysicsWorld::instance ? PhysicsWorld::instance->gravity : Vector2{0, -9.81f}) * rb.gravityScale();
  w.drag = rb.drag();
  if (const auto* c = bc.GetComponent<CircleCollider2D>()) {
    w.radius = c->radius;
    w.bounciness = c->bounciness;
  }
  const auto* sight = tc.GetComponent<CircleCollider2D>();
  // Two circles touch when their centres are this far apart, so this models the trigger contact
  // that lets TargetController kick. The fallbacks give 1.4 + 0.65 = 2.05.
  w.reach = (sight ? sight->radius : 1.4f) + w.radius;
  // An impulse changes speed by impulse / mass; the lower limit on the mass keeps the division
  // finite.
  w.kick = tc.thrust / std::max(rb.mass(), 1e-3f);
  w.maxVelocity = bc.maxVelocity;
  const float half = Camera::main ? Camera::main->orthographicSize : 10;
  const float halfWidth = Camera::main ? half * Camera::main->aspect() : 5.625f;
  // The limits are for the ball's centre, so each lies one radius inside the view: a half width of
  // 5.625 and a radius of 0.65 put the wall at 4.975.
  w.wallX = halfWidth - w.radius;
  w.floorY = -half + w.radius;
  if (bc.topBorder && bc.topBorder->activeSelf()) w.ceilingY = half - w.radius;
  w.xBounds = tc.xBounds;
  w.yBounds = tc.yBounds;
  w.betweenShots = tc.timeBetweenShots;
  // shootTimer counts up from the last kick: at 0.1 with 0.35 between shots, 0.25 s are left, and
  // past 0.35 the result is 0.
  w.cooldown = std::max(0.0f, tc.timeBetweenShots - tc.shootTimer);

  const bool timer = Settings::instance && Settings::instance->timerModeOn;
  const bool unlimited = UnlimitedBulletsTimer::instance && UnlimitedBulletsTimer::instance->unlimitedBulletsActive;
  const bool free = timer || unlimited || GameState::curGameState != GameState::States::Game;
  const int ammo = Ammo::instance ? Ammo::instance->ammoCount : 0;
  // Follows TargetController::OnTriggerStay2D: outside timer mode an empty clip means no kick,
  // even with unlimited bullets or in the tutorial, which is why ammo is tested before free. The
  // largest int stands for kicks that use nothing up.
  if (!tc.canShoot)
    w.kicksLeft = 0;
  else if (timer)
    w.kicksLeft = std::numeric_limits<int>::max();
  else if (ammo <= 0)
    w.kicksLeft = 0;
  else
    w.kicksLeft = free ? std::numeric_limits<int>::max() : ammo;

  if (const NetSpawner* nets = NetSpawner::instance) {
    const Transform* net = nets->ModeNetTransform();
    // A net that is leaving or coming in (scaled down) is not there to aim at.
    if (net && net->gameObject().activeInHierarchy() && net->localScale.x > 0.9f * bot.netRestScale) {
      w.net = true;
      const Vector3 p = net->position();
      w.netPos = {p.x, p.y};
      const bool hard = Settings::instance && Settings::instance->hardModeOn;
      const float k = nets->powerUpActive ? bot.powerUpScale : 1;
      w.rimHalf = (hard ? bot.hardRimHalfWidth : bot.rimHalfWidth) * k;
      w.rimY = bot.rimHeight * k;
      w.rimR = bot.rimRadius * k;
    }
  }
  w.ball = rb.position();
  w.ballV = rb.velocity();
  return w;
}

}  // namespace

// Each event is handed over once: the queue is emptied as soon as it has been copied.
void TargetAutoplayBot::Finger::Poll(std::vector<InputEvent>& out) {
  out.insert(out.end(), pending.begin(), pending.end());
  pending.clear();
}

void TargetAutoplayBot::Awake() { instance = this; }

TargetAutoplayBot::~TargetAutoplayBot() {
  // The input system was given finger_, a member of this object, so it must let go before the
  // member is destroyed. It therefore still has to be alive here.
  if (input_) input_->RemoveSource(finger_);
  if (instance == this) instance = nullptr;
}

void TargetAutoplayBot::SetInputSystem(InputSystem* input) {
  if (input_ == input) return;
  if (input_) input_->RemoveSource(finger_);
  input_ = input;
  // The new system has seen no press yet, so the finger starts up and events queued for the old
  // one are dropped; Steer then begins with a fresh PointerDown. Null leaves the bot idle.
  down_ = false;
  finger_.pending.clear();
  if (input_) input_->AddSource(finger_);
}

void TargetAutoplayBot::ResetStats() {
  stats = {};
  // Count works on differences, so the present score and timer become the baseline; otherwise
  // earlier points could be read as a gain.
  lastScore_ = Score::instance ? Score::instance->CurrentScore() : 0;
  lastShootTimer_ = TargetController::instance ? TargetController::instance->shootTimer : 0;
  lastPickup_ = nullptr;
  lastPickupOn_ = false;
}

// --- prediction -----------------------------------------------------------------------------

TargetAutoplayBot::Flight TargetAutoplayBot::Predict(const World& w, Vector2 from, Vector2 goal) const {
  const float dt = Time::kFixedFrame;
  const int steps = static_cast<int>(lookAhead / dt);
  Flight f;
  Vector2 p = w.ball, v = w.ballV, t = from;
  float nextKick = w.cooldown;
  int kicksLeft = w.kicksLeft;
  f.apex = p;
  // With the defaults the mouth reaches 1.2 - 0.12 - 0.585 = 0.495 to either side and rimReach is
  // 0.77, so a ball crossing between 0.43 and 1.97 from the centre counts as a rim hit. That test
  // comes first and narrows the clean entry to 0.43.
  const float mouth = w.rimHalf - w.rimR - w.radius * 0.9f;
  const float rimReach = w.rimR + w.radius;
  for (int i = 1; i <= steps; ++i) {
    const float time = i * dt;
    t += ClampLength(goal - t, maxSpeed * dt);
    const Vector2 prev = p;
    // Velocity first, then position with the new velocity, which is the order Box2D integrates in.
    v += w.gravity * dt;
    v = v * (1.0f / (1.0f + dt * w.drag));  // Box2D's linear damping
    p += v * dt;
    if (p.x > w.wallX) {
      // Mirrors the overshoot back inside: with the wall at 5, 5.2 becomes 4.8. Only the speed
      // across the wall is turned round and damped.
      p.x = 2 * w.wallX - p.x;
      v.x = -v.x * w.bounciness;
    } else if (p.x < -w.wallX) {
      p.x = -2 * w.wallX - p.x;
      v.x = -v.x * w.bounciness;
    }
    if (p.y > w.ceilingY) {
      p.y = 2 * w.ceilingY - p.y;
      v.y = -v.y * w.bounciness;
    }
    if (p.y <= w.floorY) {
      f.floor = true;
      f.time = time;
      return f;
    }
    if (w.net) {
      const float rimLine = w.netPos.y + w.rimY;
      if ((prev.y - rimLine) * (p.y - rimLine) <= 0 && prev.y != p.y) {
        // Share of the step at which the ball crosses the rim line: from 1.0 down to 0.6 with the
        // line at 0.9, s is 0.25. Equal heights were excluded above, so the divisor is not zero.
        const float s = (prev.y - rimLine) / (prev.y - p.y);
        const float dx = std::fabs(prev.x + (p.x - prev.x) * s - w.netPos.x);
        // Ends with neither basket nor floor set, so Value judges the flight by its kicks and the
        // apex so far.
        if (std::fabs(dx - w.rimHalf) < rimReach) return f;  // a rim: no telling where it goes
        if (v.y < 0 && dx < mouth) {
          f.basket = true;
          f.time = time;
          f.apex = p;
          return f;
        }
      }
    }
    if (kicksLeft > 0 && time >= nextKick && (p - t).sqrMagnitude() <= w.reach * w.reach) {
      // Same direction as in TargetController::Fire: sideways away from the sight and 2 up. The
      // apex starts again here, because a height reached before this kick says nothing about where
      // it sends the ball.
      v += Vector2{p.x - t.x, 2}.normalized() * w.kick;
      v = ClampLength(v, w.maxVelocity);
      ++f.kicks;
      --kicksLeft;
      nextKick = time + w.betweenShots;
      f.apex = p;
    }
    if (p.y > f.apex.y) f.apex = p;
  }
  f.time = lookAhead;
  return f;
}

float TargetAutoplayBot::Value(const World& w, const Flight& f) {
  // Kicks cost bullets; with few left each one weighs more.
  const bool scarce = w.kicksLeft <= 3;
  const float kickCost = scarce ? 120.0f : 35.0f;
  // Two kicks and 1.5 s give 1000 - 70 - 30 = 900, or 730 when bullets are scarce. A landing after
  // 2 s gives -900, so a later one is less bad.
  if (f.basket) return 1000 - kickCost * static_cast<float>(f.kicks) - 20 * f.time;
  if (f.floor) return -1000 + 50 * f.time;
  float value = -kickCost * static_cast<float>(f.kicks);
  if (w.net) {
    // Up over the net, to come down into it next.
    value -= 25 * std::fabs(f.apex.x - w.netPos.x);
    // Between 2.5 and 4.5 above the net's centre the height costs nothing; an apex only 1 above it
    // loses 12 * 1.5 = 18.
    value -= 12 * std::max(0.0f, w.netPos.y + 2.5f - f.apex.y);
    value -= 15 * std::max(0.0f, f.apex.y - (w.netPos.y + 4.5f));  // not up under the HUD
  } else {
    // The net is away: keep the ball up in the middle until it is back.
    value -= 10 * std::fabs(f.apex.x) + 8 * std::fabs(f.apex.y - 2);
  }
  return value;
}

Vector2 TargetAutoplayBot::Plan(const World& w) const {
  const Vector3 t3 = TargetController::instance->targetTransform->position();
  const Vector2 from{t3.x, t3.y};
  Vector2 best = from;
  float bestValue = Value(w, Predict(w, from, from)) + 5;  // staying put wins a tie
  // With bounds of 5 and 7 this is 26 columns by 15 rows, 390 flights a plan. The small tolerance
  // keeps the far edge in the grid when the added steps overshoot it by a rounding error.
  for (float y = -w.yBounds; y <= w.yBounds + 1e-3f; y += kGridStepY) {
    for (float x = -w.xBounds; x <= w.xBounds + 1e-3f; x += kGridStep) {
      const Vector2 g{x, y};
      const Flight f = Predict(w, from, g);
      // Travel costs 2 points a unit, so of two places with equal futures the nearer one wins.
      float value = Value(w, f) - 2 * (g - from).magnitude();
      // Going in: wait under the net, where the ball drops out of it.
      if (f.basket) value -= 3 * std::fabs(g.x - f.apex.x);
      // A player keeps the sight below the net and kicks upwards into it.
      if (w.net) value -= 10 * std::max(0.0f, g.y - (w.netPos.y - 1));
      if (value > bestValue) {
        bestValue = value;
        best = g;
      }
    }
  }
  return best;
}

// --- the finger -----------------------------------------------------------------------------

void TargetAutoplayBot::Steer(Vector2 goal) {
  const TargetController& tc = *TargetController::instance;
  // Inverts TargetController's steering, which multiplies pixels by speed and frame time. At 0.01
  // units a pixel, a step of 0.2 units takes 20 pixels.
  const float perPixel = tc.speed * Time::deltaTime;  // world units per pixel of finger movement
  const Vector2 centre{Screen::width * 0.5f, Screen::height * 0.45f};
  if (!down_) {
    finger_.pending.push_back({InputEvent::Type::PointerDown, kFingerId, centre, Key::Space});
    fingerPos_ = centre;
    down_ = true;
    return;
  }
  // A frame of no length or a speed of zero would divide by zero below.
  if (perPixel <= 0) return;
  const Vector3 t = tc.targetTransform->position();
  const Vector2 move = ClampLength(goal - Vector2{t.x, t.y}, maxSpeed * Time::deltaTime);
  const Vector2 next = fingerPos_ + move * (1 / perPixel);
  const float mx = Screen::width * kRegripMargin, my = Screen::height * kRegripMargin;
  // On a view 1080 pixels wide the finger keeps 86.4 pixels from each side. The step that would
  // cross is dropped, and fingerPos_ is unchanged, so the release happens at the last position
  // reported.
  if (next.x < mx || next.x > Screen::width - mx || next.y < my || next.y > Screen::height - my) {
    Lift();  // put down again near the middle next frame, as a thumb would
    return;
  }
  fingerPos_ = next;
  finger_.pending.push_back({InputEvent::Type::PointerMove, kFingerId, fingerPos_, Key::Space});
}

void TargetAutoplayBot::Lift() {
  // Update calls this on every idle frame; only the first call releases.
  if (!down_) return;
  finger_.pending.push_back({InputEvent::Type::PointerUp, kFingerId, fingerPos_, Key::Space});
  down_ = false;
}

// --- every frame ----------------------------------------------------------------------------

void TargetAutoplayBot::Count() {
  const TargetController& tc = *TargetController::instance;
  // Fire puts the timer back to 0 and TargetController otherwise only adds to it, so a drop from
  // 0.40 to 0.02 is one kick.
  if (tc.shootTimer < lastShootTimer_) ++stats.kicks;
  lastShootTimer_ = tc.shootTimer;
  if (Score::instance) {
    const int score = Score::instance->CurrentScore();
    const int gained = score - lastScore_;
    // A gain of two counts in both totals. Other jumps, such as the score going back to 0, are no
    // basket but still move the baseline.
    if (gained == 1 || gained == 2) ++stats.baskets;
    if (gained == 2) ++stats.perfectBaskets;
    lastScore_ = score;
  }
  // A pickup switched off while the game goes on was taken (one that expires only hides).
  const bool over = TargetModeBallCollision::instance->gameOver;
  if (lastPickup_ && lastPickupOn_ && !lastPickup_->activeSelf() && !over) ++stats.pickups;
  const GameObject* cur = PickupSpawner::instance ? PickupSpawner::instance->curPickupObj : nullptr;
  lastPickup_ = cur;
  lastPickupOn_ = cur && cur->activeSelf();
}

void TargetAutoplayBot::Update() {
  const TargetController* tc = TargetController::instance;
  const TargetModeBallCollision* bc = TargetModeBallCollision::instance;
  const GameState::States state = GameState::curGameState;
  const bool playing = active && input_ && tc && bc && bc->ballRB && tc->targetTransform &&
                       GameMode::curGameMode == GameMode::Modes::TargetMode && tc->isActiveAndEnabled() &&
                       bc->isActiveAndEnabled() &&
                       (state == GameState::States::Game || state == GameState::States::Tutorial);
  if (!playing) {
    Lift();
    return;
  }
  // Comes before the game-over test, so a basket from the last moment still counts; tutorial play
  // is left out.
  if (state == GameState::States::Game) Count();
  if (bc->gameOver) {
    Lift();
    return;
  }
  // Before the first touch the ball hangs out of the simulation: the finger going down lets it fall.
  if (!bc->ballRB->simulated() || !tc->canMove) {
    const Vector3 t = tc->targetTransform->position();
    goal_ = {t.x, t.y};
    // Far above planInterval, so the first frame with the ball in play plans at once.
    sincePlan_ = 1e6f;
    Steer(goal_);
    return;
  }
  sincePlan_ += Time::deltaTime;
  if (sincePlan_ >= planInterval) {
    sincePlan_ = 0;
    // The error is drawn once per plan and held until the next, so the sight misses its place a
    // little instead of jittering around it.
    goal_ = Plan(Read(*this)) + Vector2{Random::Range(-aimError, aimError), Random::Range(-aimError, aimError)};
  }
  Steer(goal_);
}
