// The game's view of the pointer and the keyboard, sampled once per logic frame by the
// InputSystem (first step of the frame). Reading it is allowed anywhere on the main thread;
// every value holds for the whole frame. Without an InputSystem nothing is ever down.
//
// Positions are pixels of the game view (Screen::width x Screen::height, the portrait area
// inside the window), origin bottom-left, y up. The mouse acts as one finger: while its left
// button is held it is a touch. "Mouse button 0" is the primary pointer: the finger that went
// down while no other was down (the mouse on a desktop, the first finger on a touch screen).
// Down and Up flags last exactly one frame; a press and a release of the same finger or key
// are never reported in the same frame (the release waits for the next one).
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

class InputSystem;

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
  int fingerId = -1;      // the lowest id free when the finger went down; kept until it is lifted
  Vector2 position;       // game-view pixels
  Vector2 deltaPosition;  // pixels moved since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The keys the game reads. Escape is also the Android back button.
enum class Key { Space, Escape, F2, F3, F11, Enter, Up, Down, Left, Right };
inline constexpr int kKeyCount = static_cast<int>(Key::Right) + 1;

// The key of a script or command-line name ("Space", "Esc" or "Escape", "F2", "Enter", "Up",
// ...; case-insensitive), or nothing.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

class Input {
 public:
  // Fingers on the screen this frame, in the order they went down. A finger lifted in this
  // frame is still listed, with phase Ended; it is gone in the next frame.
  static int touchCount();
  // Index 0 .. touchCount()-1. Out of range: a warning and a Touch with fingerId -1.
  static Touch GetTouch(int index);

  // Button 0 only (the primary pointer); other buttons are never down.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The primary pointer while it is down (and in the frame it is lifted); otherwise where the
  // mouse last was.
  static Vector2 mousePosition();

  static bool GetKeyDown(Key key);
  static bool GetKey(Key key);
  static bool GetKeyUp(Key key);

  // Game-view pixels to canvas units (1080 units across the view) and back.
  static Vector2 ScreenToCanvas(Vector2 pixels);
  static Vector2 CanvasToScreen(Vector2 canvas);

 private:
  friend class InputSystem;

  struct State {
    std::vector<Touch> touches;
    std::array<bool, kKeyCount> held{}, down{}, up{};
    bool mouseHeld = false, mouseDown = false, mouseUp = false;
    Vector2 mousePosition;
  };
  static State state_;
};
