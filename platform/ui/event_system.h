// Routes the pointer to the UI: hit-testing of graphics, button presses and clicks, and the
// presses that fall through to the world (the shoot area).
//
// The input system owns the game's one EventSystem and drives it once per frame with the
// primary pointer (InputSystem::BeginFrame); `current` points at the live one so that game
// code can ask whether the pointer is over the UI. Tests may create their own and drive it
// directly. All calls are main-thread only; button callbacks run from inside PointerDown /
// PointerUp.
//
// Hit-testing, for a canvas point (1080 x 1920 units, origin bottom-left, y up): canvases
// from the highest sortingOrder down (equal orders: the later-created canvas first, as it
// draws on top); within a canvas, the last-drawn graphic first (depth-first child order, so
// later siblings and children are on top). A nested Canvas is tested as a canvas of its own,
// not as part of its parent's tree. A graphic takes the press when it is active and enabled,
// is a raycast target, contains the point, its nearest GraphicRaycaster (self or ancestor) is
// enabled, every CanvasGroup on it or above it blocks raycasts and every RectMask2D on it or
// above it contains the point (a mask clips presses as it clips drawing). Alpha does not
// matter: an invisible full-screen image is a blocker.
#pragma once

#include <vector>

#include "platform/core/math.h"

class Button;
class Canvas;
class Graphic;

class EventSystem {
 public:
  struct RaycastResult {
    Graphic* graphic = nullptr;  // the top-most graphic that takes the press; nullptr: the world
    Button* button = nullptr;    // the button that it presses; nullptr when the press is swallowed
  };

  // The most recently created live event system, or nullptr.
  static EventSystem* current;

  EventSystem();
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // What a press at this canvas point would reach. The button is the one whose targetGraphic
  // is the hit graphic, else the nearest Button on the graphic's object or above it; it is
  // reported only when it is active and enabled, interactable, and every CanvasGroup on it
  // or above it is interactable.
  RaycastResult Raycast(Vector2 canvasPoint) const;

  // One frame of the primary pointer: BeginFrame first (it ends the previous frame's Began /
  // Ended flags and records where the pointer is), then PointerDown / PointerUp when the
  // pointer went down / up in this frame.
  void BeginFrame(Vector2 pointerCanvasPoint);
  // Presses the hit button (Button::Press), swallows the press on another graphic, or starts
  // a world press. A press still in progress is first released without a click.
  void PointerDown(Vector2 canvasPoint);
  // Releases the pressed button, with a click when the same hit test still finds it here,
  // or ends the world press.
  void PointerUp(Vector2 canvasPoint);

  // A press fell through to the world in this frame / is in progress (from the frame it
  // began, not in the frame it ended) / ended in this frame.
  bool worldPressBegan() const { return worldPressBegan_; }
  bool worldPressHeld() const { return worldPressHeld_; }
  bool worldPressEnded() const { return worldPressEnded_; }
  // Where the world press began, in canvas units (valid while held and in its Ended frame).
  Vector2 worldPressStart() const { return worldPressStart_; }
  // True when a graphic would take a press at the pointer's position of this frame. Hit-tested
  // on the first ask of a frame only: most frames nobody asks, and a hit test walks every canvas.
  bool pointerOverUI() const;
  // The button held down by the pointer, or nullptr.
  Button* pressedButton() const;

 private:
  Button* pressed_ = nullptr;
  bool worldPressBegan_ = false;
  bool worldPressHeld_ = false;
  bool worldPressEnded_ = false;
  mutable bool pointerOverUI_ = false;
  mutable bool pointerOverUIKnown_ = false;
  Vector2 pointer_;
  Vector2 worldPressStart_;
  EventSystem* previous_ = nullptr;
  mutable std::vector<Canvas*> order_;  // canvases, top first (kept to avoid allocating per test)
};
