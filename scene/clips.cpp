/*
 * Builds short keyframe clips for scale, position and angle. The scale clips place their own keys
 * with smooth interpolation, while the slides and the turn use a ready ease-in-out curve between
 * two values.
 */
#include "scene/clips.h"

#include <utility>

namespace Clips {

namespace {
using Interp = AnimationCurve::Interpolation;
}

AnimationClip PopIn(std::string name, std::string path, float delay, float time, float overshoot, float end) {
  AnimationClip c(std::move(name));
  std::vector<Keyframe> keys;
  keys.push_back({0, 0});
  // Holds the scale at 0 until the delay ends; without a delay it would double the key at time 0.
  if (delay > 0) keys.push_back({delay, 0});
  // With delay 0.2, time 0.4, overshoot 1.06 and end 1, the peak of 1.06 comes at 0.46 s and the
  // rest at 0.6 s.
  keys.push_back({delay + time * 0.65f, end * overshoot});
  keys.push_back({delay + time, end});
  c.Add(std::move(path), Prop::Scale, std::move(keys), Interp::Smooth);
  return c;
}

AnimationClip PopOut(std::string name, std::string path, float time, float from) {
  AnimationClip c(std::move(name));
  // Swells by 5 percent during the first 30 percent of the time, then shrinks to nothing.
  c.Add(std::move(path), Prop::Scale, {{0, from}, {time * 0.3f, from * 1.05f}, {time, 0}}, Interp::Smooth);
  return c;
}

AnimationClip Pulse(std::string name, std::string path, float rest, float peak, float period) {
  AnimationClip c(std::move(name), WrapMode::Loop);
  // The first and last keys are equal, so the loop joins without a jump.
  c.Add(std::move(path), Prop::Scale, {{0, rest}, {period / 2, peak}, {period, rest}}, Interp::Smooth);
  return c;
}

AnimationClip Bump(std::string name, std::string path, float rest, float peak, float time) {
  AnimationClip c(std::move(name));
  c.Add(std::move(path), Prop::Scale, {{0, rest}, {time * 0.35f, peak}, {time, rest}}, Interp::Smooth);
  return c;
}

AnimationClip SlideX(std::string name, std::string path, float from, float to, float time) {
  AnimationClip c(std::move(name));
  c.AddCurve(std::move(path), Prop::PositionX, AnimationCurve::EaseInOut(0, from, time, to));
  return c;
}

AnimationClip SlideY(std::string name, std::string path, float from, float to, float time) {
  AnimationClip c(std::move(name));
  c.AddCurve(std::move(path), Prop::PositionY, AnimationCurve::EaseInOut(0, from, time, to));
  return c;
}

AnimationClip Turn(std::string name, std::string path, float from, float to, float time) {
  AnimationClip c(std::move(name));
  c.AddCurve(std::move(path), Prop::AngleZ, AnimationCurve::EaseInOut(0, from, time, to));
  return c;
}

}  // namespace Clips
