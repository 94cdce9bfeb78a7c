/*
 * Ties a label to the localization step through a listener: Start registers it, each call decides
 * the weight afresh, and the destructor removes it because the callback holds this.
 */
#include "language/font_bold_switcher.h"

#include "platform/services/localization/localization_manager.h"
#include "platform/ui/graphic.h"

namespace {

Language::LanguageType CurrentLanguage() {
  // SwitchToLanguage sets curGameLanguage before it changes the package's language, so a callback
  // from that change already reads the new value.
  if (const Language* l = Language::getInstance()) return l->curGameLanguage;
  return Language::GetLanguageTypeFromCode(LocalizationManager::CurrentLanguageCode());
}

}  // namespace

bool FontBoldSwitcher::AllowsBold(Language::LanguageType language) {
  using T = Language::LanguageType;
  return language != T::Arabic && language != T::ChineseSimplified && language != T::Hindi && language != T::Thai;
}

void FontBoldSwitcher::Start() {
  text = GetComponent<Text>();
  if (text) wasBold = text->bold;
  curLanguage = CurrentLanguage();
  // An id of 0 means not registered.
  if (listener_ == 0) listener_ = LocalizationManager::AddLocalizeListener([this] { OnLocalize(); });
}

FontBoldSwitcher::~FontBoldSwitcher() {
  if (listener_ != 0) LocalizationManager::RemoveLocalizeListener(listener_);
}

void FontBoldSwitcher::OnLocalize() {
  // The label may have been removed from the object since.
  if (!text || GetComponent<Text>() != text) return;
  text->bold = AllowsBold(CurrentLanguage());
}
