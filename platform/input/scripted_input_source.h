// Input for tests and automation scripts: events are scripted ahead into frames and handed
// out one frame per Poll.
//
// Calls add events to the frame being scripted, which starts as the next frame to be polled;
// NextFrame() moves on to the following one. Once polled, a frame is gone, and scripting
// continues in the next frame to be polled. Positions are given in canvas units and turned
// into game-view pixels with the Screen size when scripted; moves are pixel deltas.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "platform/input/input_source.h"

class ScriptedInputSource : public InputSource {
 public:
  void FingerDown(Vector2 canvasPoint, int finger = 0);
  void FingerMove(Vector2 pixelDelta, int finger = 0);
  void FingerUp(int finger = 0);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void NextFrame();

  // Finger down in the frame being scripted, lifted in the next (which then is the one
  // being scripted).
  void Tap(Vector2 canvasPoint);
  // The centre of the view.
  void Tap();
  // Key down in the frame being scripted, up in the next.
  void PressKey(Key key);
  // Finger down at canvasStart; then over `frames` frames (at least one) it moves by
  // pixelDelta in equal steps; it is lifted in the frame after the last step.
  void Drag(Vector2 canvasStart, Vector2 pixelDelta, int frames);

  // Frames scripted and not yet polled (the frame being scripted counts once it has events).
  int pendingFrames() const;
  bool idle() const { return pendingFrames() == 0; }

  void Poll(std::vector<InputEvent>& out) override;

 private:
  std::vector<InputEvent>& Scripting();
  Vector2 Pixels(Vector2 canvas) const;

  std::deque<std::vector<InputEvent>> frames_;
  size_t cursor_ = 0;                 // index in frames_ of the frame being scripted
  std::map<int, Vector2> positions_;  // where each scripted finger is, as scripted so far
};
