// The countdown of timer mode, in both game modes: a bar drains from 100 to 0 over curTime
// seconds of running time while the player shoots at will. Every basket refills it for a period
// decreaseAmount shorter than the last, while that stays at or above minTime. Empty, the game is
// in overtime: no more shots (or target kicks), and the next floor landing ends the game unless a
// basket comes first. The clock pickup freezes the countdown for freezeLength seconds. A clock
// face beside the bar has a hand that ticks in 6-degree steps every 0.35 s while moveHand.
//
// Others write startTimer (the first shot or touch, the net's return, continuing a game; cleared
// by a basket), moveHand (alongside startTimer, not during a freeze) and overtime (cleared by a
// basket in overtime). The bar's animation has the clips "TimerWarning" and "TimerReset".
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class Animation;
class Image;
class RectTransform;
class Slider;
class Sprite;

class Timer : public Component {
 public:
  static inline Timer* instance = nullptr;

  Slider* timerSlider = nullptr;                 // scene: the bar, 0..100
  float lerpTimer = 0;                           // fraction of the current period elapsed
  float curTime = 0;                             // seconds of the current period
  float maxTime;                                 // scene: the first period of a game
  float minTime;                                 // scene: the shortest period
  float decreaseAmount;                          // scene: each refill's period is this much shorter
  bool startTimer = false;                       // the bar drains
  bool overtime = false;                         // the bar ran empty in this period
  Animation* timerAnim = nullptr;                // scene: the clock face's time-up clip (default)
  RectTransform* timerRectTransform = nullptr;   // scene: the clock face
  RectTransform* handRectTransform = nullptr;    // scene: its hand
  std::vector<float> rotations;                  // the hand's 60 angles: 354, 348, ..., 6, 0
  Animation* sliderAnim = nullptr;               // scene: the bar's animation
  RectTransform* sliderRectTransform = nullptr;  // scene: the bar
  Vector3 sliderScale{1, 1, 1};                  // the bar's resting scale, read before the first frame
  bool isWarning = false;                        // "TimerWarning" has started
  bool freezeActive = false;                     // the clock pickup holds the countdown
  float freezeLength;                            // scene: seconds of a freeze
  float freezeTimer = 0;                         // seconds frozen so far
  bool moveHand = false;                         // the hand ticks
  Wait handWait{0.35f};
  Image* fillImage = nullptr;           // scene: the bar's fill
  const Sprite* defaultFill = nullptr;  // scene
  const Sprite* frozenFill = nullptr;   // scene

  void Awake() override;
  ~Timer() override;
  void Start() override;
  // Only in the Game state with timer mode on: drain, warning, empty (overtime), freeze.
  void Update() override;

  // Start of a timer-mode game: full bar, first period, everything cleared; it waits for the
  // first shot.
  void ResetTimer();
  // After a basket: full bar and the next, shorter period; held until the net is back.
  void UpdateTimer();
  // The clock pickup: holds the bar where it is for freezeLength seconds (a second clock starts
  // the full freeze again).
  void FreezeTimer();
  // "MoveHand": ticks the hand while moveHand, until stopped by name.
  Sequence MoveHand();

  // The bar's value, 0..100; the slider shows it.
  float BarValue() const;
  // Sets the bar (the drain and the refills do; tests and tuning may too).
  void SetBar(float value);

 private:
  void TakeSliderScale();
  void RestSlider();  // the bar's animation stopped, its scale at rest
  void ResetClockFace();

  float barValue_ = 100;
  bool sliderScaleTaken_ = false;
};
