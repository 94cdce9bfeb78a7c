// The language menu (Parts 5.1, 5.2): a screen of its own canvas (Settings looks its buttons up
// there) with the 33 interface languages in a scrolling, masked list, each button showing the
// language's own name, and the home button.
#include <iterator>
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/scene_navigation.h"
#include "scene/screens/screens.h"
#include "scene/scroll_list.h"
#include "scene/ui_kit.h"

namespace {

// The languages in the order of Language.LanguageType: code (the button's automation name) and
// the language's name in itself.
struct LanguageEntry {
  const char* code;
  const char* ownName;
};
constexpr LanguageEntry kLanguages[] = {
    {"ar", "العربية"},
    {"zh-Hant", "繁體中文"},
    {"zh-Hans", "简体中文"},
    {"hr", "Hrvatski"},
    {"cs", "Čeština"},
    {"da", "Dansk"},
    {"nl", "Nederlands"},
    {"en", "English"},
    {"fi", "Suomi"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"el", "Ελληνικά"},
    {"he", "עברית"},
    {"hi", "हिन्दी"},
    {"hu", "Magyar"},
    {"id", "Bahasa Indonesia"},
    {"it", "Italiano"},
    {"ja", "日本語"},
    {"ko", "한국어"},
    {"ms", "Bahasa Melayu"},
    {"nb", "Norsk"},
    {"pl", "Polski"},
    {"pt-bt", "Português (Brasil)"},
    {"pt", "Português (Portugal)"},
    {"ro", "Română"},
    {"ru", "Русский"},
    {"es-ES", "Español (España)"},
    {"es-MX", "Español (Latinoamérica)"},
    {"sv", "Svenska"},
    {"th", "ไทย"},
    {"tr", "Türkçe"},
    {"uk", "Українська"},
    {"vi", "Tiếng Việt"},
};
constexpr const char* kCurrentLanguage = "en";  // the language before any profile is applied

constexpr Vector2 kButtonSize = {430, 117};
constexpr float kColumnX = 222;
constexpr float kRowStep = 132;
constexpr float kTopPad = 16;
constexpr Vector2 kViewport = {900, 1150};

}  // namespace

void BuildLanguagesScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "Languages", true);
  GameObject& root = *s.root;
  b.languageCanvas = root.GetComponent<Canvas>();

  Ui::Title(root, "Title", "LANGUAGE", {0, 810}, 110, Style::kNavy);
  // A see-through card: the white language plates stand out on it.
  Image& card = Ui::Card(root, "Card", "panel_card", {0, -20}, {960, 1240});
  card.color = Color(1, 1, 1, 0.45f);
  Ui::Intro(s, card.gameObject());

  RectTransform& viewport = Ui::Element(card.gameObject(), "Viewport", {0, 8}, kViewport);
  viewport.gameObject().AddComponent<RectMask2D>();
  const int rows = (static_cast<int>(std::size(kLanguages)) + 1) / 2;
  const float height = kTopPad * 2 + rows * kRowStep - (kRowStep - kButtonSize.y);
  RectTransform& content = Ui::Element(viewport.gameObject(), "Content", {0, 0}, {kViewport.x, height}, {0.5f, 1});
  content.pivot = {0.5f, 1};

  for (size_t i = 0; i < std::size(kLanguages); ++i) {
    const LanguageEntry& lang = kLanguages[i];
    const bool current = std::string(lang.code) == kCurrentLanguage;
    const float x = i % 2 == 0 ? -kColumnX : kColumnX;
    const float y = -kTopPad - kButtonSize.y / 2 - static_cast<float>(i / 2) * kRowStep;
    Ui::ButtonParts p = Ui::CardButton(b, content.gameObject(), std::string("Lang_") + lang.code,
                                       std::string("Languages.") + lang.code,
                                       current ? "lang_btn_selected" : "lang_btn_deselected", {0, 0}, kButtonSize);
    p.rect->Anchor({0.5f, 1}).Pos(x, y);
    // The plate's face is its top 112 px; the tick disc sits at the right end.
    Ui::Label(*p.face, "Name", lang.ownName, {-36, 4}, {320, 80}, 44, current ? Style::kWhite : Style::kNavy)
        .bold = true;
    // Later: LanguageButton (language, selected / deselected sprites; OnClick switches the language)
  }

  root.AddComponentWith<ScrollList>([&](ScrollList& list) {
    list.viewport = &viewport;
    list.content = &content;
    list.screen = s.raycaster;
    list.contentHeight = height;
  });

  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "Languages.Home", Ui::Look::RoundWhite, "icon_home", "", {0, -815});
  home.button->AddListener([nav = b.nav] { nav->OnHomeBtnClick(); });
  Ui::Intro(s, *home.obj);
  b.languages = s;
}
