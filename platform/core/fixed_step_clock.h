// Turns wall-clock time into whole logic frames at 60 per second. The elapsed time per call is
// clamped (a long stall, e.g. a window drag, runs at most kMaxSteps frames, not a burst), and the
// residual carries over, so the display rate never changes the game.
#pragma once

class FixedStepClock {
 public:
  static constexpr double kStep = 1.0 / 60.0;
  static constexpr int kMaxSteps = 5;

  // Adds the wall time since the last call; returns how many logic frames to run now.
  int Advance(double elapsedSeconds) {
    if (elapsedSeconds < 0) elapsedSeconds = 0;
    if (elapsedSeconds > kStep * kMaxSteps) elapsedSeconds = kStep * kMaxSteps;
    residual_ += elapsedSeconds;
    int steps = 0;
    while (residual_ + 1e-9 >= kStep && steps < kMaxSteps) {
      residual_ -= kStep;
      ++steps;
    }
    if (residual_ < 0) residual_ = 0;
    return steps;
  }
  // Fraction of a frame already accumulated (for interpolation).
  double alpha() const { return residual_ / kStep; }

 private:
  double residual_ = 0;
};
