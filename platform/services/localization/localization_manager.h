// The localization package: the terms table, the list of languages, the current language, a
// term's text in it (English when a translation is missing), named parameters, the text hook of
// the localize step and the event raised after every localization. Static; main thread only.
//
// The table is assets/localization/terms.tsv (format in terms_table.h), loaded once, the first
// time anything needs it. The current language starts as English ("en").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/localization/terms_table.h"

class Localize;

class LocalizationManager {
 public:
  struct LanguageData {
    std::string name;  // display name, e.g. "Portuguese (Brazil)"
    std::string code;  // column code in the terms table, e.g. "pt-bt"
    bool enabled = true;
  };
  using Parameters = std::vector<std::pair<std::string, std::string>>;
  // Rewrites a label's final text (the game installs its Thai and Hindi adjustments here).
  using TextHook = std::function<std::string(std::string)>;

  // Loads the terms table from the assets folder unless one is loaded already.
  static void InitializeIfNeeded();
  // Uses this table from now on (tests and tools); the current language stays.
  static void SetTable(TermsTable table);
  static const TermsTable& table();
  // Back to the state at program start: no table, no language list, English, no hook, no
  // listeners, no warnings remembered (tests).
  static void Reset();

  // The language list (scene data). Until one is set, it is the table's codes, each its own name.
  static void SetLanguages(std::vector<LanguageData> languages);
  static std::vector<LanguageData> languages();

  // Whether the list holds an enabled language of that display name; with allowDiscardingRegion
  // a name also matches when both agree without their region part ("Spanish (Spain)" and
  // "Spanish (Latin Americas)" both read "Spanish"). `initialize` loads the table first.
  static bool HasLanguage(std::string_view name, bool allowDiscardingRegion = true, bool initialize = true,
                          bool skipDisabled = true);

  static const std::string& CurrentLanguage();      // display name
  static const std::string& CurrentLanguageCode();  // table code
  // Switch by display name (exact, else ignoring the region) or by code (exact, else the same
  // base language, "es" for "es-AR"). A change re-localizes every label and then raises the
  // localize event; the same language again does nothing. Unknown: one warning, no change,
  // false.
  static bool SetCurrentLanguage(std::string_view name);
  static bool SetCurrentLanguageCode(std::string_view code);

  // The term's text in the current language (or in `code`). A missing translation gives the
  // English text with one warning per term and language; an unknown term gives the key itself
  // with one warning per term.
  static std::string GetTranslation(std::string_view term);
  static std::string GetTranslation(std::string_view term, std::string_view code);
  // Every "{NAME}" of the text replaced by that parameter's value; other braces stay.
  static std::string ApplyParameters(std::string_view text, const Parameters& parameters);

  static void SetTextHook(TextHook hook);
  // The installed hook applied to a text (the text unchanged without one).
  static std::string ApplyTextHook(std::string text);

  // Localizes every label (active or not), then raises the localize event.
  static void LocalizeAll();
  // Listeners of the localize event, called in the order they were added. The id removes one;
  // a listener may remove itself while it runs.
  static int AddLocalizeListener(std::function<void()> listener);
  static void RemoveLocalizeListener(int id);

  // Grows by one at each change of language (labels use it to skip work when nothing changed).
  static uint64_t languageGeneration();

  // Internal: every Localize component registers for LocalizeAll.
  static void Register(Localize* label);
  static void Unregister(Localize* label);

 private:
  static bool Switch(const LanguageData& language);
};
