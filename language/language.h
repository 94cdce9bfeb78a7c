// Which of the 33 interface languages the game shows, and how it is reported.
//
// The choice, first match wins: the language the player picked in the language menu (saved per
// profile), the language of the platform profile's locale, the device's interface language,
// English. The choice is applied to the localization package (every localized label follows),
// a pick from the menu is saved and reported to the platform as a locale, and the choice is
// made again whenever the save data switches profile.
//
// Scene contract: one Language component, created after UserSaveData. At creation it registers
// itself (the first instance wins) and installs the Thai and Hindi text hook into the localize
// step; before its first frame it registers as a SaveDataChanged responder and applies the
// language.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform_sdk/velmora_sdk.h"
#include "progression/save_data_changed.h"

struct DeviceLocale;

class Language : public Component, public ::SaveDataChanged {
 public:
  using Locale = Velmora::VelmoraSdk::Locale;

  // The stored language value is this number.
  enum class LanguageType {
    Arabic = 0,
    ChineseTrad = 1,
    ChineseSimplified = 2,
    Croation = 3,
    Czech = 4,
    Danish = 5,
    Dutch = 6,
    English = 7,
    Finnish = 8,
    French = 9,
    German = 10,
    Greek = 11,
    Hebrew = 12,
    Hindi = 13,
    Hungarian = 14,
    Indonesian = 15,
    Italian = 16,
    Japanese = 17,
    Korean = 18,
    Malay = 19,
    Norwegian = 20,
    Polish = 21,
    PortugueseBraz = 22,
    PortuguesePT = 23,
    Romanian = 24,
    Russian = 25,
    SpanishES = 26,
    SpanishLatAm = 27,
    Swedish = 28,
    Thai = 29,
    Turkish = 30,
    Ukranian = 31,
    Vietnamese = 32,
  };
  static constexpr int kLanguageCount = 33;

  // Codes. Brazilian Portuguese is "pt-bt" everywhere in the game (save data, lookups and the
  // localization package).
  static constexpr const char* ARABIC = "ar";
  static constexpr const char* CHINESE_TRADITIONAL = "zh-Hant";
  static constexpr const char* CHINESE_SIMP = "zh-Hans";
  static constexpr const char* CROATION = "hr";
  static constexpr const char* CZECH = "cs";
  static constexpr const char* DANISH = "da";
  static constexpr const char* DUTCH = "nl";
  static constexpr const char* ENGLISH = "en";
  static constexpr const char* FINNISH = "fi";
  static constexpr const char* FRENCH = "fr";
  static constexpr const char* GERMAN = "de";
  static constexpr const char* GREEK = "el";
  static constexpr const char* HEBREW = "he";
  static constexpr const char* HINDI = "hi";
  static constexpr const char* HUNGARIAN = "hu";
  static constexpr const char* INDONESIAN = "id";
  static constexpr const char* ITALIAN = "it";
  static constexpr const char* JAPANESE = "ja";
  static constexpr const char* KOREAN = "ko";
  static constexpr const char* MALAY = "ms";
  static constexpr const char* NORWEGIAN = "nb";
  static constexpr const char* POLISH = "pl";
  static constexpr const char* PORTUGUESE_BR = "pt-bt";
  static constexpr const char* PORTUGUESE = "pt";
  static constexpr const char* ROMANIAN = "ro";
  static constexpr const char* RUSSIAN = "ru";
  static constexpr const char* SPANISH_GLOBAL = "es-ES";
  static constexpr const char* SPANISH_LAT_AM = "es-MX";
  static constexpr const char* SWEDISH = "sv";
  static constexpr const char* THAI = "th";
  static constexpr const char* TURKISH = "tr";
  static constexpr const char* UKRANIAN = "uk";
  static constexpr const char* VIETNAMESE = "vi";

  // Display names (as the package's language list holds them; "Ukranian" as it stands).
  static constexpr const char* LANG_NAME_ARABIC = "Arabic";
  static constexpr const char* LANG_NAME_CHINESE_TRADITIONAL = "Chinese (Traditional)";
  static constexpr const char* LANG_NAME_CHINESE_SIMP = "Chinese (Simplified)";
  static constexpr const char* LANG_NAME_CROATION = "Croatian";
  static constexpr const char* LANG_NAME_CZECH = "Czech";
  static constexpr const char* LANG_NAME_DANISH = "Danish";
  static constexpr const char* LANG_NAME_DUTCH = "Dutch";
  static constexpr const char* LANG_NAME_ENGLISH = "English";
  static constexpr const char* LANG_NAME_FINNISH = "Finnish";
  static constexpr const char* LANG_NAME_FRENCH = "French";
  static constexpr const char* LANG_NAME_GERMAN = "German";
  static constexpr const char* LANG_NAME_GREEK = "Greek";
  static constexpr const char* LANG_NAME_HEBREW = "Hebrew";
  static constexpr const char* LANG_NAME_HINDI = "Hindi";
  static constexpr const char* LANG_NAME_HUNGARIAN = "Hungarian";
  static constexpr const char* LANG_NAME_INDONESIAN = "Indonesian";
  static constexpr const char* LANG_NAME_ITALIAN = "Italian";
  static constexpr const char* LANG_NAME_JAPANESE = "Japanese";
  static constexpr const char* LANG_NAME_KOREAN = "Korean";
  static constexpr const char* LANG_NAME_MALAY = "Malay";
  static constexpr const char* LANG_NAME_NORWEGIAN = "Norwegian";
  static constexpr const char* LANG_NAME_POLISH = "Polish";
  static constexpr const char* LANG_NAME_PORTUGUESE_BR = "Portuguese (Brazil)";
  static constexpr const char* LANG_NAME_PORTUGUESE = "Portuguese (Portugal)";
  static constexpr const char* LANG_NAME_ROMANIAN = "Romanian";
  static constexpr const char* LANG_NAME_RUSSIAN = "Russian";
  static constexpr const char* LANG_NAME_SPANISH_GLOBAL = "Spanish (Spain)";
  static constexpr const char* LANG_NAME_SPANISH_LAT_AM = "Spanish (Latin Americas)";
  static constexpr const char* LANG_NAME_SWEDISH = "Swedish";
  static constexpr const char* LANG_NAME_THAI = "Thai";
  static constexpr const char* LANG_NAME_TURKISH = "Turkish";
  static constexpr const char* LANG_NAME_UKRANIAN = "Ukranian";
  static constexpr const char* LANG_NAME_VIETNAMESE = "Vietnamese";

  // The saved code when the player never picked a language.
  static constexpr const char* PROFILE_DEFAULT_LANGUAGE_VAL = "NEED TO SET";
  static constexpr const char* UNSUPPORTED_LANGUAGE = "unsupported";
  static constexpr const char* LANG_NAME_PROFILE_DEFAULT_LANGUAGE_VAL = "NEED TO SET";
  static constexpr const char* LANG_NAME_UNSUPPORTED_LANGUAGE = "unsupported";

  static inline bool isSet = false;
  static inline Language* _language = nullptr;

  LanguageType curGameLanguage = LanguageType::English;
  std::string activeLanguageCode = ENGLISH;
  // The locale last reported to the platform (through the profile gate, when there is one) for
  // a pick from the menu; nullopt before the first pick.
  std::optional<Locale> lastReportedLocale;

  void Awake() override;
  void Start() override;
  ~Language() override;
  void OnSaveDataChanged() override;

  // Registers the instance if none is registered yet (true); otherwise changes nothing (false).
  static bool setLanguage(Language* language);
  // The registered instance, or nullptr.
  static Language* getInstance();

  // Decides and applies the language. `profileLocale` is the locale of the platform profile
  // that is signed in, nullopt when none is (the profile gate passes its current profile's;
  // a profile switch through the save data reads the gate's). Returns the locale to report.
  Locale ApplyPlayerLanguage(const std::optional<Locale>& profileLocale);
  // Applies one language; with saveSetting it is also saved for the profile and reported.
  void SwitchToLanguage(LanguageType language, bool saveSetting);
  // The player picked a language in the language menu.
  void OnLanguageBtnClick(LanguageType language);

  // The game's code for a platform locale; nullopt when the locale has no language.
  static std::optional<std::string> LocaleToLanguage(const Locale& locale);
  // The locale reported to the platform for a language (never a variant).
  static Locale LanguageCodeToLocale(LanguageType language);
  // Display name and code; "English" and "en" for a value outside 0..32.
  static std::string LanguageName(LanguageType language);
  static std::string LanguageCode(LanguageType language);
  // Exact, case-sensitive matches against the 33 codes / display names; English otherwise.
  static LanguageType GetLanguageTypeFromCode(std::string_view code);
  static LanguageType GetLanguageType(std::string_view name);
  static bool IsLanguageCode(std::string_view code);

  // The code for the device's interface language (see the table in language_device.cpp);
  // "en" for every language the game does not take from the device. The override wins.
  static std::string SystemLanguageCode();
  static std::string DeviceLanguageCode(const DeviceLocale& locale);
  // The program's --lang CODE: the device language from now on. CODE is a code of the game
  // ("th", "pt-bt") or a locale name ("de_DE.UTF-8"); "" clears the override. Returns false,
  // with a warning, for a CODE that names no language of the game (the override is cleared).
  static bool SetDeviceLanguageOverride(std::string_view code);
  // Whether a --lang override is in force.
  static bool HasDeviceLanguageOverride();
  // The locale a desktop profile would carry for the device language (the program can give it
  // to the editor profile, so that --lang also holds while a profile is signed in).
  static Locale SystemLanguageLocale();

  // Every language as the localization package's language list (name, code, enabled).
  struct Entry {
    LanguageType type;
    const char* code;
    const char* name;
    const char* localeLanguage;
    const char* localeCountry;  // nullptr: no country
  };
  static const std::array<Entry, kLanguageCount>& Table();
};
