/*
 * Provides two separate effects: a positional shake and a brief change of the time scale. ShakeCam
 * sets the intensity and starts a repeating call to StartShake, which jitters the camera; while
 * resetPosition is true, Update glides it back to its local origin.
 */
#include "flow/camera_shake.h"

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

void CameraShake::Awake() {
  instance = this;
  BindMethod(startShake, [this] { StartShake(); });
}

CameraShake::~CameraShake() {
  if (instance == this) instance = nullptr;
}

void CameraShake::Start() {
  if (cam)
    camTransform = &cam->transform();
  else
    Log::Warning("CameraShake: no camera set; shakes do nothing");
  shortFreeze.emplace(freezeDuration);
}

void CameraShake::Update() {
  if (!resetPosition || !camTransform) return;
  Vector3 p = camTransform->localPosition;
  if (p == Vector3::zero()) return;
  float step = resetSpeed * Time::deltaTime;
  float len = p.magnitude();
  // The last step lands on zero instead of overshooting: a length of 0.02 with a step of 0.05
  // snaps home.
  camTransform->localPosition = len <= step ? Vector3::zero() : p - p / len * step;
}

void CameraShake::ShakeCam(float intensity) {
  curIntensity_ = intensity;
  // Cancelling first keeps a single repeat running; two would jitter and use up the intensity
  // twice as fast.
  CancelInvoke(startShake);
  InvokeRepeating(startShake, 0, 0.025f);
  // Keeps Update from pulling the camera home against the jitter.
  resetPosition = false;
}

void CameraShake::StartShake() {
  if (camTransform) {
    Vector3 p = camTransform->localPosition;
    Vector3 r = Random::InsideUnitSphere();
    camTransform->localPosition = {p.x + r.x * curIntensity_, p.y + r.y * curIntensity_, 0};
  }
  if (curIntensity_ > 0) {
    curIntensity_ -= decreaseAmount;
  } else if (curIntensity_ < 0) {
    curIntensity_ = 0;
    CancelInvoke(startShake);
    resetPosition = true;
  }
}

void CameraShake::FreezeTime() {
  // An earlier freeze must be stopped, or its end would set the time scale back to 1 during the
  // new one.
  StopSequence(startFreeze);
  StartSequence(StartFreeze(), startFreeze);
}

Sequence CameraShake::StartFreeze() {
  Time::timeScale = freezeTime;
  co_await (shortFreeze ? *shortFreeze : Wait(freezeDuration));
  Time::timeScale = 1;
}
