/*
 * Ties one button to its entry in UnlockSkin: the price label is refilled at every enable, and a
 * press hands over id.
 */
#include "progression/skin_button.h"

#include <string>

#include "platform/core/log.h"
#include "platform/ui/graphic.h"
#include "progression/unlock_skin.h"

void SkinButton::Awake() {
  BindMethod("OnClick", [this] { OnClick(); });
}

void SkinButton::OnEnable() {
  if (priceTxt && UnlockSkin::instance) priceTxt->text = std::to_string(UnlockSkin::instance->Price(id));
}

void SkinButton::OnClick() {
  if (!UnlockSkin::instance) {
    Log::Warning("SkinButton: no UnlockSkin; the press is ignored");
    return;
  }
  UnlockSkin::instance->SelectSkin(id);
}
