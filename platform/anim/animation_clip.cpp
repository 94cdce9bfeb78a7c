/*
 * Builds a clip piece by piece. Each builder returns the clip itself so that calls chain, and both
 * Add overloads end in AddCurve. Adding curves or events can only raise the computed length, while
 * a length set by hand is stored apart from it. Events are kept in time order as they arrive,
 * which the player's event loops rely on.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>
#include <utility>

AnimationClip& AnimationClip::Add(std::string path, Prop property, std::vector<Keyframe> keys) {
  const bool isSwitch = property == Prop::Enabled || property == Prop::Active;
  return Add(std::move(path), property, std::move(keys),
             isSwitch ? AnimationCurve::Interpolation::Constant : AnimationCurve::Interpolation::Linear);
}

AnimationClip& AnimationClip::Add(std::string path, Prop property, std::vector<Keyframe> keys,
                                  AnimationCurve::Interpolation interpolation) {
  return AddCurve(std::move(path), property, AnimationCurve(std::move(keys), interpolation));
}

AnimationClip& AnimationClip::AddCurve(std::string path, Prop property, AnimationCurve curve) {
  // Must read the length before the curve is moved away below, since a moved-from curve may have
  // given up its keys.
  computedLength_ = std::max(computedLength_, curve.length());
  bindings_.push_back({std::move(path), property, std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string method) {
  computedLength_ = std::max(computedLength_, time);
  // upper_bound lands after equal times: with events at 0.2 and 0.5, a new one at 0.5 goes last
  // and one at 0.3 goes between them.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](float t, const Event& e) { return t < e.time; });
  events_.insert(at, {time, std::move(method)});
  return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
  explicitLength_ = seconds;
  return *this;
}

const char* AnimationClip::PropName(Prop property) {
  switch (property) {
    case Prop::PositionX: return "localPosition.x";
    case Prop::PositionY: return "localPosition.y";
    case Prop::PositionZ: return "localPosition.z";
    case Prop::ScaleX: return "localScale.x";
    case Prop::ScaleY: return "localScale.y";
    case Prop::ScaleZ: return "localScale.z";
    case Prop::Scale: return "localScale";
    case Prop::AngleZ: return "localEulerAngles.z";
    case Prop::ColorR: return "color.r";
    case Prop::ColorG: return "color.g";
    case Prop::ColorB: return "color.b";
    case Prop::ColorA: return "color.a";
    case Prop::GroupAlpha: return "CanvasGroup.alpha";
    case Prop::Enabled: return "enabled";
    case Prop::Active: return "active";
  }
  return "?";
}
