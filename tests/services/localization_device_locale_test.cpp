// The desktop's interface language from the locale environment.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/services/device_locale.h"

namespace {

// Checks how DeviceLocale reads a language, script and country out of a locale name, and which
// environment variable supplies that name. The parsing test runs a table of names through Parse,
// covering either separator, odd letter case, encodings and modifiers. The environment test adds
// variables one at a time under an EnvGuard, which clears them first and restores them at the end.
TEST(LocalizationDeviceLocale, ParsesLocaleNames) {
  struct Case {
    const char* name;
    const char* language;
    const char* script;
    const char* country;
  } cases[] = {
      {"en_US.UTF-8", "en", "", "US"},
      {"zh_TW.UTF-8", "zh", "", "TW"},
      {"zh_Hant_TW", "zh", "Hant", "TW"},
      {"zh-hans", "zh", "Hans", ""},
      {"sr_RS@latin", "sr", "Latn", "RS"},
      {"pt-BR", "pt", "", "BR"},
      {"es_419", "es", "", "419"},
      {"de", "de", "", ""},
      {"FR_fr", "fr", "", "FR"},
      {"C", "", "", ""},
      {"POSIX", "", "", ""},
      {"C.UTF-8", "", "", ""},
      {"", "", "", ""},
      {"1x_YY", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeviceLocale l = DeviceLocale::Parse(c.name);
    EXPECT_EQ(l.language, c.language);
    EXPECT_EQ(l.script, c.script);
    EXPECT_EQ(l.country, c.country);
  }
}

// Sets the locale variables for one test and puts the old values back.
class EnvGuard {
 public:
  EnvGuard() {
    for (size_t i = 0; i < kVars.size(); ++i) {
      const char* v = std::getenv(kVars[i]);
      // The value is copied because the pointer from getenv may not survive the unsetenv below. An
      // unset variable is kept as nullopt, distinct from one set to an empty value.
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(kVars[i]);
    }
  }
  ~EnvGuard() {
    // Variables that were unset before are removed again, so later tests in this process see the
    // environment they would have had.
    for (size_t i = 0; i < kVars.size(); ++i) saved_[i] ? setenv(kVars[i], saved_[i]->c_str(), 1) : unsetenv(kVars[i]);
  }
  static void Set(const char* var, const char* value) { setenv(var, value, 1); }

 private:
  static constexpr std::array<const char*, 4> kVars{"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  // Entry i belongs to kVars[i]. A variable missing from kVars would be neither cleared nor
  // restored.
  std::array<std::optional<std::string>, 4> saved_;
};

TEST(LocalizationDeviceLocale, EnvironmentPrecedence) {
  EnvGuard env;
  EXPECT_FALSE(DeviceLocale::FromEnvironment().determined());
  EnvGuard::Set("LANG", "de_DE.UTF-8");
  EXPECT_EQ(DeviceLocale::FromEnvironment().language, "de");
  // The earlier variables stay set, so each step shows the new one winning: LC_MESSAGES over LANG,
  // then LC_ALL over both.
  EnvGuard::Set("LC_MESSAGES", "fr_FR.UTF-8");
  EXPECT_EQ(DeviceLocale::FromEnvironment().language, "fr");
  EnvGuard::Set("LC_ALL", "ja_JP.UTF-8");
  EXPECT_EQ(DeviceLocale::FromEnvironment().language, "ja");
  // LANGUAGE is a colon-separated list in order of preference. The empty entry and xx1 are passed
  // over, pt_BR is the first usable one, and en is not reached.
  EnvGuard::Set("LANGUAGE", ":xx1:pt_BR:en");
  DeviceLocale l = DeviceLocale::FromEnvironment();
  EXPECT_EQ(l.language, "pt");
  EXPECT_EQ(l.country, "BR");
  EnvGuard::Set("LC_ALL", "C");  // GNU reads LANGUAGE only under a real locale
  EXPECT_FALSE(DeviceLocale::FromEnvironment().determined());
}

}  // namespace
