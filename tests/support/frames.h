// Waits in frames: the tests run the fixed 60 frames a second of the game loop.
#pragma once

namespace test_support {

constexpr int kFps = 60;

// Frames until a wait of `seconds` started now is over: the first frame at or after it.
constexpr int FramesFor(double seconds) {
  const double f = seconds * kFps;
  const int whole = static_cast<int>(f);
  return f - whole > 1e-6 ? whole + 1 : whole;
}

}  // namespace test_support
