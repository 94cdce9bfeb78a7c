/*
 * Copies the language state into JSON; without a Language the three fields read from it become
 * null rather than missing, while packageCode still comes from the localization package.
 */
#include "language/language_state.h"

#include <nlohmann/json.hpp>

#include "language/language.h"
#include "platform/services/localization/localization_manager.h"

void LanguageState::Write(nlohmann::json& state) {
  nlohmann::json& out = state["language"];
  out["packageCode"] = LocalizationManager::CurrentLanguageCode();
  if (const Language* l = Language::getInstance()) {
    out["code"] = l->activeLanguageCode;
    out["curGameLanguage"] = static_cast<int>(l->curGameLanguage);
    out["name"] = Language::LanguageName(l->curGameLanguage);
  } else {
    out["code"] = nullptr;
    out["curGameLanguage"] = nullptr;
    out["name"] = nullptr;
  }
}
