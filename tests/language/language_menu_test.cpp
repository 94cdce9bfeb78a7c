// The language menu's buttons, the bold switch per script and the shadowed label.
#include "language/font_bold_switcher.h"
#include "language/language_button.h"
#include "language/shadow_text.h"
#include "platform/services/localization/localization_params.h"
#include "platform/ui/sprite.h"
#include "tests/language/language_fixture.h"

namespace language_test {
namespace {

using T = Language::LanguageType;

// The three sprites are told apart by address alone, so a check can name the look a button shows
// without loading any picture.
class LanguageMenuTest : public LanguageTest {
 protected:
  LanguageButton& Button(T language) {
    GameObject& obj = scene.CreateGameObject(Language::LanguageCode(language));
    Image& image = obj.AddComponent<Image>();
    image.sprite = &authored;
    return obj.AddComponentWith<LanguageButton>([&](LanguageButton& b) {
      b.language = language;
      b.languageButtonImage = &image;
      b.selectedButton = &selected;
      b.deselectedButton = &deselected;
    });
  }
  const Sprite* Shown(LanguageButton& b) { return b.languageButtonImage->sprite; }

  Sprite authored, selected, deselected;
};

TEST_F(LanguageMenuTest, EveryButtonFollowsTheCurrentLanguageWithinAFrame) {
  // The fixture leaves the language override empty, so LC_ALL decides here, and en_GB comes out as
  // English.
  env.Device("en_GB.UTF-8");
  MakeLanguage();
  LanguageButton& english = Button(T::English);
  LanguageButton& french = Button(T::French);
  // A button that has not yet been current is left unpainted: after this frame French still shows
  // its authored sprite, and English gets the deselected one only once it has lost the selection.
  scene.Frame();
  EXPECT_EQ(Shown(english), &selected);
  EXPECT_EQ(Shown(french), &authored) << "a button that is not current keeps its authored look at first";

  // The handler is named by a string, so the compiler will not notice a rename of OnClick; the
  // ASSERT stops the test here instead.
  ASSERT_TRUE(french.CallMethod("OnClick"));
  EXPECT_EQ(Shown(french), &authored) << "buttons follow in their next update";
  scene.Frame();
  EXPECT_EQ(Shown(french), &selected);
  EXPECT_EQ(Shown(english), &deselected);
  EXPECT_TRUE(french.isSelected);
  EXPECT_FALSE(english.isSelected);
  EXPECT_EQ(save->languageCode(), "fr");
}

// The loop takes its languages from the table, so one added later is expected to allow bold unless
// it joins this list. The two Chinese entries differ: Simplified forbids bold, Traditional allows
// it.
TEST(FontBoldSwitcherRule, BoldPerLanguage) {
  for (const Language::Entry& e : Language::Table()) {
    const bool noBold =
        e.type == T::Arabic || e.type == T::ChineseSimplified || e.type == T::Hindi || e.type == T::Thai;
    EXPECT_EQ(FontBoldSwitcher::AllowsBold(e.type), !noBold) << e.code;
  }
}

// Thai forbids bold, which makes it the telling start: a switcher that already acted in its first
// frame would clear title.bold and fail the check below.
TEST_F(LanguageMenuTest, BoldFollowsEachLanguageChangeNotTheStart) {
  env.Device("th_TH.UTF-8");
  Language& language = MakeLanguage();
  GameObject& obj = scene.CreateGameObject("Title");
  Text& title = obj.AddComponent<Text>();
  title.bold = true;
  FontBoldSwitcher& switcher = obj.AddComponent<FontBoldSwitcher>();
  scene.Frame();
  ASSERT_EQ(language.curGameLanguage, T::Thai);
  EXPECT_TRUE(title.bold) << "stays as authored until the first language change";
  EXPECT_TRUE(switcher.wasBold);
  EXPECT_EQ(switcher.curLanguage, T::Thai);

  // The expected values alternate, so each step has to change the label. Hindi clears bold, so
  // when German sets it again the value must come from the remembered wasBold, not from the label.
  const std::pair<T, bool> steps[] = {
      {T::Hindi, false}, {T::German, true}, {T::ChineseSimplified, false}, {T::ChineseTrad, true}, {T::Arabic, false}};
  for (const auto& [to, bold] : steps) {
    // No frame runs between the switch and the check, so the new weight must be in place when
    // SwitchToLanguage returns.
    language.SwitchToLanguage(to, false);
    EXPECT_EQ(title.bold, bold) << Language::LanguageCode(to);
  }
}

class ShadowTextTest : public LanguageTest {
 protected:
  Text& Part(const char* name, bool withParams) {
    GameObject& obj = scene.CreateGameObject(name, &holder);
    Text& t = obj.AddComponent<Text>();
    if (withParams) obj.AddComponent<LocalizationParams>();
    obj.AddComponentWith<Localize>([](Localize& l) { l.term = "Best"; });
    return t;
  }
  // Base classes are constructed before members, so scene already exists when this initializer
  // uses it.
  GameObject& holder = scene.CreateGameObject("Best");
};

TEST_F(ShadowTextTest, TextAndSizeGoToBoth) {
  ShadowText& s = holder.AddComponent<ShadowText>();
  s.textLabel = &Part("Text", true);
  s.textShadow = &Part("Shadow", true);
  s.SetText("42");
  EXPECT_EQ(s.text(), "42");
  EXPECT_EQ(s.textShadow->text, "42");

  // Only the label auto-sizes, so one call lands in two different fields: 90 becomes the label's
  // maxSize and the shadow's fontSize.
  s.textLabel->autoSize = true;
  s.SetFontSize(90);
  EXPECT_EQ(s.fontSize(), 90);
  EXPECT_EQ(s.textLabel->maxSize, 90);
  EXPECT_EQ(s.textShadow->fontSize, 90) << "a label that does not auto-size takes it as its size";
}

TEST_F(ShadowTextTest, ParametersReachOnlyTheLabelsThatHaveThem) {
  ShadowText& s = holder.AddComponent<ShadowText>();
  s.textLabel = &Part("Text", true);
  s.textShadow = &Part("Shadow", false);
  s.SetParameterValue("SCORE", "07");
  // The term "Best" reads "en {SCORE}" in the test table. The label has parameters and fills in
  // 07, while the shadow has none and keeps the placeholder.
  EXPECT_EQ(s.text(), "en 07");
  EXPECT_EQ(s.textShadow->text, "en {SCORE}");

  LocalizationManager::SetCurrentLanguageCode("de");
  EXPECT_EQ(s.text(), "de 07") << "the parameter stays through a language change";

  // The shadow gains its parameters after the first SetParameterValue, so the next call has to
  // find a component that was not there before.
  s.textShadow->gameObject().AddComponent<LocalizationParams>();
  s.SetParameterValue("SCORE", "08");
  EXPECT_EQ(s.text(), "de 08");
  EXPECT_EQ(s.textShadow->text, "de 08");
}

}  // namespace
}  // namespace language_test
