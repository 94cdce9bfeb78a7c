// Input from SDL's event queue: the mouse (left button = one finger), touch screens (SDL
// finger events), the keys of Key, and the window events that the application handles.
//
// The game view is letterboxed inside the window: the application tells where with
// SetViewport, in window coordinates (origin top-left, y down; the coordinates of SDL's
// mouse events), whenever the window changes size. Until then the window is taken to be the
// game view. Positions are mapped into game-view pixels (Screen::width x Screen::height,
// origin bottom-left, y up). Note that if the renderer sets an SDL logical size, SDL already
// maps mouse events into it; the viewport is then that logical rectangle.
//
// Mouse events that SDL makes up from touches, and touches it makes up from the mouse, are
// skipped, so a press is never counted twice. When the window loses focus, every finger and
// key still down is released, so that nothing stays pressed while the game is away.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "platform/input/input_source.h"

class SdlInputSource : public InputSource {
 public:
  struct Viewport {
    float x = 0, y = 0, width = 0, height = 0;
  };

  // Starts SDL's event subsystem (reference counted by SDL; it may already be running).
  // On failure: an error line, and Poll reports nothing.
  SdlInputSource();
  ~SdlInputSource() override;
  SdlInputSource(const SdlInputSource&) = delete;
  SdlInputSource& operator=(const SdlInputSource&) = delete;

  // Window callbacks, called from Poll (so from the frame's input step). Each may be empty.
  std::function<void()> onQuit;
  std::function<void(bool focused)> onFocus;
  std::function<void(int width, int height)> onResize;  // new window size, window coordinates
  std::function<void()> onToggleFullscreen;             // F11 went down

  void SetViewport(int x, int y, int width, int height);
  // The window size that touch positions (fractions of the window) are scaled by, when SDL
  // cannot say for the touch's window. Resize events update it too; without either, the
  // viewport is taken to be centred in the window.
  void SetWindowSize(int width, int height);

  void Poll(std::vector<InputEvent>& out) override;

  // Window coordinates to game-view pixels: the viewport's bottom-left corner is (0, 0) and
  // its top-right corner is viewPixels. Points outside the viewport map outside that range.
  // A viewport with no area maps everything to (0, 0).
  static Vector2 WindowToView(Vector2 window, const Viewport& viewport, Vector2 viewPixels);
  // A touch position (fractions 0..1 of the window, y down) to window coordinates.
  static Vector2 TouchToWindow(Vector2 normalised, Vector2 windowSize);

 private:
  struct Finger {
    long long touchId, fingerId;  // SDL's ids
    long long pointer;            // ours
    Vector2 position;             // last known, game-view pixels
  };

  Viewport viewport() const;
  Vector2 windowSize() const;
  Vector2 ToView(Vector2 window) const;
  void ReleaseAll(std::vector<InputEvent>& out);

  bool ready_ = false;
  bool viewportSet_ = false;
  Viewport viewport_;
  Vector2 windowSize_;
  bool mouseDown_ = false;
  Vector2 mousePosition_;
  std::vector<Finger> fingers_;
  long long nextPointer_ = 1;  // 0 is the mouse
  std::array<bool, kKeyCount> keysDown_{};
};
