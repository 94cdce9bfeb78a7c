// The unlimited-bullets power-up: while active, shots use no bullets, and a bar drains from 100
// to 0 over unlimitedBulletsTime seconds of game time, pulsing from 25 on. Its animation has the
// clips "TimerSliderIn", "TimerSliderOut" and "TimerWarning".
#pragma once

#include "platform/core/component.h"

class Animation;
class Slider;

class UnlimitedBulletsTimer : public Component {
 public:
  static inline UnlimitedBulletsTimer* instance = nullptr;

  Slider* timerSlider = nullptr;       // scene: the bar; its range is 0..100
  bool unlimitedBulletsActive = false;
  float unlimitedBulletsTime;          // scene: seconds
  float lerpTimer = 0;                 // fraction of the duration elapsed
  Animation* sliderAnim = nullptr;     // scene
  bool isWarning = false;              // the bar's warning has started

  void Awake() override;
  ~UnlimitedBulletsTimer() override;
  void Start() override;
  void Update() override;

  // The pickup was taken: a full bar for the whole duration (also while it still runs).
  void InitialiseTimer();
  // A game is reset: the bar leaves and empties.
  void StopPowerUp();

 private:
  void SetRange();
  void PlayAnim(const char* clip);
};
