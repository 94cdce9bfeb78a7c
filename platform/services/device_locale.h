// The desktop's interface language, read from the locale settings of the environment:
// LC_ALL, then LC_MESSAGES, then LANG (the first that is set and not empty); when that locale
// is a real one (not "C" or "POSIX"), the first usable entry of GNU's LANGUAGE list wins.
// Values look like "zh_TW.UTF-8", "sr_RS@latin", "pt-BR" or "zh_Hant_TW".
#pragma once

#include <string>
#include <string_view>

struct DeviceLocale {
  std::string language;  // ISO 639 code in lower case; "" when undetermined ("C", "POSIX", unset)
  std::string script;    // ISO 15924 in title case ("Hans", "Hant", "Latn"), or ""
  std::string country;   // ISO 3166 in upper case, or ""

  // The locale of the environment at the time of the call.
  static DeviceLocale FromEnvironment();
  // One locale name; anything it cannot read gives an undetermined locale.
  static DeviceLocale Parse(std::string_view name);
  bool determined() const { return !language.empty(); }
};
