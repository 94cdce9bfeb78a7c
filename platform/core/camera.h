// The orthographic camera, centred on its transform, and the size of the game's view in pixels.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class Screen {
 public:
  static int width;   // pixels of the game view (the portrait area inside the window)
  static int height;
};

class Camera : public Component {
 public:
  static Camera* main;

  float orthographicSize = 10;  // half of the visible height, in world units
  Color backgroundColor = Color::white();

  void Awake() override;
  void OnDestroy() override;
  ~Camera() override;

  float aspect() const;
  Vector2 viewMin() const;  // world-space corners of what the camera shows
  Vector2 viewMax() const;
  // Screen pixels (origin bottom-left, y up) to world units and back; z is kept.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
};
