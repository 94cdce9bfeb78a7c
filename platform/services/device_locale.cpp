/*
 * Splits locale names into language, script and country. FromEnvironment parses one base name and,
 * only if that yields a language, lets a colon-separated preference list override it. Parse works
 * on views into its argument, trimming the name before splitting it.
 */
#include "platform/services/device_locale.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

// The view points into the environment's own storage, so it must not be kept across a change to
// that variable.
std::string_view Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string_view(v) : std::string_view();
}

bool AllAlpha(std::string_view s) {
  // The cast matters because isalpha is undefined for the negative values a signed char can hold.
  for (char c : s)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return !s.empty();
}

}  // namespace

DeviceLocale DeviceLocale::Parse(std::string_view name) {
  DeviceLocale out;
  std::string_view modifier;
  // The modifier comes off before the codeset: "sr_RS.UTF-8@latin" leaves "latin" and then
  // "sr_RS".
  if (size_t at = name.find('@'); at != std::string_view::npos) {
    modifier = name.substr(at + 1);
    name = name.substr(0, at);
  }
  if (size_t dot = name.find('.'); dot != std::string_view::npos) name = name.substr(0, dot);  // codeset
  if (name.empty() || name == "C" || name == "POSIX") return out;

  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end so that the last part is pushed too, which also means parts is
  // never empty.
  for (size_t i = 0; i <= name.size(); ++i)
    if (i == name.size() || name[i] == '_' || name[i] == '-') {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  if (!AllAlpha(parts[0]) || parts[0].size() < 2 || parts[0].size() > 3) return out;
  for (char c : parts[0]) out.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view p = parts[i];
    // A script counts only before any country, and the first of each wins: "zh_Hant_TW" gives
    // "Hant" and "TW".
    if (p.size() == 4 && AllAlpha(p) && out.script.empty() && out.country.empty()) {
      out.script += static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
      for (char c : p.substr(1)) out.script += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if ((p.size() == 2 && AllAlpha(p)) || (p.size() == 3 && std::isdigit(static_cast<unsigned char>(p[0])))) {
      if (out.country.empty())
        for (char c : p) out.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  if (out.script.empty()) {
    if (modifier == "latin")
      out.script = "Latn";
    else if (modifier == "cyrillic")
      out.script = "Cyrl";
  }
  return out;
}

DeviceLocale DeviceLocale::FromEnvironment() {
  std::string_view base;
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    base = Env(var);
    if (!base.empty()) break;
  }
  DeviceLocale locale = Parse(base);
  if (!locale.determined()) return locale;  // GNU ignores LANGUAGE under the C locale
  std::string_view list = Env("LANGUAGE");
  while (!list.empty()) {
    size_t colon = list.find(':');
    // Without a colon the count is npos, so substr takes the whole rest. Entries that give no
    // language are skipped.
    DeviceLocale entry = Parse(list.substr(0, colon));
    if (entry.determined()) return entry;
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return locale;
}
