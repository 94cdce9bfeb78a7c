/*
 * Multiplies the alphas of enclosing groups into a graphic's colour, and maps a slider's value to
 * its bar's fill.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"

// Includes a group on the element itself: 0.5 inside another 0.5 gives 0.25.
float Graphic::groupAlpha() const {
  float a = 1;
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* g = t->gameObject().GetComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

Color Graphic::effectiveColor() const {
  Color c = color;
  c.a *= groupAlpha();
  return c;
}

void Slider::SetValue(float v) {
  value_ = Mathf::Clamp(v, minValue, maxValue);
  if (fill) fill->fillAmount = normalizedValue();
}

// An empty or reversed range gives 0 and avoids dividing by zero; 15 in 10..20 gives 0.5.
float Slider::normalizedValue() const {
  return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.0f;
}
