#include "language/language.h"

#include "language/script_text_hook.h"
#include "platform/core/log.h"
#include "platform/render/text_renderer.h"
#include "platform/services/localization/localization_manager.h"
#include "platform_sdk/velmora_manager.h"
#include "progression/analytics_manager.h"
#include "progression/user_save_data.h"

namespace {

// The locale of the profile the gate holds; none without a gate or a signed-in profile.
std::optional<Language::Locale> CurrentProfileLocale() {
  if (!VelmoraManager::instance) return std::nullopt;
  auto profile = VelmoraManager::instance->GetCurrProfile();
  if (!profile) return std::nullopt;
  return profile->locale;
}

}  // namespace

bool Language::setLanguage(Language* language) {
  if (isSet) return false;
  _language = language;
  isSet = true;
  return true;
}

Language* Language::getInstance() { return _language; }

void Language::Awake() {
  setLanguage(this);
  // The package's language list and the localize step's hook belong to the language service.
  std::vector<LocalizationManager::LanguageData> list;
  for (const Entry& e : Table()) list.push_back({e.name, e.code, true});
  LocalizationManager::SetLanguages(std::move(list));
  ScriptTextHook::Install();
}

Language::~Language() {
  if (_language == this) {
    _language = nullptr;
    isSet = false;
  }
}

void Language::Start() {
  if (UserSaveData::userSaveData) UserSaveData::userSaveData->AddResponder(this);
  ApplyPlayerLanguage(CurrentProfileLocale());
}

void Language::OnSaveDataChanged() { ApplyPlayerLanguage(CurrentProfileLocale()); }

Language::Locale Language::ApplyPlayerLanguage(const std::optional<Locale>& profileLocale) {
  std::string saved = PROFILE_DEFAULT_LANGUAGE_VAL;
  if (UserSaveData* save = UserSaveData::userSaveData; save && save->hasLanguageCodeSet()) {
    // An empty saved code is the store's null: the player never picked.
    std::string code = save->languageCode();
    if (!code.empty()) saved = std::move(code);
  }
  std::optional<std::string> profileLanguage;
  if (profileLocale) profileLanguage = LocaleToLanguage(*profileLocale);

  std::string code;
  if (saved != PROFILE_DEFAULT_LANGUAGE_VAL) {
    code = saved;
    Log::Info("Using locally saved language " + code);
  } else if (profileLocale) {
    code = profileLanguage.value_or("");  // no language: English below
    Log::Info("Using Velmora profile language " + code);
  } else {
    code = SystemLanguageCode();
    Log::Info("Using System fallback language " + code);
  }
  const LanguageType type = GetLanguageTypeFromCode(code);
  SwitchToLanguage(type, false);
  return LanguageCodeToLocale(type);
}

void Language::SwitchToLanguage(LanguageType language, bool saveSetting) {
  // A value outside the table is English throughout, so the type and the code always agree.
  if (static_cast<int>(language) < 0 || static_cast<int>(language) >= kLanguageCount) language = LanguageType::English;
  const std::string name = LanguageName(language);
  const std::string code = LanguageCode(language);
  activeLanguageCode = code;
  curGameLanguage = language;

  // Han characters take the language's regional forms (the renderer's hint), before the labels
  // are filled again.
  TextRenderer::SetCjkLanguage(code);
  if (LocalizationManager::HasLanguage(name))
    LocalizationManager::SetCurrentLanguage(name);
  else
    LocalizationManager::SetCurrentLanguageCode(code);

  if (!saveSetting) return;
  if (UserSaveData* save = UserSaveData::userSaveData) {
    save->SetLanguageCode(code);
    save->SetLanguage(static_cast<int>(language));
  }
  lastReportedLocale = LanguageCodeToLocale(language);
  if (VelmoraManager::instance) VelmoraManager::instance->SetLanguageLocale(*lastReportedLocale);
}

void Language::OnLanguageBtnClick(LanguageType language) {
  if (Language* instance = getInstance()) instance->curGameLanguage = language;
  SwitchToLanguage(language, true);
  if (AnalyticsManager::instance)
    AnalyticsManager::instance->RecordLanguageSelectedEvent(LanguageCode(language), LanguageName(language));
}
