/*
 * Pins a UI text to a world sprite: switching this component on or off does the same to the text's
 * object, and LateUpdate projects a point on the sprite through the main camera to place it.
 */
#include "scene/world_label.h"

#include "platform/core/camera.h"
#include "platform/input/input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_renderer.h"

void WorldLabel::OnEnable() {
  if (label) label->gameObject().SetActive(true);
  LateUpdate();
}

void WorldLabel::OnDisable() {
  if (label) label->gameObject().SetActive(false);
}

void WorldLabel::LateUpdate() {
  if (!label || !follow || !Camera::main) return;
  const Transform& t = follow->transform();
  // The offset is scaled with the sprite: 0.5 up at scale 2 is one world unit.
  const Vector3 screen = Camera::main->WorldToScreenPoint(t.TransformPoint({offset.x, offset.y, 0}));
  // The canvas's own frame: origin bottom-left, 1080 units across the view.
  const Vector2 canvas = Input::ScreenToCanvas({screen.x, screen.y});
  label->GetComponent<RectTransform>()->Pos(canvas.x, canvas.y);
  const float s = t.lossyScale().x;
  label->transform().localScale = {s, s, 1};
  label->color.a = baseAlpha * follow->color.a;
}
