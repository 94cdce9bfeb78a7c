// Small pieces of the hand-built play fields (Blast, Target, menus, progression): a device's
// haptics that count the taps, a component that counts its object's switching on, silent clips
// and sources, tagged pooled objects and the score with the tests' tuning.
#pragma once

#include <string>
#include <utility>

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/prefab.h"
#include "platform/core/scene.h"
#include "platform/services/haptics.h"
#include "progression/score.h"

namespace test_support {

// Haptics that a device would have, counting the taps.
class RecordingHaptics : public Haptics {
 public:
  bool IsSupported() const override { return true; }
  void LightImpact() override { ++taps; }
  void Vibrate() override {}
  int taps = 0;
};

// Counts how often its object has been switched on.
class EnableCounter : public Component {
 public:
  void OnEnable() override { ++enables; }
  int enables = 0;
};

// An animation clip of a given length that changes nothing visible.
inline AnimationClip QuietClip(const std::string& name, float length = 0.25f) {
  AnimationClip clip(name);
  clip.SetLength(length);
  return clip;
}

// A source that plays only when asked.
inline AudioSource& QuietSource(GameObject& o) {
  AudioSource& s = o.AddComponent<AudioSource>();
  s.playOnAwake = false;
  return s;
}

// A plain pooled object with a tag (particles, pop-ups), switched off at build; it counts its
// switching on.
inline Prefab TaggedPrefab(std::string tag) {
  return [tag = std::move(tag)](Scene& scene) -> GameObject& {
    GameObject& o = scene.CreateGameObject(tag);
    o.SetActive(false);
    o.tag = tag;
    o.AddComponent<EnableCounter>();
    return o;
  };
}

// The score on `o`: labels of 120 and 90 points below and from 100 on, a difficulty suggestion
// at steps of 10 points, a second chance for 10 per cent of a best of at least 20.
inline Score& AddTunedScore(GameObject& o) {
  Score& score = o.AddComponent<Score>();
  score.doubleDigitFontSize = 120;
  score.tripleDigitFontSize = 90;
  score.promptScore = 10;
  score.minContinueScore = 20;
  score.continuePercent = 10;
  return score;
}

}  // namespace test_support
