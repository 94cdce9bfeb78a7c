// The language menu (Parts 5.1, 5.2): a screen of its own canvas (Settings collects its buttons
// there) with the 33 interface languages in a scrolling, masked list, and the home button. Each
// plate is a LanguageButton: pressing it picks its language, and its plate (accent with a tick
// for the current language, white otherwise) and name colour follow the current language
// within a frame. A drag of the list is a scroll, never a pick.
#include <iterator>
#include <string>

#include "flow/menu_buttons.h"
#include "language/language.h"
#include "language/language_button.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "scene/screens/screens.h"
#include "scene/scroll_list.h"
#include "scene/ui_kit.h"

namespace {

using LanguageType = Language::LanguageType;

// Each language's name in itself, in the order of Language::LanguageType. Names are not
// localized: a player looks for their own language's name.
constexpr const char* kOwnNames[] = {
    "العربية",
    "繁體中文",
    "简体中文",
    "Hrvatski",
    "Čeština",
    "Dansk",
    "Nederlands",
    "English",
    "Suomi",
    "Français",
    "Deutsch",
    "Ελληνικά",
    "עברית",
    "हिन्दी",
    "Magyar",
    "Bahasa Indonesia",
    "Italiano",
    "日本語",
    "한국어",
    "Bahasa Melayu",
    "Norsk",
    "Polski",
    "Português (Brasil)",
    "Português (Portugal)",
    "Română",
    "Русский",
    "Español (España)",
    "Español (Latinoamérica)",
    "Svenska",
    "ไทย",
    "Türkçe",
    "Українська",
    "Tiếng Việt",
};
static_assert(std::size(kOwnNames) == Language::kLanguageCount);

constexpr Vector2 kButtonSize = {430, 117};
constexpr float kColumnX = 222;
constexpr float kRowStep = 132;
constexpr float kTopPad = 16;
constexpr Vector2 kViewport = {900, 1150};

// The name on a plate takes the plate's look: white on the accent plate, navy on the white one.
// After LanguageButton's Update, so both change in the same frame.
class LanguageNameLook : public Component {
 public:
  LanguageButton* button = nullptr;
  Text* name = nullptr;
  void LateUpdate() override {
    if (button && name) name->color = button->isSelected ? Style::kWhite : Style::kNavy;
  }
};

// Each time the menu opens, the list scrolls so that the current language's plate is in view
// (a player in Thai finds Thai ticked without searching for it).
class ShowCurrentLanguage : public Component {
 public:
  ScrollList* list = nullptr;
  GraphicRaycaster* screen = nullptr;
  float rowStep = 0;
  float viewportHeight = 0;
  void Update() override {
    const bool live = screen && screen->enabled();
    if (live && !wasLive_ && list) {
      if (const Language* l = Language::getInstance()) {
        const int row = static_cast<int>(l->curGameLanguage) / 2;
        const float top = kTopPad + static_cast<float>(row) * rowStep;
        const float bottom = top + kButtonSize.y;
        if (top < list->offset() || bottom > list->offset() + viewportHeight)
          list->ScrollTo(top - (viewportHeight - kButtonSize.y) / 2);
      }
    }
    wasLive_ = live;
  }

 private:
  bool wasLive_ = false;
};

}  // namespace

void BuildLanguagesScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "Languages", true);
  GameObject& root = *s.root;
  b.languageCanvas = root.GetComponent<Canvas>();

  Ui::Title(root, "Title", Ui::Term{"Languages/Title"}, {0, 810}, 110, Style::kNavy);
  // A see-through card: the white language plates stand out on it.
  Image& card = Ui::Card(root, "Card", "panel_card", {0, -20}, {960, 1240});
  card.color = Color(1, 1, 1, 0.45f);
  Ui::Intro(s, card.gameObject());

  RectTransform& viewport = Ui::Element(card.gameObject(), "Viewport", {0, 8}, kViewport);
  viewport.gameObject().AddComponent<RectMask2D>();
  const int rows = (Language::kLanguageCount + 1) / 2;
  const float height = kTopPad * 2 + rows * kRowStep - (kRowStep - kButtonSize.y);
  RectTransform& content = Ui::Element(viewport.gameObject(), "Content", {0, 0}, {kViewport.x, height}, {0.5f, 1});
  content.pivot = {0.5f, 1};

  ScrollList& list = root.AddComponentWith<ScrollList>([&](ScrollList& l) {
    l.viewport = &viewport;
    l.content = &content;
    l.screen = s.raycaster;
    l.contentHeight = height;
  });

  for (int i = 0; i < Language::kLanguageCount; ++i) {
    const auto type = static_cast<LanguageType>(i);
    const std::string code = Language::LanguageCode(type);
    const float x = i % 2 == 0 ? -kColumnX : kColumnX;
    const float y = -kTopPad - kButtonSize.y / 2 - static_cast<float>(i / 2) * kRowStep;
    // Authored as not chosen: LanguageButton shows the current language before the first frame.
    Ui::ButtonParts p = Ui::CardButton(b, content.gameObject(), "Lang_" + code, "Languages." + code,
                                       "lang_btn_deselected", {0, 0}, kButtonSize);
    p.rect->Anchor({0.5f, 1}).Pos(x, y);
    // The plate's face is its top 112 px; the tick disc sits at the right end.
    Text& name = Ui::Label(*p.face, "Name", kOwnNames[i], {-36, 4}, {320, 80}, 44, Style::kNavy);
    name.bold = true;

    LanguageButton& button = p.obj->AddComponentWith<LanguageButton>([&](LanguageButton& lb) {
      lb.language = type;
      lb.languageButtonImage = p.image;
      lb.selectedButton = Sprite::Get("lang_btn_selected");
      lb.deselectedButton = Sprite::Get("lang_btn_deselected");
      lb.selectedColor = Style::kWhite;
      lb.deselectedColor = Style::kNavy;
    });
    p.obj->AddComponentWith<LanguageNameLook>([&](LanguageNameLook& look) {
      look.button = &button;
      look.name = &name;
    });
    p.button->AddListener([&button, list = &list] {
      if (!list->dragged()) button.CallMethod("OnClick");
    });
  }

  root.AddComponentWith<ShowCurrentLanguage>([&](ShowCurrentLanguage& show) {
    show.list = &list;
    show.screen = s.raycaster;
    show.rowStep = kRowStep;
    show.viewportHeight = kViewport.y;
  });

  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "Languages.Home", Ui::Look::RoundWhite, "icon_home", "", {0, -815});
  home.button->AddListener([mb = b.menuButtons] { mb->OnHomeBtnClick(); });
  Ui::Intro(s, *home.obj);
  b.languages = s;
}
