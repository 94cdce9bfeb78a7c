#include "blast/timer.h"

#include <algorithm>

#include "blast/ball_controller.h"
#include "flow/game_mode.h"
#include "flow/game_state.h"
#include "platform/anim/animation.h"
#include "platform/core/time.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/settings.h"
#include "target/target_controller.h"

namespace {
constexpr int kHandSteps = 60;
constexpr float kHandStep = 6;  // degrees
constexpr float kWarningValue = 40;
}  // namespace

void Timer::Awake() {
  instance = this;
  rotations.clear();
  for (int k = 0; k < kHandSteps; ++k) rotations.push_back(354 - kHandStep * static_cast<float>(k));
}

Timer::~Timer() {
  if (instance == this) instance = nullptr;
}

// The bar is a scene value, set after creation: its resting scale is read before the first frame,
// or by the first reset if that comes earlier (the timer's object may start switched off).
void Timer::Start() { TakeSliderScale(); }

void Timer::TakeSliderScale() {
  if (sliderScaleTaken_ || !sliderRectTransform) return;
  sliderScale = sliderRectTransform->transform().localScale;
  sliderScaleTaken_ = true;
}

// The logical value; the slider (scene range 0..100) only shows it.
float Timer::BarValue() const { return barValue_; }

void Timer::SetBar(float value) {
  barValue_ = value;
  if (timerSlider) timerSlider->SetValue(value);
}

void Timer::RestSlider() {
  TakeSliderScale();
  if (sliderAnim) sliderAnim->Stop();
  if (sliderRectTransform) sliderRectTransform->transform().localScale = sliderScale;
}

void Timer::ResetClockFace() {
  if (timerAnim) timerAnim->Stop();
  if (timerRectTransform) timerRectTransform->transform().localEulerAngles = Vector3::zero();
}

void Timer::Update() {
  if (GameState::curGameState != GameState::States::Game) return;
  if (!Settings::instance || !Settings::instance->timerModeOn) return;

  if (startTimer && !freezeActive) {
    lerpTimer += Time::deltaTime / curTime;
    SetBar(std::max(0.0f, 100 - 100 * lerpTimer));
  }
  const float value = BarValue();
  if (value <= kWarningValue && !isWarning) {
    if (sliderAnim) sliderAnim->Play("TimerWarning");
    isWarning = true;
  }
  if (value <= 0) {
    startTimer = false;
    moveHand = false;
    if (!overtime) {
      if (GameMode::curGameMode == GameMode::Modes::TargetMode) {
        if (TargetController::instance) TargetController::instance->DisableTarget();
      } else if (BallController::instance) {
        BallController::instance->canShoot = false;
      }
      overtime = true;
    }
    // The time-up animation repeats for as long as the bar is empty.
    if (timerAnim && !timerAnim->isPlaying()) {
      RestSlider();
      timerAnim->Play();
    }
  }
  if (freezeActive) {
    freezeTimer += Time::deltaTime;
    if (freezeTimer >= freezeLength) {
      moveHand = true;
      if (fillImage) fillImage->sprite = defaultFill;
      freezeActive = false;
    }
  }
}

void Timer::ResetTimer() {
  overtime = false;
  freezeActive = false;
  freezeTimer = 0;
  lerpTimer = 0;
  curTime = maxTime;
  SetBar(100);
  startTimer = false;
  ResetClockFace();
  isWarning = false;
  RestSlider();
  if (fillImage) fillImage->sprite = defaultFill;
}

void Timer::UpdateTimer() {
  lerpTimer = 0;
  SetBar(100);
  // The last step that would go below the floor is not taken: the period may stay above it.
  if (curTime - decreaseAmount >= minTime) curTime -= decreaseAmount;
  ResetClockFace();
  RestSlider();
  isWarning = false;
  if (sliderAnim) sliderAnim->Play("TimerReset");
}

void Timer::FreezeTimer() {
  freezeTimer = 0;
  freezeActive = true;
  moveHand = false;
  if (fillImage) fillImage->sprite = frozenFill;
  if (sliderAnim) {
    sliderAnim->Stop();
    sliderAnim->Play("TimerReset");
  }
}

Sequence Timer::MoveHand() {
  size_t index = 0;
  for (;;) {
    if (moveHand && !rotations.empty()) {
      if (handRectTransform) handRectTransform->transform().localEulerAngles = {0, 0, rotations[index]};
      index = (index + 1) % rotations.size();
    }
    co_await handWait;
  }
}
