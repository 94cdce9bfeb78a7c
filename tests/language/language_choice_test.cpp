// Language selection: the choice order (saved pick, profile locale, device language, English),
// "pt-bt", lookups outside the table, the locales reported to the platform, the device language
// and the --lang override.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "language/language_state.h"
#include "platform/services/device_locale.h"
#include "tests/language/language_fixture.h"

namespace language_test {
namespace {

using T = Language::LanguageType;
using Locale = Language::Locale;

// Leaves the variant unset, so comparing with the result also checks that no variant is reported.
Locale L(const char* language, std::optional<std::string> country = std::nullopt) {
  Locale l;
  l.language = language;
  l.country = std::move(country);
  return l;
}

// One row holds the three possible sources of a language, followed by what applying them must
// choose, log and report.
struct ChoiceCase {
  const char* name;
  std::optional<std::string> saved;  // the saved language code, if any
  std::optional<Locale> profile;     // the signed-in profile's locale, if any
  const char* device;                // LC_ALL
  const char* code;                  // the language chosen
  const char* logLine;
  Locale reported;
};

// The first source that has something decides, and later ones are not tried even if its code is
// unusable: a saved "xx" ends in English although the profile is German, and a profile "zh" ends
// in English although the device is Japanese. The log names the code as found, before the fall
// back to English. An empty saved code and "NEED TO SET" both count as no pick, so the profile or
// device decides.
TEST_F(LanguageTest, ChoiceOrder) {
  // clang-format off
  const ChoiceCase cases[] = {
      {"device in Simplified Chinese", {}, {}, "zh_CN.UTF-8",
       "zh-Hans", "Using System fallback language zh-Hans", L("zh-Hans", "Hans")},
      {"profile es-MX", {}, L("es", "MX"), "en_US.UTF-8",
       "es-MX", "Using Velmora profile language es-MX", L("es", "MX")},
      {"profile pt-BR", {}, L("pt", "BR"), "C",
       "pt-bt", "Using Velmora profile language pt-bt", L("pt", "BR")},
      {"profile pt-PT", {}, L("pt", "PT"), "C",
       "pt", "Using Velmora profile language pt", L("pt", "PT")},
      {"profile pt without country", {}, L("pt"), "C",
       "pt-bt", "Using Velmora profile language pt-bt", L("pt", "BR")},
      {"profile es-ES in upper case", {}, L("es", "ES"), "C",
       "es-ES", "Using Velmora profile language es-ES", L("es", "ES")},
      {"saved fr over a German profile", "fr", L("de", "DE"), "it_IT",
       "fr", "Using locally saved language fr", L("fr")},
      {"profile zh without script", {}, L("zh", "CN"), "ja_JP",
       "en", "Using Velmora profile language zh", L("en")},
      {"profile without language", {}, L(""), "ja_JP",
       "en", "Using Velmora profile language ", L("en")},
      {"profile beats device", {}, L("en", "US"), "de_DE",
       "en", "Using Velmora profile language en", L("en")},
      {"device undetermined", {}, {}, "C",
       "en", "Using System fallback language en", L("en")},
      {"device in Hindi", {}, {}, "hi_IN",
       "en", "Using System fallback language en", L("en")},
      {"empty saved code counts as never picked", "", {}, "th_TH.UTF-8",
       "th", "Using System fallback language th", L("th")},
      {"saved code outside the table", "xx", L("de"), "C",
       "en", "Using locally saved language xx", L("en")},
      {"saved default value", "NEED TO SET", L("de"), "C",
       "de", "Using Velmora profile language de", L("de")},
  };
  // clang-format on
  Language& language = MakeLanguage();
  // The Language and the label are shared by all rows, so each row also checks a switch away from
  // the language the row before it left active.
  Text& label = CodeLabel();
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the previous row's pick; otherwise a saved code would win over this row's profile and
    // device.
    store.DeleteAll();
    if (c.saved) save->SetLanguageCode(*c.saved);
    env.Device(c.device);
    // Cleared after the setup, so the count of 1 below covers only the call under test.
    log.Clear();

    Locale reported = language.ApplyPlayerLanguage(c.profile);
    EXPECT_EQ(language.activeLanguageCode, c.code);
    // Codes outside the table resolve to English here as well, so the enum, the code and the
    // localization manager have to agree in every row.
    EXPECT_EQ(language.curGameLanguage, Language::GetLanguageTypeFromCode(c.code));
    EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), c.code);
    EXPECT_EQ(label.text, c.code);
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(log.Count(c.logLine), 1);
    EXPECT_FALSE(language.lastReportedLocale.has_value()) << "only a pick from the menu is reported";
    EXPECT_EQ(save->languageCode(), c.saved.value_or("")) << "an applied language is not saved";
  }
}

TEST_F(LanguageTest, AppliedBeforeTheFirstFrameAndOnEveryProfileSwitch) {
  env.Device("ko_KR.UTF-8");
  Language& language = MakeLanguage();
  // The device language is not applied on creation but in the first frame, so code that reads the
  // language earlier sees English.
  EXPECT_EQ(language.activeLanguageCode, "en") << "English until its first frame";
  scene.Frame();
  EXPECT_EQ(language.curGameLanguage, T::Korean);

  // No frame runs from here on: switching the player applies the language at once. Picks are
  // stored per player, so A's "fr" must not show up under B and must return with A.
  save->SetPlayerID("A");
  save->SetLanguageCode("fr");
  save->SetPlayerID("B");  // B never picked: the device language again
  EXPECT_EQ(language.curGameLanguage, T::Korean);
  save->SetPlayerID("A");
  EXPECT_EQ(language.curGameLanguage, T::French);
}

TEST_F(LanguageTest, PickingALanguageSavesAndReportsIt) {
  env.Device("de_DE");
  Language& language = MakeLanguage();
  scene.Frame();
  language.OnLanguageBtnClick(T::Thai);
  EXPECT_EQ(save->languageCode(), "th");
  // A pick is stored both as a code and as the enum's number, and the two must stay in step.
  EXPECT_EQ(save->language(), 29);
  // ASSERT rather than EXPECT, because the next lines dereference the optional.
  ASSERT_TRUE(language.lastReportedLocale.has_value());
  EXPECT_EQ(*language.lastReportedLocale, L("th"));
  EXPECT_FALSE(language.lastReportedLocale->variant.has_value());
  EXPECT_EQ(TextRenderer::CjkLanguage(), "th");

  // Later profile reports no longer change this profile's language.
  language.ApplyPlayerLanguage(L("es", "MX"));
  EXPECT_EQ(language.curGameLanguage, T::Thai);

  language.OnLanguageBtnClick(T::PortugueseBraz);
  // The game's own code for Brazilian Portuguese is "pt-bt", while the locale reported outside is
  // pt with country BR. Saves and text tables rely on the former, so the two must not be unified.
  EXPECT_EQ(save->languageCode(), "pt-bt");
  EXPECT_EQ(save->language(), 22);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "pt-bt");
  EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Portuguese (Brazil)");
  EXPECT_EQ(*language.lastReportedLocale, L("pt", "BR"));

  nlohmann::json state;
  LanguageState::Write(state);
  EXPECT_EQ(state["language"]["code"], "pt-bt");
  EXPECT_EQ(state["language"]["curGameLanguage"], 22);
  EXPECT_EQ(state["language"]["packageCode"], "pt-bt");
}

// Creating a second instance does not replace the first, and an explicit setLanguage is refused
// with false while one is set.
TEST_F(LanguageTest, TheFirstInstanceWins) {
  Language& first = MakeLanguage();
  Language& second = MakeLanguage();
  EXPECT_EQ(Language::getInstance(), &first);
  EXPECT_TRUE(Language::isSet);
  EXPECT_FALSE(Language::setLanguage(&second));
  EXPECT_EQ(Language::getInstance(), &first);
}

TEST(LanguageLookups, CodesNamesAndValuesOutsideTheTable) {
  // The enum runs from 0 to 32, so 40 and -1 lie beyond either end; lookups with such values give
  // English instead of reading outside the table.
  EXPECT_EQ(Language::LanguageName(static_cast<T>(40)), "English");
  EXPECT_EQ(Language::LanguageCode(static_cast<T>(40)), "en");
  EXPECT_EQ(Language::LanguageName(static_cast<T>(-1)), "English");
  EXPECT_EQ(Language::LanguageCodeToLocale(static_cast<T>(40)), L("en"));

  EXPECT_EQ(Language::GetLanguageTypeFromCode("pt-bt"), T::PortugueseBraz);
  EXPECT_EQ(Language::LanguageCode(T::PortugueseBraz), "pt-bt");
  // Codes match exactly, including case and separator, and whatever does not match becomes
  // English. A caller therefore cannot tell an unknown code from "en" by the result.
  for (const char* notACode : {"pt-br", "PT-BT", "pt_BR", "zh", "", "NEED TO SET", "unsupported"})
    EXPECT_EQ(Language::GetLanguageTypeFromCode(notACode), T::English) << notACode;
  // Names are matched by the table's own spelling: "Ukranian" is found and "Ukrainian" is not,
  // while the name of T::Croation is "Croatian".
  EXPECT_EQ(Language::GetLanguageType("Ukranian"), T::Ukranian);
  EXPECT_EQ(Language::GetLanguageType("Croatian"), T::Croation);
  for (const char* notAName : {"Ukrainian", "english", "Portuguese", ""})
    EXPECT_EQ(Language::GetLanguageType(notAName), T::English) << notAName;

  // Every language round-trips through its code, its name and its reported locale.
  for (const Language::Entry& e : Language::Table()) {
    SCOPED_TRACE(e.code);
    EXPECT_EQ(Language::GetLanguageTypeFromCode(Language::LanguageCode(e.type)), e.type);
    EXPECT_EQ(Language::GetLanguageType(Language::LanguageName(e.type)), e.type);
    // The reported locale has to lead back to the same code, or a profile that returns it would
    // select another language. For Brazilian Portuguese that is pt-bt to pt/BR and back to pt-bt.
    const Locale reported = Language::LanguageCodeToLocale(e.type);
    EXPECT_FALSE(reported.variant.has_value());
    EXPECT_EQ(Language::LocaleToLanguage(reported).value(), e.code);
  }
}

// A country is given only where it separates variants of one language, as with es/ES and es/MX;
// the other rows have the language alone. Simplified Chinese carries the script name "Hans" in the
// country field.
TEST(LanguageLookups, ReportedLocales) {
  const struct {
    T type;
    Locale locale;
  } cases[] = {
      {T::Arabic, L("ar")},
      {T::ChineseTrad, L("zh-Hant", "HK")},
      {T::ChineseSimplified, L("zh-Hans", "Hans")},
      {T::Croation, L("hr")},
      {T::English, L("en")},
      {T::Hindi, L("hi")},
      {T::Norwegian, L("nb")},
      {T::PortugueseBraz, L("pt", "BR")},
      {T::PortuguesePT, L("pt", "PT")},
      {T::SpanishES, L("es", "ES")},
      {T::SpanishLatAm, L("es", "MX")},
      {T::Thai, L("th")},
      {T::Ukranian, L("uk")},
      {T::Vietnamese, L("vi")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Language::LanguageCodeToLocale(c.type), c.locale) << Language::LanguageCode(c.type);
  // Pins the last value and the table's size together: values 0 to 32 make 33 entries. The number
  // is written to the save, so inserting a language in the middle would change the meaning of
  // existing picks.
  EXPECT_EQ(static_cast<int>(T::Vietnamese), 32);
  EXPECT_EQ(Language::Table().size(), 33u);
}

// Country case does not matter, as "Mx" and "pT" show. For Spanish, MX selects es-MX, while AR or
// no country gives es-ES; for Portuguese, PT selects "pt", while AO gives "pt-bt". An unknown
// language such as "xx" is passed through unchecked and becomes English only when it is applied.
TEST(LanguageLookups, ProfileLocales) {
  EXPECT_FALSE(Language::LocaleToLanguage(L("")).has_value());
  EXPECT_EQ(Language::LocaleToLanguage(L("es", "Mx")).value(), "es-MX");
  EXPECT_EQ(Language::LocaleToLanguage(L("es", "AR")).value(), "es-ES");
  EXPECT_EQ(Language::LocaleToLanguage(L("es")).value(), "es-ES");
  EXPECT_EQ(Language::LocaleToLanguage(L("pt", "pT")).value(), "pt");
  EXPECT_EQ(Language::LocaleToLanguage(L("pt", "AO")).value(), "pt-bt");
  EXPECT_EQ(Language::LocaleToLanguage(L("zh-Hant", "TW")).value(), "zh-Hant");
  EXPECT_EQ(Language::LocaleToLanguage(L("xx", "YY")).value(), "xx");
}

// Device languages follow rules of their own: pt_BR gives "pt" and es_MX gives "es-ES", unlike the
// same locales from a profile. For Chinese the script outranks the region, so zh_Hans_HK is
// Simplified, and a bare zh falls to English. Hindi is in the game but not chosen from the device.
// Related or older codes are folded in, such as sr and bs to hr, nn and no to nb, and iw to he.
TEST(LanguageDevice, DeviceLanguages) {
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN", "zh-Hans"},  {"zh_SG", "zh-Hans"},   {"zh_TW", "zh-Hant"},
      {"zh_HK", "zh-Hant"},  {"zh_Hant", "zh-Hant"}, {"zh_Hans_HK", "zh-Hans"},
      {"zh", "en"},          {"hi_IN", "en"},        {"ms_MY", "en"},
      {"pt_BR", "pt"},       {"es_MX", "es-ES"},     {"sr_RS", "hr"},
      {"bs_BA", "hr"},       {"nn_NO", "nb"},        {"no", "nb"},
      {"iw_IL", "he"},       {"in_ID", "id"},        {"ca_ES", "en"},
      {"sk_SK", "en"},       {"is_IS", "en"},        {"C", "en"},
      {"ja_JP.UTF-8", "ja"}, {"uk_UA", "uk"},        {"vi_VN", "vi"},
  };
  for (const auto& [locale, code] : cases)
    EXPECT_EQ(Language::DeviceLanguageCode(DeviceLocale::Parse(locale)), code) << locale;
}

TEST_F(LanguageTest, DeviceLanguageOverride) {
  env.Device("fr_FR.UTF-8");
  EXPECT_EQ(Language::SystemLanguageCode(), "fr");
  // "hi" is accepted here although a device set to hi_IN gives English. The override takes either
  // a code of the game or a device-style locale such as de_DE.UTF-8.
  EXPECT_TRUE(Language::SetDeviceLanguageOverride("hi"));  // explicit: any language of the game
  EXPECT_EQ(Language::SystemLanguageCode(), "hi");
  EXPECT_TRUE(Language::SetDeviceLanguageOverride("de_DE.UTF-8"));
  EXPECT_EQ(Language::SystemLanguageCode(), "de");
  EXPECT_TRUE(Language::SetDeviceLanguageOverride("pt-bt"));
  EXPECT_EQ(Language::SystemLanguageLocale(), L("pt", "BR"));

  // A rejected value also drops the override set before it: the result is the device's "fr", not
  // the earlier "pt-bt".
  EXPECT_FALSE(Language::SetDeviceLanguageOverride("xx"));
  EXPECT_TRUE(log.Contains("Language: \"xx\" is not a language of the game; the device language applies"));
  EXPECT_EQ(Language::SystemLanguageCode(), "fr");

  // Set before the first frame, since that is when the language is chosen. The override stands in
  // for the device language, so it is logged as the system fallback and still ranks below a saved
  // pick or a profile.
  Language::SetDeviceLanguageOverride("th");
  Language& language = MakeLanguage();
  scene.Frame();
  EXPECT_EQ(language.curGameLanguage, T::Thai);
  EXPECT_TRUE(log.Contains("Using System fallback language th"));
}

}  // namespace
}  // namespace language_test
