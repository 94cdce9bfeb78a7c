/*
 * Converts between screen pixels and world units through the rectangle the camera shows, and keeps
 * Camera::main on a camera that woke while there was none. The rectangle is worked out anew in
 * each conversion, so a moved camera or a resized Screen counts at once.
 */
#include "platform/core/camera.h"

#include "platform/core/game_object.h"

int Screen::width = 1080;
int Screen::height = 1920;
Camera* Camera::main = nullptr;

void Camera::Awake() {
  if (!main) main = this;
}

void Camera::OnDestroy() {
  if (main == this) main = nullptr;
}

Camera::~Camera() {
  if (main == this) main = nullptr;
}

float Camera::aspect() const { return Screen::height > 0 ? static_cast<float>(Screen::width) / Screen::height : 1.0f; }

Vector2 Camera::viewMin() const {
  // With size 10 at 1080 x 1920 the aspect is 0.5625, so the view is 11.25 units wide.
  Vector3 c = transform().position();
  return {c.x - orthographicSize * aspect(), c.y - orthographicSize};
}

Vector2 Camera::viewMax() const {
  Vector3 c = transform().position();
  return {c.x + orthographicSize * aspect(), c.y + orthographicSize};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
  Vector2 mn = viewMin(), mx = viewMax();
  float u = Screen::width > 0 ? s.x / Screen::width : 0;
  float v = Screen::height > 0 ? s.y / Screen::height : 0;
  return {mn.x + (mx.x - mn.x) * u, mn.y + (mx.y - mn.y) * v, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
  Vector2 mn = viewMin(), mx = viewMax();
  return {(w.x - mn.x) / (mx.x - mn.x) * Screen::width, (w.y - mn.y) / (mx.y - mn.y) * Screen::height, w.z};
}
