// The layout records of the language menu, filled by the scene: which languages are listed, the
// button template, where the first button goes and the step between buttons. They have no
// behaviour at run time; the scene reads them when it builds the menu.
#pragma once

#include <vector>

#include "language/language.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/prefab.h"

class LanguageButton;
class RectTransform;
class Sprite;
class Transform;

struct LanguageData {
  Language::LanguageType language = Language::LanguageType::English;
  const Sprite* languageSprite = nullptr;  // picture of the language's name
};

class GenerateLanguageButtons : public Component {
 public:
  Prefab buttonTemplate;                                 // scene: one language button
  std::vector<LanguageData> supportedLangugaes;          // scene: every language with its picture
  std::vector<Language::LanguageType> includeLanguages;  // scene: the languages to list, in order
  Transform* buttonParent = nullptr;                     // scene
  std::vector<LanguageButton*> languageButtons;          // the buttons made
  Vector3 startPos;                                      // scene: the first button's position
  Vector3 offset;                                        // scene: step from one button to the next
  RectTransform* scrollContent = nullptr;                // scene: the scroll area

  // Where the button at this place of includeLanguages goes.
  Vector3 PositionOf(int index) const { return startPos + offset * static_cast<float>(index); }
};

class LanguageButtonManager : public Component {
 public:
  Vector3 startPos;                              // scene
  Vector3 offset;                                // scene
  Prefab buttonTemplate;                         // scene
  std::vector<LanguageButton*> languageButtons;  // scene
};
