// The legacy animation component: named clips played on its object and the object's children.
//
// Playing a clip restarts it from 0 and stops the others; its values at time 0 are applied at
// once and then every frame in Update, as the playhead moves by the scaled frame time times
// speed (a time scale of 0 freezes it). A Once clip applies its last values in the frame its
// time reaches the length and stops in that frame; Loop and PingPong wrap; ClampForever holds
// the last values and keeps playing. Events call a method by name (GameObject::SendMessage)
// on this object each time the playhead passes them. See ClipPlayer for the exact rules.
//
// While the object is inactive the playhead does not move. With playAutomatically the default
// clip plays whenever the component is enabled (and, for a component built before its clips
// were added, at its Start).
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "platform/anim/clip_player.h"
#include "platform/core/component.h"

class Animation : public Component {
 public:
  // The default clip's name; empty = the first clip added.
  std::string clip;
  bool playAutomatically = true;
  float speed = 1;  // playhead seconds per scaled second; negative counts as 0

  // Adds a clip under its name (replacing one of the same name); the returned clip may still
  // be built on until it is played.
  AnimationClip& AddClip(AnimationClip c) { return player_.AddClip(std::move(c)); }
  const AnimationClip* GetClip(std::string_view name) const { return player_.GetClip(name); }
  int GetClipCount() const { return player_.clipCount(); }
  const AnimationClip* defaultClip() const;

  // The default clip; false, with a warning, when there is none.
  bool Play();
  // false, with a warning, for an unknown name.
  bool Play(std::string_view name);
  // Stop leaves the animated properties where they are.
  void Stop() { player_.Stop(); }
  void Stop(std::string_view name) { player_.Stop(name); }
  bool isPlaying() const { return player_.isPlaying(); }
  bool IsPlaying(std::string_view name) const { return player_.IsPlaying(name); }
  // Applies the playing clip's values at its current time, without moving it or firing events.
  void Sample() { player_.Sample(); }
  // Puts the playheads back to 0 (applied at the next Update or Sample).
  void Rewind() { player_.Rewind(); }
  void Rewind(std::string_view name) { player_.Rewind(name); }
  float GetTime(std::string_view name) const { return player_.GetTime(name); }

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ClipPlayer player_{*this};
  bool autoPlayPending_ = false;  // enabled before the default clip existed
};
