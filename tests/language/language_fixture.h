// A small scene for the language tests: a memory save store, UserSaveData, and a terms table
// with every language of the game, where the term "Code" reads as the language's own code.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "language/language.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/text_renderer.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/services/localization/localize.h"
#include "platform/store/memory_preference_store.h"
#include "platform/store/player_prefs.h"
#include "platform/ui/graphic.h"
#include "progression/user_save_data.h"

namespace language_test {

// Clears the locale environment for a test (the device language then comes from the override
// or from what the test sets) and puts it back afterwards.
class LocaleEnv {
 public:
  LocaleEnv() {
    for (size_t i = 0; i < kVars.size(); ++i) {
      const char* v = std::getenv(kVars[i]);
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
      unsetenv(kVars[i]);
    }
  }
  ~LocaleEnv() {
    for (size_t i = 0; i < kVars.size(); ++i) saved_[i] ? setenv(kVars[i], saved_[i]->c_str(), 1) : unsetenv(kVars[i]);
  }
  void Device(const char* locale) { setenv("LC_ALL", locale, 1); }

 private:
  static constexpr std::array<const char*, 4> kVars{"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  std::array<std::optional<std::string>, 4> saved_;
};

inline TermsTable TestTable() {
  std::string header = "Key", code = "Code", best = "Best";
  for (const Language::Entry& e : Language::Table()) {
    header += std::string("\t") + e.code;
    code += std::string("\t") + e.code;
    best += std::string("\t") + e.code + " {SCORE}";
  }
  return TermsTable::Parse(header + "\n" + code + "\n" + best + "\n", "test.tsv");
}

class LanguageTest : public ::testing::Test {
 protected:
  LanguageTest() {
    PlayerPrefs::Install(&store);
    LocalizationManager::Reset();
    LocalizationManager::SetTable(TestTable());
    Language::SetDeviceLanguageOverride("");
    save = &scene.CreateGameObject("UserSaveData").AddComponent<UserSaveData>();
  }
  ~LanguageTest() override {
    Language::SetDeviceLanguageOverride("");
    LocalizationManager::Reset();
    TextRenderer::SetCjkLanguage("zh");
    PlayerPrefs::Install(nullptr);
  }

  Language& MakeLanguage() { return scene.CreateGameObject("Language").AddComponent<Language>(); }
  Text& CodeLabel() {
    GameObject& obj = scene.CreateGameObject("CodeLabel");
    Text& t = obj.AddComponent<Text>();
    obj.AddComponentWith<Localize>([](Localize& l) { l.term = "Code"; });
    return t;
  }

  LocaleEnv env;
  MemoryPreferenceStore store;
  LogCapture log;
  Scene scene;
  UserSaveData* save = nullptr;
};

}  // namespace language_test
