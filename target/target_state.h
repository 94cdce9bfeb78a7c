// Automation: the Target-mode part of the `state` line.
#pragma once

#include <nlohmann/json_fwd.hpp>

// Adds "target" {x, y, canMove, canShoot} while there is a TargetController and "targetBall"
// {x, y, vx, vy, angle, spin} while there is a TargetModeBallCollision (degrees and degrees per
// second, counter-clockwise positive). Leaves the other fields alone.
void WriteTargetState(nlohmann::json& state);
