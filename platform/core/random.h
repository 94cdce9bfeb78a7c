// The one seeded random generator of the game. Its own generator and draws (not <random>'s
// distributions), so that a seed gives the same game on every compiler and platform.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

class Random {
 public:
  static void InitState(uint64_t seed);
  // A whole number in [a, b): the upper limit is excluded; returns a when b <= a.
  static int Range(int a, int b);
  // A real number in [a, b]: either limit may be returned.
  static float Range(float a, float b);
  // A real number in [0, 1].
  static float value();
  // A point inside (or on) the unit sphere.
  static Vector3 InsideUnitSphere();
  static Vector2 InsideUnitCircle();

  static uint32_t NextU32();
};
