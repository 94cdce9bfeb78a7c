/*
 * Keeps two Text components in step by writing every change to both, skipping a null one; reads
 * come from the label alone.
 */
#include "language/shadow_text.h"

#include "platform/services/localization/localization_params.h"
#include "platform/ui/graphic.h"

namespace {

void SetSize(Text* t, float size) {
  if (!t) return;
  t->maxSize = size;
  // An auto-sizing text keeps its current fontSize and only gets a new upper limit.
  if (!t->autoSize) t->fontSize = size;
}

}  // namespace

const std::string& ShadowText::text() const {
  // Static, so the returned reference stays valid when there is no label.
  static const std::string kNone;
  return textLabel ? textLabel->text : kNone;
}

void ShadowText::SetText(std::string_view value) {
  for (Text* t : {textLabel, textShadow})
    if (t) t->text = std::string(value);
}

float ShadowText::fontSize() const {
  if (!textLabel) return 0;
  return textLabel->autoSize ? textLabel->maxSize : textLabel->fontSize;
}

void ShadowText::SetFontSize(float size) {
  SetSize(textLabel, size);
  SetSize(textShadow, size);
}

void ShadowText::SetParameterValue(std::string_view key, std::string_view value) {
  for (Text* t : {textLabel, textShadow})
    if (auto* params = t ? t->GetComponent<LocalizationParams>() : nullptr) params->SetParameterValue(key, value);
}
