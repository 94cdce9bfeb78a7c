// The languages in the real scene (headless, no renderer): the device language shows on every
// localized label from the first frame; a pick in the language menu switches every label at
// once, every plate follows within a frame and the pick is kept for the profile across a
// restart; a drag of the list scrolls without picking; every word on screen is localized and
// every label fits in all 33 languages.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "flow/game_manager.h"
#include "flow/game_state.h"
#include "language/label_fit.h"
#include "language/language.h"
#include "language/language_button.h"
#include "platform/render/text_renderer.h"
#include "platform/services/localization/localization_manager.h"
#include "platform/services/localization/localization_params.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "platform_sdk/velmora_manager.h"
#include "platform_sdk/velmora_sdk_dummy_impl.h"
#include "progression/settings.h"
#include "progression/user_save_data.h"
#include "scene/scroll_list.h"
#include "scene/style.h"
#include "tests/language/language_fixture.h"
#include "tests/support/game_scene_harness.h"

namespace {

using States = GameState::States;
using T = Language::LanguageType;

class LanguageSceneTest : public GameSceneHarness {
 protected:
  LanguageSceneTest() : GameSceneHarness(3) {}
  void SetUp() override {
    GameSceneHarness::SetUp();
    LocalizationManager::Reset();  // the game's own table, from the assets folder
  }
  void TearDown() override {
    scene.reset();
    Velmora::VelmoraSdkDummyImpl::EditorCurrentProfile.reset();
    Velmora::VelmoraSdkDummyImpl::mLastSentProfile.reset();
    Language::SetDeviceLanguageOverride("");
    LocalizationManager::Reset();
    TextRenderer::SetCjkLanguage("zh");
    GameSceneHarness::TearDown();
  }

  // The program's start, as app/program.cpp does: --lang, the scene, the desktop sign-in (the
  // platform reports the profile after the splash's check). A second start is a restart.
  void Start(const char* deviceLanguage, const char* profile = DesktopSignIn::DEFAULT_PROFILE_ID) {
    ASSERT_TRUE(Language::SetDeviceLanguageOverride(deviceLanguage));
    scene.reset();
    Velmora::VelmoraSdkDummyImpl::mLastSentProfile.reset();
    GameSceneHarness::Start(profile);
  }
  // Past the splash, with the profile applied.
  void PastSplash() {
    GameSceneHarness::PastSplash();
    ASSERT_FALSE(VelmoraManager::instance->inputBlocked()) << "signed in";
  }
  void Tap(const std::string& name) {
    ASSERT_TRUE(WaitLive(name)) << name << " is not live";
    Press(name);
  }
  static LanguageButton& Plate(const char* code) {
    return *Find(std::string("Languages.") + code)->GetComponent<LanguageButton>();
  }
  static Color NameColour(const char* code) {
    return Find(std::string("Languages.") + code)
        ->transform()
        .Find("Face/Name")
        ->gameObject()
        .GetComponent<Text>()
        ->color;
  }

  // Every localized label under these roots (once each; the language menu is a canvas of its
  // own inside the screens canvas).
  static std::vector<Localize*> LabelsUnder(const std::vector<GameObject*>& roots) {
    std::vector<Localize*> out;
    std::set<Localize*> seen;
    for (GameObject* root : roots)
      for (Localize* l : root->GetComponentsInChildren<Localize>(true))
        if (seen.insert(l).second) out.push_back(l);
    return out;
  }
  static std::vector<Localize*> AllLabels() {
    std::vector<GameObject*> roots;
    for (Canvas* c : Canvas::All()) roots.push_back(&c->gameObject());
    return LabelsUnder(roots);
  }
  static Text* LabelOf(const Localize& l) { return l.target ? l.target : l.GetComponent<Text>(); }
  static LocalizationManager::Parameters ParametersOf(const Localize& l) {
    const auto* p = l.GetComponent<LocalizationParams>();
    return p ? p->parameters : LocalizationManager::Parameters{};
  }
  // What the label must show in this language: the package's whole localize step.
  static std::string Expected(const Localize& l, const std::string& code) {
    return LocalizationManager::ApplyTextHook(
        LocalizationManager::ApplyParameters(LocalizationManager::GetTranslation(l.term, code), ParametersOf(l)));
  }
  // The labels of one language that do not show their term in it.
  static std::vector<std::string> WrongLabels(const std::string& code) {
    std::vector<std::string> wrong;
    for (Localize* l : AllLabels())
      if (!l->term.empty() && LabelOf(*l) && LabelOf(*l)->text != Expected(*l, code))
        wrong.push_back(l->gameObject().name + " (" + l->term + "): \"" + LabelOf(*l)->text + "\"");
    return wrong;
  }

  language_test::LocaleEnv env;  // the device language comes from --lang only
};

TEST_F(LanguageSceneTest, TheDeviceLanguageShowsOnEveryLabelFromTheFirstFrameAndWhileSignedIn) {
  Start("th");
  scene->Frame();
  ASSERT_EQ(Language::getInstance()->curGameLanguage, T::Thai);
  EXPECT_EQ(LocalizationManager::CurrentLanguageCode(), "th");
  const std::vector<Localize*> labels = AllLabels();
  EXPECT_GE(labels.size(), 10u);
  EXPECT_EQ(WrongLabels("th"), std::vector<std::string>{});

  // Thai is shaped for its font on the way: the settings title carries the hook's result.
  const Text* title =
      GameManager::instance->settingsGroup->transform().Find("Title/Text")->gameObject().GetComponent<Text>();
  EXPECT_EQ(title->text,
            LocalizationManager::ApplyTextHook(LocalizationManager::GetTranslation("Button/Settings", "th")));
  EXPECT_NE(title->text, LocalizationManager::GetTranslation("Button/Settings", "th")) << "the tone mark is lowered";

  EXPECT_TRUE(Plate("th").isSelected);
  EXPECT_EQ(Plate("th").languageButtonImage->sprite, Sprite::Get("lang_btn_selected"));
  EXPECT_EQ(Plate("en").languageButtonImage->sprite, Sprite::Get("lang_btn_deselected"));
  EXPECT_TRUE(ApproxEqual(NameColour("th"), Style::kWhite));
  EXPECT_TRUE(ApproxEqual(NameColour("en"), Style::kNavy));
  EXPECT_EQ(Settings::instance->languageButtons.size(), static_cast<size_t>(Language::kLanguageCount))
      << "Settings collects the menu's buttons";

  // The signed-in profile carries the --lang language: applied and reported back to the platform.
  PastSplash();
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::Thai);
  EXPECT_TRUE(log.Contains("Using Velmora profile language th"));
  EXPECT_TRUE(log.Contains("VelmoraSdkDummyImpl SetLocale."));
  EXPECT_EQ(WrongLabels("th"), std::vector<std::string>{});
}

TEST_F(LanguageSceneTest, APickSwitchesEveryLabelAtOnceAndIsKeptForTheProfile) {
  Start("en");
  PastSplash();
  Goto(States::Settings);
  Tap("Settings.Languages");
  scene->Frames(kTransitionFrames);
  ASSERT_EQ(GameState::curGameState, States::Languages);
  ASSERT_TRUE(WaitLive("Languages.fr"));

  script.FingerDown(Centre(*Find("Languages.fr")));
  scene->Frame();
  script.FingerUp();
  scene->Frame();  // the click, at the start of this frame
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::French);
  EXPECT_EQ(WrongLabels("fr"), std::vector<std::string>{}) << "every label in the click's frame";
  EXPECT_TRUE(Plate("fr").isSelected) << "the plates follow in the same frame";
  EXPECT_FALSE(Plate("en").isSelected);
  EXPECT_EQ(Plate("en").languageButtonImage->sprite, Sprite::Get("lang_btn_deselected"));
  EXPECT_TRUE(ApproxEqual(NameColour("fr"), Style::kWhite));
  EXPECT_TRUE(ApproxEqual(NameColour("en"), Style::kNavy));
  EXPECT_EQ(UserSaveData::userSaveData->languageCode(), "fr");
  EXPECT_EQ(UserSaveData::userSaveData->language(), static_cast<int>(T::French));

  // F2 signs in to the next local profile, which never picked: its own (device) language; F2
  // twice more comes back to the first profile and its pick.
  script.PressKey(Key::F2);
  scene->Frames(3);
  ASSERT_EQ(UserSaveData::userSaveData->playerID(), DesktopSignIn::LOCAL_PROFILE_IDS[1]);
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::English);
  EXPECT_FALSE(Plate("fr").isSelected);
  for (int i = 0; i < 2; ++i) {
    script.PressKey(Key::F2);
    scene->Frames(3);
  }
  ASSERT_EQ(UserSaveData::userSaveData->playerID(), DesktopSignIn::LOCAL_PROFILE_IDS[0]);
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::French);

  // The next start, on a device in English: the profile's pick from the first frame.
  Start("en");
  scene->Frame();
  PastSplash();
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::French) << "the pick wins over the profile's locale";
  EXPECT_EQ(WrongLabels("fr"), std::vector<std::string>{});
  EXPECT_TRUE(Plate("fr").isSelected);
}

TEST_F(LanguageSceneTest, ADragScrollsTheListWithoutPickingAndTheCurrentLanguageIsInView) {
  Start("vi");
  PastSplash();
  Goto(States::Languages);
  ScrollList& list = *GameManager::instance->languagesGroup->GetComponent<ScrollList>();
  ASSERT_TRUE(WaitLive("Languages.vi")) << "Vietnamese, the last plate, is scrolled into view";
  EXPECT_GT(list.offset(), 0);
  ASSERT_FALSE(Live("Languages.ar")) << "the first plates are out of view";

  // A drag that starts and ends on one plate moves the list, and picks nothing.
  const float before = list.offset();
  script.Drag(Centre(*Find("Languages.ru")), {0, -300}, 10);
  scene->Frames(14);
  EXPECT_LT(list.offset(), before - 200);
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::Vietnamese);

  list.ScrollTo(0);
  Tap("Languages.ar");
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::Arabic) << "a tap still picks";
  EXPECT_EQ(WrongLabels("ar"), std::vector<std::string>{});
  const Transform* row = GameManager::instance->settingsGroup->transform().Find("Panel/Sound/Label");
  ASSERT_NE(row, nullptr);
  EXPECT_FALSE(row->gameObject().GetComponent<Text>()->bold) << "Arabic has no bold face";
}

// Settings shows the profile's stored language number on a profile change; a number outside the
// table names no language, and the language that the stored code chose stays.
TEST_F(LanguageSceneTest, AStoredLanguageNumberOutsideTheTableLeavesTheChosenLanguage) {
  Start("en");
  PastSplash();
  // The save data switches profile (every responder reloads, Settings after Language).
  PlayerPrefs::SetString(std::string("R . ") + UserSaveData::kLanguageCodeKey, "de");
  PlayerPrefs::SetInt(std::string("R . ") + UserSaveData::kLanguageKey, 99);
  UserSaveData::userSaveData->SetPlayerID("R");
  EXPECT_EQ(Language::getInstance()->curGameLanguage, T::German);
  scene->Frame();
  EXPECT_TRUE(Plate("de").isSelected);
  EXPECT_EQ(WrongLabels("de"), std::vector<std::string>{});
}

// Every localized label of every screen, laid out as the renderer lays it out, in every
// language of the table: a text that does not fit (even at its smallest auto-size) is listed.
TEST_F(LanguageSceneTest, EveryLocalizedLabelFitsInEveryLanguage) {
  Start("en");
  const std::vector<Localize*> labels = AllLabels();
  ASSERT_GE(labels.size(), 60u);

  std::vector<std::string> overflows;
  auto check = [&](const Localize& l, const std::string& term) {
    const Text* label = LabelOf(l);
    ASSERT_NE(label, nullptr) << term;
    const Vector2 size = label->GetComponent<RectTransform>()->size();
    for (const LabelFit::Overflow& o : LabelFit::FindOverflows(*label, size, term, ParametersOf(l)))
      overflows.push_back(l.gameObject().name + " " + term + " / " + o.languageCode + ": \"" + o.text + "\" needs " +
                          std::to_string(o.metrics.size.x) + " x " + std::to_string(o.metrics.size.y) + " in " +
                          std::to_string(size.x) + " x " + std::to_string(size.y));
  };
  for (Localize* l : labels) {
    check(*l, l->term);
    if (l->term == "Skins/Tip") check(*l, "Skins/Owed");  // the same hint while a skin is owed
  }
  EXPECT_EQ(overflows, std::vector<std::string>{});
}

// Words on screen come from the terms table. What is left are names: the game's own, the
// languages' (each in its own script), the players' on the leaderboards and their fixed rank
// prefix, shadows copying a localized label, and the developer panel, which only developers
// open.
TEST_F(LanguageSceneTest, EveryWordOnScreenIsLocalized) {
  Start("en");
  scene->Frames(3);
  std::set<const Text*> localized;
  for (Localize* l : AllLabels()) localized.insert(LabelOf(*l));
  auto hasLetters = [](const std::string& s) {
    for (unsigned char c : s)
      if (std::isalpha(c) || c >= 0x80) return true;
    return false;
  };
  auto isName = [](const Text& t) {
    const std::string& name = t.gameObject().name;
    const Transform* parent = t.transform().parent();
    const std::string parentName = parent ? parent->gameObject().name : "";
    if (t.text == "KICKBACK") return true;
    if (parentName == "Face" && name == "Name") return true;  // a language plate
    if (name == "LowPosition" || (parentName.rfind("Row", 0) == 0 && name == "Name")) return true;
    if (name == "Shadow" && parent) {  // the copy of a localized label beside it
      const Transform* label = parent->Find("Text");
      const Text* text = label ? label->gameObject().GetComponent<Text>() : nullptr;
      if (text && text->GetComponent<Localize>() && text->text == t.text) return true;
    }
    for (const Transform* p = &t.transform(); p; p = p->parent())
      if (p->gameObject().name == "DeveloperCanvas") return true;
    return false;
  };
  std::vector<std::string> plain;
  std::set<const Text*> seen;
  for (Canvas* c : Canvas::All())
    for (Text* t : c->gameObject().GetComponentsInChildren<Text>(true))
      if (seen.insert(t).second && !localized.count(t) && hasLetters(t->text) && !isName(*t))
        plain.push_back(t->gameObject().name + ": \"" + t->text + "\"");
  EXPECT_EQ(plain, std::vector<std::string>{});
}

}  // namespace
