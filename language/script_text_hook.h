// The localize step's text hook: on the final text of every localized label, whatever the
// language, first the Thai adjustment (when the text has Thai), then the Hindi rules (when it
// has Devanagari and a HindiFontAdjuster exists).
#pragma once

#include <string>

class ScriptTextHook {
 public:
  static std::string Apply(std::string text);
  // Makes Apply the localization package's text hook (Language does this at creation).
  static void Install();
};
