/*
 * Prepares the keys once, in the constructor, so that evaluation is a binary search and a blend of
 * two neighbours. The constructor sorts the keys and fills in tangents that were not given;
 * Evaluate depends on that order and clamps outside the key range.
 */
#include "platform/anim/animation_curve.h"

#include <algorithm>
#include <utility>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  const size_t n = keys_.size();
  for (size_t i = 0; i < n; ++i) {
    Keyframe& k = keys_[i];
    if (k.tangentsGiven) continue;
    float slope = 0;
    if (i > 0 && i + 1 < n) {
      // For keys (0, 0), (1, 4), (2, 2) the middle slope is (2 - 0) / (2 - 0) = 1. If both
      // neighbours share one time, the slope stays 0 rather than dividing by zero.
      float span = keys_[i + 1].time - keys_[i - 1].time;
      if (span > 0) slope = (keys_[i + 1].value - keys_[i - 1].value) / span;
    }
    k.inTangent = k.outTangent = slope;
  }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, Interpolation::Linear);
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value}}, Interpolation::Constant); }

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}}, Interpolation::Smooth);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The first key after t; t lies in [k0.time, k1.time).
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
  // With t strictly between the first and last key times there is a key on both sides, so both
  // accesses are valid.
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  switch (interpolation_) {
    case Interpolation::Constant:
      return k0.value;
    case Interpolation::Linear:
      return k0.value + (k1.value - k0.value) * ((t - k0.time) / dt);
    case Interpolation::Smooth: {
      const float s = (t - k0.time) / dt;
      const float s2 = s * s, s3 = s2 * s;
      const float h00 = 2 * s3 - 3 * s2 + 1;
      const float h10 = s3 - 2 * s2 + s;
      const float h01 = -2 * s3 + 3 * s2;
      const float h11 = s3 - s2;
      // Tangents are per second while s runs from 0 to 1 across the segment, hence the factor dt.
      // With flat tangents from 0 to 1, s = 0.25 gives 0.15625.
      return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
    }
  }
  return k0.value;
}
