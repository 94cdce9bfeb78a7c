// Samples the input sources at the start of every frame (a SceneSystem, so it runs in
// BeginFrame, step 1 of the frame), writes the state that Input reports, and drives the
// game's EventSystem with the primary pointer.
//
// Per frame: the fingers lifted in the previous frame disappear and Down/Up flags clear;
// the Space tap of the previous frame lifts; then the sources' events are applied in order.
// An event that would make a finger or key go down and up (or up and down) within one
// frame, or a new primary pointer in the frame the old one was lifted, waits for the next
// frame, and so does everything after it, so that order is kept and every press is seen.
// A finger that goes down outside the game view is ignored until it is lifted. Space puts a
// finger down at the centre of the view in the frame of the key press and lifts it in the
// next, so it reaches the UI like any tap.
//
// One InputSystem at a time; creating and destroying it resets Input. Sources are not
// owned and must outlive their registration.
#pragma once

#include <vector>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/input/input_source.h"
#include "platform/ui/event_system.h"

class InputSystem : public SceneSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // Sources are polled in the order they were added.
  void AddSource(InputSource& source);
  // Drops the source's unapplied events; its fingers that are down are lifted next frame.
  void RemoveSource(InputSource& source);

  void BeginFrame() override;

  // The game's event system (also EventSystem::current while this system lives).
  EventSystem& eventSystem() { return eventSystem_; }

 private:
  struct Pending {
    const InputSource* source;  // nullptr: made by the system itself (the Space tap)
    InputEvent event;
  };
  struct Finger {
    Touch touch;
    const InputSource* source;
    long long pointer;
    Vector2 previous;  // position at the start of the frame
  };

  // False when the event has to wait for the next frame.
  bool Apply(const Pending& p);
  bool ApplyPointerDown(const InputSource* source, long long pointer, Vector2 position);
  bool ApplyPointerUp(const InputSource* source, long long pointer, Vector2 position);
  Finger* FindFinger(const InputSource* source, long long pointer);
  int FreeFingerId() const;

  std::vector<InputSource*> sources_;
  std::vector<Pending> pending_;
  std::vector<InputEvent> polled_;
  std::vector<Finger> fingers_;
  int primary_ = -1;  // fingerId of the primary pointer, -1 when none is down
  bool liftSpaceTap_ = false;
  EventSystem eventSystem_;
};
