/*
 * Works by polling: a click only forwards the choice to the Language singleton, and Update swaps
 * the sprite once curGameLanguage and isSelected disagree.
 */
#include "language/language_button.h"

#include "platform/ui/graphic.h"

void LanguageButton::Awake() {
  BindMethod("OnClick", [this] { OnClick(); });
}

void LanguageButton::Start() { UpdateSelection(); }

void LanguageButton::Update() {
  if (IsCurrent() != isSelected) Show(!isSelected);
}

void LanguageButton::OnClick() {
  if (Language* l = Language::getInstance()) l->OnLanguageBtnClick(language);
}

void LanguageButton::UpdateSelection() {
  // Only the selected case is drawn here; otherwise the scene's own sprite stays until the
  // selection changes.
  if (IsCurrent()) Show(true);
}

bool LanguageButton::IsCurrent() const {
  const Language* l = Language::getInstance();
  return l && l->curGameLanguage == language;
}

void LanguageButton::Show(bool selected) {
  if (languageButtonImage) languageButtonImage->sprite = selected ? selectedButton : deselectedButton;
  isSelected = selected;
}
