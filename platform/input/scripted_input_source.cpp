/*
 * Plays back prepared input one frame at a time. The front of frames_ is what the next Poll
 * delivers, and cursor_ is the index of the frame being written, which NextFrame moves on. Points
 * become pixels when the script is written, so the view size must be set by then.
 */
#include "platform/input/scripted_input_source.h"

#include <algorithm>

#include "platform/core/camera.h"

std::vector<InputEvent>& ScriptedInputSource::Scripting() {
  while (frames_.size() <= cursor_) frames_.emplace_back();
  return frames_[cursor_];
}

Vector2 ScriptedInputSource::Pixels(Vector2 canvas) const { return Input::CanvasToScreen(canvas); }

void ScriptedInputSource::FingerDown(Vector2 canvasPoint, int finger) {
  Vector2 p = Pixels(canvasPoint);
  positions_[finger] = p;
  Scripting().push_back({InputEvent::Type::PointerDown, finger, p});
}

void ScriptedInputSource::FingerMove(Vector2 pixelDelta, int finger) {
  Vector2& p = positions_[finger];
  p += pixelDelta;
  Scripting().push_back({InputEvent::Type::PointerMove, finger, p});
}

void ScriptedInputSource::FingerUp(int finger) {
  Scripting().push_back({InputEvent::Type::PointerUp, finger, positions_[finger]});
}

void ScriptedInputSource::KeyDown(Key key) { Scripting().push_back({InputEvent::Type::KeyDown, 0, {}, key}); }
void ScriptedInputSource::KeyUp(Key key) { Scripting().push_back({InputEvent::Type::KeyUp, 0, {}, key}); }

void ScriptedInputSource::NextFrame() {
  Scripting();  // the frame being left stays queued, even when empty
  ++cursor_;
}

void ScriptedInputSource::Tap(Vector2 canvasPoint) {
  FingerDown(canvasPoint);
  NextFrame();
  // The script stays on the release's frame, so a second Tap right after puts its press there too
  // and InputSystem holds it back one frame.
  FingerUp();
}

void ScriptedInputSource::Tap() { Tap(Input::ScreenToCanvas({Screen::width * 0.5f, Screen::height * 0.5f})); }

void ScriptedInputSource::PressKey(Key key) {
  KeyDown(key);
  NextFrame();
  KeyUp(key);
}

void ScriptedInputSource::Drag(Vector2 canvasStart, Vector2 pixelDelta, int frames) {
  // With 0 or less the loop would not run and the finger would never move.
  frames = std::max(1, frames);
  FingerDown(canvasStart);
  Vector2 start = positions_[0];
  // A delta of 100 over 4 frames gives targets 25, 50, 75 and 100 from the start; with the press
  // and the release the drag takes 6 frames.
  for (int i = 1; i <= frames; ++i) {
    NextFrame();
    // Each step lands on its exact share of the delta, so rounding never accumulates.
    Vector2 target = start + pixelDelta * (static_cast<float>(i) / frames);
    FingerMove(target - positions_[0]);
  }
  NextFrame();
  FingerUp();
}

int ScriptedInputSource::pendingFrames() const {
  size_t n = frames_.size();
  if (n > 0 && n == cursor_ + 1 && frames_.back().empty()) --n;
  return static_cast<int>(n);
}

void ScriptedInputSource::Poll(std::vector<InputEvent>& out) {
  if (frames_.empty()) return;
  out.insert(out.end(), frames_.front().begin(), frames_.front().end());
  frames_.pop_front();
  // Indexes shift down with the removed front; at 0 the frame just delivered was the one being
  // written, and scripting goes on in a new one.
  if (cursor_ > 0) --cursor_;
}
