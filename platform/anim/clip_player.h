// Plays animation clips on one object: the engine shared by Animation and Animator.
// At most one clip plays at a time; playing one stops the others.
//
// Timing: Play samples time 0 at once and fires the events at time 0. The owner calls Advance
// with the scaled frame time from its Update; in the frame in which a clip was played (the
// first frame, for clips played while the scene is built) it does not advance. Each advance
// applies the values at the new time, then fires, in playhead order, the events the playhead
// passed. Event handlers may play or stop clips; events after such a change are not fired.
//
// Bindings are resolved to their targets (child by path, then component) at every Play and
// kept while the clip plays: a bound child must not be destroyed while its clip plays. A
// missing target logs one warning per clip and binding; the other bindings still play.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

class Component;

class ClipPlayer {
 public:
  explicit ClipPlayer(Component& owner);
  ~ClipPlayer();
  ClipPlayer(const ClipPlayer&) = delete;
  ClipPlayer& operator=(const ClipPlayer&) = delete;

  // Adds a clip under its name, replacing (and stopping) a clip of the same name. Not to be
  // called from an event handler of this player.
  AnimationClip& AddClip(AnimationClip clip);
  const AnimationClip* GetClip(std::string_view name) const;
  bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }
  int clipCount() const { return static_cast<int>(states_.size()); }
  // The first clip added, or nullptr.
  const AnimationClip* firstClip() const;

  // Restarts the clip from 0 and stops the others; false (silently) for an unknown name.
  bool Play(std::string_view name);
  // Stops (and rewinds) clips; the properties keep their current values.
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Applies the values of the playing clip at its current time (no events).
  void Sample();
  // Puts the playhead back to 0 (without sampling; no events).
  void Rewind();
  void Rewind(std::string_view name);
  // The playhead of a clip in seconds (within the clip), 0 for an unknown name.
  float GetTime(std::string_view name) const;

  // Moves the playing clip on by dt seconds (dt >= 0). Called from the owner's Update.
  void Advance(double dt);

 private:
  struct Target;
  struct State;

  State* Find(std::string_view name) const;
  void Start(State& s);
  void Halt(State& s);
  void Resolve(State& s);
  void Apply(State& s, double time);
  void Step(State& s, double dt);
  // Fires the events in the span the playhead went through; false when a handler played or
  // stopped a clip of this player.
  bool FireSpan(State& s, double from, double to, bool forward, bool includeFrom);
  bool Fire(State& s, size_t eventIndex);

  Component* owner_;
  std::vector<std::unique_ptr<State>> states_;
  unsigned changes_ = 0;  // plays and stops so far: event loops notice a handler's changes
};
