/*
 * Gives a button its press and release feedback, each half working without the other's state.
 */
#include "flow/button_click.h"

#include "flow/haptic_plugin.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/rect_transform.h"
#include "progression/settings.h"

void ButtonClick::ButtonDown(RectTransform* t) {
  // The scale is set outright, not multiplied, so repeated presses do not shrink the button
  // further; ButtonUp assumes a resting scale of 1.
  if (t) t->transform().localScale = {0.9f, 0.9f, 1};
  if (buttonClickSource) buttonClickSource->PlayOneShot(buttonDown);
  // Without a Settings screen yet, haptics count as on (the setting's default).
  bool hapticOff = Settings::instance && Settings::instance->hapticOff;
  if (!hapticOff && HapticPlugin::IsHapticAvailable()) HapticPlugin::Play(HapticPlugin::Type::ImpactLight);
}

void ButtonClick::ButtonUp(RectTransform* t) {
  if (buttonClickSource) buttonClickSource->PlayOneShot(buttonUp);
  if (t) t->transform().localScale = {1, 1, 1};
}
