// One button of the language menu: pressing it picks its language (Language::OnLanguageBtnClick),
// and its background shows whether its language is the current one. Every button follows a
// change within one frame.
//
// Scene contract: bind the button's click to OnClick (also bound by name, "OnClick"); set
// `language`, `languageButtonImage`, `selectedButton` and `deselectedButton`.
#pragma once

#include "language/language.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

class Image;
class Sprite;

class LanguageButton : public Component {
 public:
  Language::LanguageType language = Language::LanguageType::English;  // scene
  Image* languageButtonImage = nullptr;                               // scene: the background
  const Sprite* selectedButton = nullptr;                             // scene
  const Sprite* deselectedButton = nullptr;                           // scene
  Image* languageTextImage = nullptr;                                 // scene: the name's picture; not changed
  Color selectedColor;                                                // scene; not used by code
  Color deselectedColor;                                              // scene; not used by code
  bool isSelected = false;                                            // the state last shown

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnClick();
  // Shows the selected state if the current language is this button's.
  void UpdateSelection();

 private:
  bool IsCurrent() const;
  void Show(bool selected);
};
