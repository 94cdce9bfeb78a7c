/*
 * Holds the clock's shared values; Reset restores the same values as the initialisers, so a change
 * to one list belongs in both.
 */
#include "platform/core/time.h"

float Time::deltaTime = Time::kFixedFrame;
double Time::time = 0;
float Time::timeScale = 1;
float Time::unscaledDeltaTime = Time::kFixedFrame;
double Time::unscaledTime = 0;
long Time::frameCount = 0;
int Time::targetFrameRate = -1;

void Time::Reset() {
  deltaTime = kFixedFrame;
  time = 0;
  timeScale = 1;
  unscaledDeltaTime = kFixedFrame;
  unscaledTime = 0;
  frameCount = 0;
  targetFrameRate = -1;
}
