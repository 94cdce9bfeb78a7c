/*
 * Checks AnimationCurve::Evaluate against hand-worked values for linear, constant and smooth
 * curves, all in one table of curve, time and expected value, and then the curve's length. Another
 * sampling case needs a row, not a new test.
 */
#include "platform/anim/animation_curve.h"

#include <gtest/gtest.h>

namespace {
using Interp = AnimationCurve::Interpolation;

struct CurveCase {
  const char* what;
  AnimationCurve curve;
  float t;
  float expected;
};

TEST(AnimationCurve, SamplesAtAndBetweenKeys) {
  const AnimationCurve linear({{0, 0}, {1, 10}, {2, 4}}, Interp::Linear);
  const AnimationCurve step({{0, 0}, {1, 10}, {2, 5}}, Interp::Constant);
  // A quarter of the way along, the smoothstep gives 10 x (3 x 0.25^2 - 2 x 0.25^3) = 1.5625.
  const AnimationCurve smoothAuto({{0, 0}, {1, 10}}, Interp::Smooth);           // flat ends: a smoothstep
  // At 0.5 the slope of 1 at the inner key pulls the curve below the straight line: 0.5 - 0.125 x
  // 1 = 0.375.
  const AnimationCurve smoothInner({{0, 0}, {1, 1}, {2, 2}}, Interp::Smooth);   // inner slope 1, flat ends
  const AnimationCurve smoothGiven({{0, 0, 1, 1}, {1, 1, 1, 1}}, Interp::Smooth);  // slope 1 both ends: a line
  const AnimationCurve unsorted({{2, 4}, {0, 0}, {1, 10}}, Interp::Linear);
  // Two keys share time 1: the second one counts from t = 1 on, while 0.99 still lies on the flat
  // part before it.
  const AnimationCurve jump({{0, 0}, {1, 0}, {1, 5}, {2, 5}}, Interp::Linear);
  const CurveCase cases[] = {
      {"linear before the first key", linear, -1, 0},
      {"linear at a key", linear, 1, 10},
      {"linear between keys", linear, 0.25f, 2.5f},
      {"linear falling segment", linear, 1.5f, 7},
      {"linear after the last key", linear, 3, 4},
      {"step holds the earlier key", step, 0.99f, 0},
      {"step at a key", step, 1, 10},
      {"step second segment", step, 1.5f, 10},
      {"step at the last key", step, 2, 5},
      {"smooth at a key", smoothAuto, 1, 10},
      {"smooth middle", smoothAuto, 0.5f, 5},
      {"smooth quarter eases in", smoothAuto, 0.25f, 1.5625f},
      {"smooth auto inner tangent", smoothInner, 0.5f, 0.375f},
      {"smooth auto inner key", smoothInner, 1, 1},
      {"smooth given tangents", smoothGiven, 0.3f, 0.3f},
      {"keys are sorted", unsorted, 0.5f, 5},
      {"equal times jump", jump, 1, 5},
      {"before the jump", jump, 0.99f, 0},
      {"empty curve", AnimationCurve(), 0.5f, 0},
      {"one key", AnimationCurve::Constant(3), 7, 3},
      {"ease in out middle", AnimationCurve::EaseInOut(1, 2, 3, 4), 2, 3},
  };
  // The row's text names the failing case, and EXPECT lets the remaining rows run.
  for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
}

TEST(AnimationCurve, LengthIsTheLastKeyTime) {
  // The key listed last is at 0.2, so the length has to come from the latest time, not from the
  // order given.
  EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 1}, {0.2f, 3}}).length(), 0.5f);
  EXPECT_FLOAT_EQ(AnimationCurve().length(), 0);
}
}  // namespace
