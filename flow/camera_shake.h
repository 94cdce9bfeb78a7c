// The camera shake of baskets and rim hits, and a brief slow-down of the game clock.
//
// ShakeCam(i) steps the camera every 0.025 s of game time: each step adds a random offset of
// radius curIntensity to its local position (the offsets add up, so it wanders) and shrinks
// the radius by decreaseAmount. Once the radius has gone below 0, the steps stop and the camera
// glides back to (0, 0, 0) at resetSpeed. A new ShakeCam replaces a running shake.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"

class Camera;

class CameraShake : public Component {
 public:
  static inline CameraShake* instance = nullptr;

  float decreaseAmount;  // scene: radius lost per step
  float freezeTime;      // scene: the time scale during a slow-down
  float freezeDuration;  // scene: seconds of game time
  Camera* cam = nullptr;  // scene
  bool resetPosition = false;
  float resetSpeed;  // scene: local units per second

  void Awake() override;
  void Start() override;
  void Update() override;
  ~CameraShake() override;

  void ShakeCam(float intensity);
  // Slows the game clock to freezeTime for freezeDuration seconds of game time, then back to 1.
  void FreezeTime();
  // The shake step, scheduled by name.
  void StartShake();

  float curIntensity() const { return curIntensity_; }

 private:
  Sequence StartFreeze();

  float curIntensity_ = 0;
  Transform* camTransform = nullptr;
  std::optional<Wait> shortFreeze;
  const std::string startShake = "StartShake";
  const std::string startFreeze = "StartFreeze";
};
