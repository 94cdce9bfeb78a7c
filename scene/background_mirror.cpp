/*
 * Copies sprite and colour each frame; without both pointers it does nothing.
 */
#include "scene/background_mirror.h"

#include "platform/ui/graphic.h"
#include "platform/ui/sprite_renderer.h"

void BackgroundMirror::LateUpdate() {
  if (!source || !target) return;
  target->sprite = source->sprite;
  target->color = source->color;
}
