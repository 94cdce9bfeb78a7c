// Where raw input comes from: the SDL event queue on a device, a script in tests and
// automation. A source only reports what happened, in order; the InputSystem turns that
// into the per-frame state of Input.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

struct InputEvent {
  enum class Type {
    PointerDown,  // a finger (or the left mouse button) went down at `position`
    PointerMove,  // a down finger is now at `position`
    PointerUp,    // a finger was lifted at `position`
    Hover,        // the mouse moved with no button down
    KeyDown,      // key presses only, no auto-repeat
    KeyUp,
  };
  Type type = Type::PointerDown;
  long long pointer = 0;  // the source's id of the finger; unique among its fingers that are down
  Vector2 position;       // game-view pixels, origin bottom-left, y up
  Key key = Key::Space;
};

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Appends the events that arrived since the previous call, oldest first. Called once per
  // frame by InputSystem::BeginFrame.
  virtual void Poll(std::vector<InputEvent>& out) = 0;
};
