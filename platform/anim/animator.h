// Trigger names mapped to clips, and parameters for the game to read.
//
// SetTrigger plays the trigger's clip: one of the Animator's own clips (AddClip), or else a
// clip of the Animation on the same object. A trigger set while the Animator is disabled or
// its object inactive waits, and plays in its next Update unless ResetTrigger clears it.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/clip_player.h"
#include "platform/core/component.h"

class Animator : public Component {
 public:
  float speed = 1;  // for the Animator's own clips; negative counts as 0

  AnimationClip& AddClip(AnimationClip c) { return player_.AddClip(std::move(c)); }
  // Maps a trigger to a clip (replacing an earlier mapping of that trigger).
  void AddTrigger(std::string name, std::string clipName);

  // Unknown trigger names, and triggers whose clip is nowhere to be found, log a warning.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  // True while a trigger waits to be played.
  bool IsTriggerSet(std::string_view name) const;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;  // false when never set
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;  // 0 when never set

  // One of the Animator's own clips is playing.
  bool isPlaying() const { return player_.isPlaying(); }
  bool IsPlaying(std::string_view clipName) const { return player_.IsPlaying(clipName); }
  void Stop() { player_.Stop(); }

  void Update() override;

 private:
  struct Trigger {
    std::string name;
    std::string clip;
    bool set = false;
  };
  Trigger* FindTrigger(std::string_view name);
  void Fire(Trigger& t);

  ClipPlayer player_{*this};
  std::vector<Trigger> triggers_;
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, int, std::less<>> ints_;
};
