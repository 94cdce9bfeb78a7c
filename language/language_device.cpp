// Language: the device's interface language and the program's --lang override.
#include <utility>

#include "language/language.h"
#include "platform/core/log.h"
#include "platform/services/device_locale.h"

namespace {

std::string& Override() {
  static std::string code;
  return code;
}

// Device language -> the game's code. Hindi, Malay, Brazilian Portuguese and Latin-American
// Spanish never come from the device; every language not listed gives English.
// clang-format off
constexpr std::pair<const char*, const char*> kDeviceLanguages[] = {
    {"ar", "ar"}, {"cs", "cs"}, {"da", "da"}, {"nl", "nl"}, {"en", "en"}, {"fi", "fi"},
    {"fr", "fr"}, {"de", "de"}, {"el", "el"}, {"he", "he"}, {"iw", "he"}, {"hu", "hu"},
    {"id", "id"}, {"in", "id"}, {"it", "it"}, {"ja", "ja"}, {"ko", "ko"}, {"nb", "nb"},
    {"nn", "nb"}, {"no", "nb"}, {"pl", "pl"}, {"pt", "pt"}, {"ro", "ro"}, {"ru", "ru"},
    // Serbo-Croatian: Croatian, Serbian, Bosnian and the old common code.
    {"hr", "hr"}, {"sr", "hr"}, {"bs", "hr"}, {"sh", "hr"},
    {"es", "es-ES"}, {"sv", "sv"}, {"th", "th"}, {"tr", "tr"}, {"uk", "uk"}, {"vi", "vi"},
};
// clang-format on

}  // namespace

std::string Language::DeviceLanguageCode(const DeviceLocale& locale) {
  if (locale.language == "zh") {
    // Chinese counts only with a known script; the country states it on desktops.
    const std::string& s = locale.script;
    const std::string& c = locale.country;
    if (s == "Hans" || (s.empty() && (c == "CN" || c == "SG" || c == "MY"))) return CHINESE_SIMP;
    if (s == "Hant" || (s.empty() && (c == "TW" || c == "HK" || c == "MO"))) return CHINESE_TRADITIONAL;
    return ENGLISH;
  }
  for (const auto& [device, code] : kDeviceLanguages)
    if (locale.language == device) return code;
  return ENGLISH;
}

std::string Language::SystemLanguageCode() {
  if (!Override().empty()) return Override();
  return DeviceLanguageCode(DeviceLocale::FromEnvironment());
}

bool Language::SetDeviceLanguageOverride(std::string_view code) {
  Override().clear();
  if (code.empty()) return true;
  if (IsLanguageCode(code)) {
    Override() = std::string(code);
    return true;
  }
  DeviceLocale locale = DeviceLocale::Parse(code);
  std::string mapped = DeviceLanguageCode(locale);
  if (mapped == ENGLISH && locale.language != "en") {
    Log::Warning(Str("Language: \"", code, "\" is not a language of the game; the device language applies"));
    return false;
  }
  Override() = std::move(mapped);
  return true;
}

bool Language::HasDeviceLanguageOverride() { return !Override().empty(); }

Language::Locale Language::SystemLanguageLocale() {
  return LanguageCodeToLocale(GetLanguageTypeFromCode(SystemLanguageCode()));
}
