// An animation clip: keyframed curves bound to properties of an object and its children,
// plus events that call a method by name at a time. Clips are data, built in code by the
// scene and handed to an Animation (or Animator), which plays them.
//
//   AnimationClip pop("Pop");
//   pop.Add("Panel", Prop::ScaleX, {{0, 1}, {0.1f, 1.2f}, {0.2f, 1}})
//      .AddEvent(0.5f, "RemoveSplash");
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/animation_curve.h"

class AnimationClip {
 public:
  enum class WrapMode {
    Once,          // plays to the end, applies the last values and stops
    Loop,          // starts over from 0 at the end
    ClampForever,  // holds the last values and keeps playing
    PingPong,      // plays forwards, then backwards, and so on
  };

  // The animatable properties. Transform values are local; colours are those of the target's
  // Graphic (Image, Text) or else its SpriteRenderer.
  enum class Prop {
    PositionX, PositionY, PositionZ,  // localPosition
    ScaleX, ScaleY, ScaleZ,           // localScale
    Scale,                            // uniform localScale (x, y and z)
    AngleZ,                           // localEulerAngles.z, degrees
    ColorR, ColorG, ColorB, ColorA,   // Graphic or SpriteRenderer colour
    GroupAlpha,                       // CanvasGroup alpha
    Enabled,                          // Graphic or SpriteRenderer enabled; >= 0.5 is on
    Active,                           // GameObject::SetActive; >= 0.5 is active
  };

  struct Binding {
    std::string path;  // child of the animated object ("Icon", "Panel/Icon"); "" = the object itself
    Prop property;
    AnimationCurve curve;
  };

  struct Event {
    float time;          // seconds
    std::string method;  // called through GameObject::SendMessage on the animated object
  };

  AnimationClip() = default;
  explicit AnimationClip(std::string clipName, WrapMode wrap = WrapMode::Once)
      : name(std::move(clipName)), wrapMode(wrap) {}

  std::string name;
  WrapMode wrapMode = WrapMode::Once;

  // Binds a curve. Enabled and Active step from key to key (Constant); other properties are
  // Linear unless an interpolation is given.
  AnimationClip& Add(std::string path, Prop property, std::vector<Keyframe> keys);
  AnimationClip& Add(std::string path, Prop property, std::vector<Keyframe> keys,
                     AnimationCurve::Interpolation interpolation);
  AnimationClip& AddCurve(std::string path, Prop property, AnimationCurve curve);
  // Events with equal times fire in the order they were added.
  AnimationClip& AddEvent(float time, std::string method);

  // The last key or event time, unless set explicitly (SetLength; a negative value goes back
  // to the computed length).
  float length() const { return explicitLength_ >= 0 ? explicitLength_ : computedLength_; }
  AnimationClip& SetLength(float seconds);

  const std::vector<Binding>& bindings() const { return bindings_; }
  // Sorted by time.
  const std::vector<Event>& events() const { return events_; }

  // "localPosition.x", "color.a", ... for log lines.
  static const char* PropName(Prop property);

 private:
  std::vector<Binding> bindings_;
  std::vector<Event> events_;
  float computedLength_ = 0;
  float explicitLength_ = -1;
};

// Short names for the scene's clip building.
using Prop = AnimationClip::Prop;
using WrapMode = AnimationClip::WrapMode;
