// A keyframed curve of one float over time, the building block of animation clips.
#pragma once

#include <vector>

struct Keyframe {
  float time = 0;   // seconds
  float value = 0;
  // Slopes (value per second) on either side of the key, used by Smooth curves. Keys made
  // without them get automatic tangents when the curve is built.
  float inTangent = 0;
  float outTangent = 0;
  bool tangentsGiven = false;

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out)
      : time(t), value(v), inTangent(in), outTangent(out), tangentsGiven(true) {}
};

class AnimationCurve {
 public:
  enum class Interpolation {
    Linear,    // straight lines between keys
    Constant,  // each key's value holds until the next key (steps)
    Smooth,    // cubic Hermite through the keys with their tangents
  };

  AnimationCurve() = default;
  // Keys are sorted by time (keys at the same time keep their order: a jump). Automatic
  // tangents: the slope between the neighbours for inner keys, flat at the first and last key.
  explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float value);
  // Flat at both ends: eases out of v0 and into v1.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // The value at time t; before the first key the first value, after the last key the last.
  // An empty curve is 0.
  float Evaluate(float t) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  Interpolation interpolation() const { return interpolation_; }
  // The time of the last key (0 for an empty curve).
  float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
  Interpolation interpolation_ = Interpolation::Linear;
};
