// Language: the 33 languages with their codes, names and reported locales, and the lookups.
#include "language/language.h"

namespace {
using L = Language;
using T = Language::LanguageType;

// Find uses the enum value as an index, so row i must hold the LanguageType whose value is i; a
// row added or moved here needs the same change in the enum. The last two columns are the reported
// locale, where a null country means that none is reported.
constexpr std::array<Language::Entry, Language::kLanguageCount> kTable{{
    {T::Arabic, L::ARABIC, L::LANG_NAME_ARABIC, "ar", nullptr},
    {T::ChineseTrad, L::CHINESE_TRADITIONAL, L::LANG_NAME_CHINESE_TRADITIONAL, "zh-Hant", "HK"},
    {T::ChineseSimplified, L::CHINESE_SIMP, L::LANG_NAME_CHINESE_SIMP, "zh-Hans", "Hans"},
    {T::Croation, L::CROATION, L::LANG_NAME_CROATION, "hr", nullptr},
    {T::Czech, L::CZECH, L::LANG_NAME_CZECH, "cs", nullptr},
    {T::Danish, L::DANISH, L::LANG_NAME_DANISH, "da", nullptr},
    {T::Dutch, L::DUTCH, L::LANG_NAME_DUTCH, "nl", nullptr},
    {T::English, L::ENGLISH, L::LANG_NAME_ENGLISH, "en", nullptr},
    {T::Finnish, L::FINNISH, L::LANG_NAME_FINNISH, "fi", nullptr},
    {T::French, L::FRENCH, L::LANG_NAME_FRENCH, "fr", nullptr},
    {T::German, L::GERMAN, L::LANG_NAME_GERMAN, "de", nullptr},
    {T::Greek, L::GREEK, L::LANG_NAME_GREEK, "el", nullptr},
    {T::Hebrew, L::HEBREW, L::LANG_NAME_HEBREW, "he", nullptr},
    {T::Hindi, L::HINDI, L::LANG_NAME_HINDI, "hi", nullptr},
    {T::Hungarian, L::HUNGARIAN, L::LANG_NAME_HUNGARIAN, "hu", nullptr},
    {T::Indonesian, L::INDONESIAN, L::LANG_NAME_INDONESIAN, "id", nullptr},
    {T::Italian, L::ITALIAN, L::LANG_NAME_ITALIAN, "it", nullptr},
    {T::Japanese, L::JAPANESE, L::LANG_NAME_JAPANESE, "ja", nullptr},
    {T::Korean, L::KOREAN, L::LANG_NAME_KOREAN, "ko", nullptr},
    {T::Malay, L::MALAY, L::LANG_NAME_MALAY, "ms", nullptr},
    {T::Norwegian, L::NORWEGIAN, L::LANG_NAME_NORWEGIAN, "nb", nullptr},
    {T::Polish, L::POLISH, L::LANG_NAME_POLISH, "pl", nullptr},
    {T::PortugueseBraz, L::PORTUGUESE_BR, L::LANG_NAME_PORTUGUESE_BR, "pt", "BR"},
    {T::PortuguesePT, L::PORTUGUESE, L::LANG_NAME_PORTUGUESE, "pt", "PT"},
    {T::Romanian, L::ROMANIAN, L::LANG_NAME_ROMANIAN, "ro", nullptr},
    {T::Russian, L::RUSSIAN, L::LANG_NAME_RUSSIAN, "ru", nullptr},
    {T::SpanishES, L::SPANISH_GLOBAL, L::LANG_NAME_SPANISH_GLOBAL, "es", "ES"},
    {T::SpanishLatAm, L::SPANISH_LAT_AM, L::LANG_NAME_SPANISH_LAT_AM, "es", "MX"},
    {T::Swedish, L::SWEDISH, L::LANG_NAME_SWEDISH, "sv", nullptr},
    {T::Thai, L::THAI, L::LANG_NAME_THAI, "th", nullptr},
    {T::Turkish, L::TURKISH, L::LANG_NAME_TURKISH, "tr", nullptr},
    {T::Ukranian, L::UKRANIAN, L::LANG_NAME_UKRANIAN, "uk", nullptr},
    {T::Vietnamese, L::VIETNAMESE, L::LANG_NAME_VIETNAMESE, "vi", nullptr},
}};

// Gives the row of a language, or null when the value lies outside the table, as a number cast to
// the enum can. Callers choose their own fallback.
const Language::Entry* Find(T language) {
  const int i = static_cast<int>(language);
  return i >= 0 && i < Language::kLanguageCount ? &kTable[static_cast<size_t>(i)] : nullptr;
}

}  // namespace

const std::array<Language::Entry, Language::kLanguageCount>& Language::Table() { return kTable; }

// Builds the locale to report from the last two columns. PortugueseBraz gives language "pt" with
// country "BR"; French gives "fr" and leaves the country unset.
Language::Locale Language::LanguageCodeToLocale(LanguageType language) {
  const Entry* e = Find(language);
  // An out-of-range value is reported as English, so e can be dereferenced below.
  if (!e) e = Find(LanguageType::English);
  Locale locale;
  locale.language = e->localeLanguage;
  if (e->localeCountry) locale.country = e->localeCountry;
  return locale;
}

std::string Language::LanguageName(LanguageType language) {
  const Entry* e = Find(language);
  return e ? e->name : LANG_NAME_ENGLISH;
}

std::string Language::LanguageCode(LanguageType language) {
  const Entry* e = Find(language);
  return e ? e->code : ENGLISH;
}

// Exact, case-sensitive search by code. An unknown code also gives English, so a caller that must
// tell the two apart asks IsLanguageCode first, as SetDeviceLanguageOverride does.
Language::LanguageType Language::GetLanguageTypeFromCode(std::string_view code) {
  for (const Entry& e : kTable)
    if (code == e.code) return e.type;
  return LanguageType::English;
}

// Same search by the name column, with the same English fallback.
Language::LanguageType Language::GetLanguageType(std::string_view name) {
  for (const Entry& e : kTable)
    if (name == e.name) return e.type;
  return LanguageType::English;
}

bool Language::IsLanguageCode(std::string_view code) {
  for (const Entry& e : kTable)
    if (code == e.code) return true;
  return false;
}

// Goes from a reported locale back to a language code. Only Spanish and Portuguese need the
// country, because two rows share each of those languages. An empty language gives no result
// instead of a default.
std::optional<std::string> Language::LocaleToLanguage(const Locale& locale) {
  // The platform's JSON reader turns a null language into an empty one.
  if (locale.language.empty()) return std::nullopt;
  // Works on a copy, since the locale is const; a missing country becomes an empty string and
  // falls to the default of each pair below.
  std::string country = locale.country.value_or("");
  // Lowers ASCII letters only, so "MX" and "mx" compare alike whatever the C locale is.
  for (char& c : country) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // Only Mexico selects the Latin American code: "es" with "AR" or without a country gives
  // SPANISH_GLOBAL.
  if (locale.language == "es") return country == "mx" ? SPANISH_LAT_AM : SPANISH_GLOBAL;
  // Here the default is Brazilian: "pt" without a country gives PORTUGUESE_BR.
  if (locale.language == "pt") return country == "pt" ? PORTUGUESE : PORTUGUESE_BR;
  // Passed through without a table lookup, so the result may be a code that IsLanguageCode
  // rejects.
  return locale.language;
}
