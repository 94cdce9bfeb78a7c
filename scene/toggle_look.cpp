/*
 * Each LateUpdate turns the knob's x into one fraction that sets the on track's alpha and picks
 * the icon.
 */
#include "scene/toggle_look.h"

#include "platform/core/transform.h"
#include "platform/ui/graphic.h"

float ToggleLook::OnAmount() const {
  return knob ? Mathf::InverseLerp(offX, onX, knob->localPosition.x) : 0.0f;
}

void ToggleLook::LateUpdate() {
  const float on = OnAmount();
  if (onTrack) onTrack->color.a = on;
  if (icon && iconOff) icon->sprite = on >= 0.5f ? iconOn : iconOff;
}
