// The game clock. The scene's frame loop writes it; everything else only reads it
// (except timeScale, which the game sets, e.g. to 0 while the application has no focus).
#pragma once

class Time {
 public:
  static constexpr float kFrameRate = 60.0f;
  static constexpr float kFixedFrame = 1.0f / kFrameRate;

  static float deltaTime;          // scaled length of the current frame: kFixedFrame * timeScale
  static double time;              // scaled game time at the start of the current frame
  static float timeScale;          // 1 = normal speed, 0 = frozen
  static float unscaledDeltaTime;  // always kFixedFrame
  static double unscaledTime;      // unscaled time at the start of the current frame
  static long frameCount;          // frames started since the scene was built
  static int targetFrameRate;      // what the game asked for; logic always runs at 60

  static void Reset();
};
