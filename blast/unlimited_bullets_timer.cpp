/*
 * Runs the power-up as a countdown: InitialiseTimer fills the bar and activates it, Update drains
 * it to zero, and StopPowerUp ends it early. The state lives in lerpTimer and
 * unlimitedBulletsActive; the bar only displays it.
 */
#include "blast/unlimited_bullets_timer.h"

#include "platform/anim/animation.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"

void UnlimitedBulletsTimer::Awake() { instance = this; }

UnlimitedBulletsTimer::~UnlimitedBulletsTimer() {
  if (instance == this) instance = nullptr;
}

// The bar is a scene value, set after Awake: its range is set before the first frame and again
// whenever the power-up starts.
void UnlimitedBulletsTimer::Start() { SetRange(); }

void UnlimitedBulletsTimer::SetRange() {
  if (timerSlider) timerSlider->maxValue = 100;
}

void UnlimitedBulletsTimer::PlayAnim(const char* clip) {
  if (sliderAnim) sliderAnim->Play(clip);
}

void UnlimitedBulletsTimer::InitialiseTimer() {
  SetRange();
  isWarning = false;
  lerpTimer = 0;
  if (timerSlider) timerSlider->SetValue(timerSlider->maxValue);
  PlayAnim("TimerSliderIn");
  unlimitedBulletsActive = true;
}

void UnlimitedBulletsTimer::Update() {
  if (!unlimitedBulletsActive) return;
  // With a duration of 8 s, 2 s of play give lerpTimer 0.25 and a bar of 75; the warning starts at
  // 6 s.
  lerpTimer += Time::deltaTime / unlimitedBulletsTime;
  const float value = std::max(0.0f, 100 - 100 * lerpTimer);
  if (timerSlider) timerSlider->SetValue(value);
  // isWarning lets the clip start once per run; InitialiseTimer clears it for the next.
  if (value <= 25 && !isWarning) {
    PlayAnim("TimerWarning");
    isWarning = true;
  }
  if (value <= 0) {
    if (sliderAnim) sliderAnim->Stop();
    PlayAnim("TimerSliderOut");
    unlimitedBulletsActive = false;
  }
}

void UnlimitedBulletsTimer::StopPowerUp() {
  if (sliderAnim) sliderAnim->Stop();
  // The flag is tested before it is cleared, so a bar that has already left does not play its exit
  // again.
  if (unlimitedBulletsActive) PlayAnim("TimerSliderOut");
  unlimitedBulletsActive = false;
  if (timerSlider) timerSlider->SetValue(0);
}
