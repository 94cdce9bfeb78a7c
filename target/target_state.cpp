/*
 * Writes a snapshot of the target and its ball into the caller's JSON object, reading both through
 * their static instances. A component that does not exist adds no key, so a reader must expect
 * either part to be absent.
 */
#include "target/target_state.h"

#include <nlohmann/json.hpp>

#include "platform/core/transform.h"
#include "platform/physics/rigidbody_2d.h"
#include "target/target_controller.h"
#include "target/target_mode_ball_collision.h"

void WriteTargetState(nlohmann::json& state) {
  if (const TargetController* target = TargetController::instance) {
    // Without a targetTransform from the scene, the component's own transform gives the position.
    const Vector3 p = (target->targetTransform ? *target->targetTransform : target->transform()).position();
    state["target"] = {{"x", p.x}, {"y", p.y}, {"canMove", target->canMove}, {"canShoot", target->canShoot}};
  }
  if (const TargetModeBallCollision* ball = TargetModeBallCollision::instance) {
    const Vector3 p = ball->transform().position();
    // A ball without a body reads as standing still.
    const Vector2 v = ball->ballRB ? ball->ballRB->velocity() : Vector2{};
    state["targetBall"] = {
        {"x", p.x}, {"y", p.y}, {"vx", v.x}, {"vy", v.y}, {"angle", ball->transform().angle()}, {"spin", ball->Spin()}};
  }
}
