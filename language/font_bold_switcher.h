// Turns bold type off on its label for the scripts whose fonts have no bold (Arabic, Simplified
// Chinese, Hindi, Thai) and on for every other language. It acts on each localization of the
// game (a language change), not before the first one: until then the label stays as authored.
#pragma once

#include "language/language.h"
#include "platform/core/component.h"

class Text;

class FontBoldSwitcher : public Component {
 public:
  Text* text = nullptr;  // the label on the same object, taken before the first frame
  bool wasBold = false;  // whether the label used bold when it started
  Language::LanguageType curLanguage = Language::LanguageType::English;  // the language then
  bool startFontStyle = false;                                           // kept for the scene; not used
  bool didModify = false;                                                // kept for the scene; not used

  void Start() override;
  ~FontBoldSwitcher() override;

  static bool AllowsBold(Language::LanguageType language);

 private:
  void OnLocalize();
  int listener_ = 0;
};
