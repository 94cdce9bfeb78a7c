// The main menu: the title badge with its colour-cycling dots, the play button, the
// fold-out column of round buttons behind its arrow, the mode chooser with its raycast blocker
// and the full-screen button that folds the column out again.
#include <functional>
#include <iterator>
#include <string>

#include "flow/lerp_ui.h"
#include "flow/main_menu.h"
#include "flow/menu_buttons.h"
#include "flow/title_card.h"
#include "platform/anim/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "scene/balance_label.h"
#include "scene/clips.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

// Also the folded place of the column: BuildColumn hides its buttons here, so moving the arrow
// moves the point they fold into. The column's heights climb from this y in steps of 185: -800 +
// 185 = -615, then -430, -245 and -60.
constexpr Vector2 kArrowPos = {396, -800};
// The column, nearest the arrow first (the order the buttons come out in).
constexpr float kColumnY[] = {-615, -430, -245, -60};
constexpr Vector2 kPlayPos = {0, 190};
constexpr Vector2 kTitlePos = {0, 560};

// The badge, name and dots are all children of Title, so the single bob loop on Title carries them
// together.
void BuildTitle(ScreenParts& s) {
  GameObject& title = Ui::Element(*s.root, "Title", kTitlePos, {960, 420}).gameObject();
  Ui::Picture(title, "Badge", "title_badge", {0, 0}, {960, 420});
  // The plate's centre is 20 px above the sprite's middle.
  Ui::Label(title, "NameShadow", "KICKBACK", {0, 14}, {820, 170}, 150, Style::kAccentDark, Text::Face::Display);
  Ui::Label(title, "Name", "KICKBACK", {0, 24}, {820, 170}, 150, Style::kWhite, Text::Face::Display);
  // startY repeats the title's own y, just as the hero's startY of 0 matches its place inside
  // HeroSpot; move one and the other must follow.
  Ui::Loop(s, title, {.bob = true, .startY = kTitlePos.y, .dist = Tuning::kBobDist, .bobSpeed = Tuning::kBobSpeed});

  // Four dots under the badge, one of each colour, cycling through the four.
  const char* sprites[] = {"title_dot_blue", "title_dot_green", "title_dot_pink", "title_dot_brown"};
  std::vector<Image*> dots;
  // The x values come out as -135, -45, 45 and 135, a row centred on the badge; 56-wide dots at a
  // pitch of 90 leave gaps of 34.
  for (int i = 0; i < 4; ++i)
    dots.push_back(&Ui::Picture(title, "Dot" + std::to_string(i), sprites[i], {-135.0f + 90.0f * i, -175}, {56, 56}));
  title.AddComponentWith<TitleCard>([&](TitleCard& card) {
    card.blue = Sprite::Get("title_dot_blue");
    card.green = Sprite::Get("title_dot_green");
    card.pink = Sprite::Get("title_dot_pink");
    card.brown = Sprite::Get("title_dot_brown");
    card.dotImages = dots;
    card.swapTime = Tuning::kTitleDotSwap;
  });
}

// The spinning gun ball under the title: what the game is, at a glance.
void BuildHero(ScreenParts& s) {
  // Three nested objects keep the motions apart: HeroSpot stays still and holds the shadow, Hero
  // bobs inside it, and Gun spins inside Hero. The loose bits hang from Hero, so they bob with the
  // ball but do not turn with it.
  GameObject& spot = Ui::Element(*s.root, "HeroSpot", {-170, -380}, {420, 420}).gameObject();
  Ui::Picture(spot, "Shadow", "shadow", {0, -215}, {320, 80}, Color(1, 1, 1, 0.9f));
  GameObject& hero = Ui::Element(spot, "Hero", {0, 0}, {420, 420}).gameObject();
  Ui::Loop(s, hero, {.bob = true, .startY = 0, .dist = Tuning::kBobDist * 1.5f, .bobSpeed = Tuning::kBobSpeed});
  GameObject& gun = Ui::Element(hero, "Gun", {0, 0}, {420, 420}).gameObject();
  // The ball's width of 300 fixes the barrel's place: 0.55 of the radius 150 is about 82, and the
  // barrel's middle lies 0.5 - 0.24 = 0.26 of its 219 length further right, about 57, so x is near
  // 139. Resizing either picture means redoing this sum.
  Ui::Picture(gun, "Ball", "ball_classic", {0, 0}, {300, 300});
  // Barrel collar at 0.55 of the radius on the right axis; the sprite's collar is 24% along.
  Ui::Picture(gun, "Barrel", "ball_barrel", {82 + 0.26f * 219, 0}, {219, 104});
  Ui::Loop(s, gun, {.rotate = true, .rotateSpeed = Tuning::kHeroSpin});
  const struct {
    const char* sprite;
    Vector2 pos;
    Vector2 size;
    float angle;
  } bits[] = {{"pellet_coral", {210, 150}, {60, 36}, 30},
              {"pellet_mint", {170, -140}, {60, 36}, -20},
              {"shell", {-200, 120}, {30, 52}, 25},
              {"pellet_blue", {-150, -200}, {60, 36}, 200}};
  for (const auto& bit : bits) {
    Image& img = Ui::Picture(hero, bit.sprite, bit.sprite, bit.pos, bit.size);
    img.transform().localEulerAngles.z = bit.angle;
    Ui::Loop(s, img.gameObject(), {.circle = true, .radius = Tuning::kOrbitRadius, .motionSpeed = Tuning::kOrbitSpeed});
  }
}

// Makes each button at its shown place and gives its LerpUI both poses, shown as the target and
// the arrow's place as the start. The LerpUI pointers gather in b.menuBtnLerp, which BuildMainMenu
// hands to MainMenu afterwards.
void BuildColumn(SceneBuild& b, ScreenParts& s, MenuButtons& menuButtons) {
  // The click handlers run long after this function has returned, so they copy this pointer
  // instead of referring to a local.
  MenuButtons* mb = &menuButtons;
  struct Entry {
    const char* name;
    const char* automation;
    const char* icon;
    std::function<void()> click;
  };
  const Entry entries[] = {
      {"SettingsBtn", "Main.Settings", "icon_settings", [mb] { mb->OnSettingsBtnClick(); }},
      {"SkinsBtn", "Main.Skins", "icon_skins", [mb] { mb->OnSelectSkinBtnClick(); }},
      {"LeaderboardBtn", "Main.Leaderboard", "icon_leaderboard", [mb] { mb->OnLeaderboardBtnClick(); }},
      {"MoreGamesBtn", "Main.MoreGames", "icon_more_games", [mb] { mb->OnMoreGamesBtnClick(); }},
  };
  // The same index picks the entry and its height, so entry 0 (settings) lands at -615 and entry 3
  // (more games) at -60. A fifth entry needs a fifth value in kColumnY, or the read runs past its
  // end.
  for (size_t i = 0; i < std::size(entries); ++i) {
    const Entry& e = entries[i];
    const Vector3 shown{kArrowPos.x, kColumnY[i], 0};
    const Vector3 hidden{kArrowPos.x, kArrowPos.y, 0};
    Ui::ButtonParts p =
        Ui::MakeButton(b, *s.root, e.name, e.automation, Ui::Look::RoundWhite, e.icon, "", {shown.x, shown.y});
    p.button->AddListener(e.click);
    RectTransform* iconRt = p.icon->GetComponent<RectTransform>();
    LerpUI& lerp = p.obj->AddComponentWith<LerpUI>([&](LerpUI& l) {
      l.childRectTransform = iconRt;
      l.lerpTime = Tuning::kColumnLerpTime;
      l.targetPos = shown;
      l.initialPos = hidden;
      l.targetRot = Tuning::kColumnShownRot;
      l.initialRot = Tuning::kColumnHiddenRot;
      l.lerpRotTime = Tuning::kColumnLerpRotTime;
      l.hasChild = false;
    });
    // The column starts out (menuEnabled): the button stands at its shown pose.
    lerp.curTarget = lerp.targetPos;
    // Together with curTarget this must agree with menuEnabled = true in BuildMainMenu; to start
    // folded in, change all of them, the arrow's angle and the full-screen button's state.
    lerp.curRot = lerp.targetRot;
    b.menuBtnLerp.push_back(&lerp);
  }

  Ui::ButtonParts arrow =
      Ui::MakeButton(b, *s.root, "ArrowBtn", "Main.Arrow", Ui::Look::Round, "icon_arrow", "", kArrowPos);
  // MainMenu is added only at the end of BuildMainMenu, so the handler looks it up at the press
  // rather than capturing it here.
  arrow.button->AddListener([] {
    if (MainMenu::instance) MainMenu::instance->OnShowMenuBtnClick();
  });
  // The arrow points down while the column is out (tap to fold it in), up while it is in.
  arrow.icon->transform().localEulerAngles.z = -90;
  // Show ends at the -90 set above and Hide starts from it, so the first fold turns the icon
  // without a jump. The clips find the icon by its path under the arrow, so renaming Face or Icon
  // would break them.
  b.arrowAnim = &arrow.obj->AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(Clips::Turn("MenuArrow_Show", "Face/Icon", 90, -90, Tuning::kArrowTurnTime));
    a.AddClip(Clips::Turn("MenuArrow_Hide", "Face/Icon", -90, 90, Tuning::kArrowTurnTime));
  });
}

// Builds the opening or closing clip of the chooser. Its paths are relative to GameModes, which
// carries the Animation, so the children must keep the names Panel and Scrim.
AnimationClip ModesClip(bool in) {
  const float t = in ? Tuning::kModesInTime : Tuning::kModesOutTime;
  AnimationClip c(in ? "GameModesIn" : "GameModesOut");
  using Interp = AnimationCurve::Interpolation;
  if (in) {
    // The panel is built switched off, so the clip has to switch it on at time 0 for the pop to be
    // seen.
    c.Add("Panel", Prop::Active, {{0, 1}});
    // Grows from 0.2 to slightly too large, 1.05 at 65% of the time, then settles at 1.
    c.Add("Panel", Prop::Scale, {{0, 0.2f}, {t * 0.65f, 1.05f}, {t, 1}}, Interp::Smooth);
    c.Add("Scrim", Prop::ColorA, {{0, 0}, {t, Style::kScrim.a}});
  } else {
    c.Add("Panel", Prop::Scale, {{0, 1}, {t * 0.3f, 1.04f}, {t, 0}}, Interp::Smooth);
    // Stays on until the very end; switching off sooner would cut the shrink short.
    c.Add("Panel", Prop::Active, {{0, 1}, {t, 0}});
    c.Add("Scrim", Prop::ColorA, {{0, Style::kScrim.a}, {t, 0}});
  }
  return c;
}

// The caller adds the click handler. With x at -220 and 220, the 400-wide cards span -420 to -20
// and 20 to 420, leaving 40 between them and 60 to each edge of the 960-wide panel.
Ui::ButtonParts BuildModeCard(SceneBuild& b, GameObject& panel, const char* name, const char* automation,
                              const char* card, const char* picture, const char* captionTerm, float x) {
  Ui::ButtonParts p = Ui::CardButton(b, panel, name, automation, card, {x, -70}, {400, 540});
  Ui::Picture(*p.face, "Picture", picture, {0, 60}, {340, 300});
  Ui::Label(*p.face, "Caption", Ui::Term{captionTerm}, {0, -182}, {300, 80}, 56, Style::kNavy, Text::Face::Display);
  return p;
}

// The blocker is created before GameModes, so it lies over the menu built earlier but under the
// chooser, whose own buttons still get their presses.
void BuildModeChooser(SceneBuild& b, ScreenParts& s, MenuButtons& menuButtons) {
  MenuButtons* mb = &menuButtons;
  // The blocker swallows presses meant for the menu behind the chooser.
  Image& blocker = Ui::Stretch(*s.root, "ModesBlocker").gameObject().AddComponent<Image>();
  blocker.color = Color::clear();
  b.blockRaycasts = &blocker.gameObject();
  b.blockRaycasts->SetActive(false);

  GameObject& modes = Ui::Stretch(*s.root, "GameModes").gameObject();
  Image& scrim = Ui::Stretch(modes, "Scrim").gameObject().AddComponent<Image>();
  scrim.sprite = Sprite::Get("flash");
  // The clips animate only the alpha, so the scrim's red, green and blue must be set here.
  scrim.color = Color(Style::kScrim.r, Style::kScrim.g, Style::kScrim.b, 0);
  // The clips fade the scrim but never switch it off, so as a raycast target it would cover the
  // menu even while invisible.
  scrim.raycastTarget = false;

  Image& panelImg = Ui::Picture(modes, "Panel", "panel_modes", {0, 0}, {960, 860}, Style::kWhite, true);
  GameObject& panel = panelImg.gameObject();
  Ui::Label(panel, "Heading", Ui::Term{"Menu/ChooseMode"}, {0, 355}, {700, 100}, 64, Style::kNavy, Text::Face::Display);
  Ui::ButtonParts blast = BuildModeCard(b, panel, "BlastCard", "Main.BlastMode", "mode_card_blast",
                                        "mode_blast_picture", "Mode/Blast", -220);
  blast.button->AddListener([mb] { mb->OnBulletModeBtnClick(); });
  Ui::ButtonParts target = BuildModeCard(b, panel, "TargetCard", "Main.TargetMode", "mode_card_target",
                                         "mode_target_picture", "Mode/Target", 220);
  target.button->AddListener([mb] { mb->OnTargetModeBtnClick(); });
  Ui::ButtonParts close =
      Ui::MakeButton(b, panel, "CloseBtn", "Main.ExitModes", Ui::Look::SquareWhite, "icon_close", "", {395, 352}, 0.8f);
  close.button->AddListener([mb] { mb->OnExitGameModeSelection(); });
  panel.SetActive(false);

  // The Animation sits on GameModes, not on Panel, because Panel is inactive between uses and
  // could not play the clip that switches it on.
  b.gameModesAnim = &modes.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(ModesClip(true));
    a.AddClip(ModesClip(false));
  });
}

}  // namespace

// Creation order is also stacking order: the full-screen button comes first, the chooser last.
void BuildMainMenu(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "MainMenu");
  // The handlers of the menu's buttons; MainMenu (added below, once its parts exist) holds the
  // column and the mode chooser they fold and open.
  MenuButtons& menuButtons =
      s.root->AddComponentWith<MenuButtons>([](MenuButtons& m) { m.moreGamesUrl = Tuning::kMoreGamesUrl; });
  b.menuButtons = &menuButtons;  // the other screens' buttons too

  // Behind everything: while the column is in, a tap anywhere folds it out.
  Ui::ButtonParts whole = Ui::AreaButton(b, *s.root, "ShowMenuArea", "Main.ShowMenu", true);
  whole.button->AddListener([] {
    if (MainMenu::instance) MainMenu::instance->OnShowMenuBtnClick();
  });
  b.wholeScreenBtn = whole.obj;
  // Off at first because the column starts out; there is nothing to fold out yet.
  b.wholeScreenBtn->SetActive(false);

  BuildTitle(s);
  Text& coins = Ui::CoinPlate(*s.root, "Coins", {-326, 851}, "0");
  coins.gameObject().AddComponentWith<BalanceLabel>([&](BalanceLabel& l) { l.label = &coins; });
  BuildHero(s);

  Ui::ButtonParts play = Ui::MakeButton(b, *s.root, "PlayBtn", "Main.Play", Ui::Look::Primary, "icon_play",
                                        Ui::Term{"Button/Play"}, kPlayPos);
  play.button->AddListener([mb = &menuButtons] { mb->OnPlayBtnClick(); });
  Ui::Intro(s, *play.obj);

  BuildColumn(b, s, menuButtons);
  BuildModeChooser(b, s, menuButtons);

  // Must follow BuildColumn and BuildModeChooser, which fill the fields of b read here; earlier,
  // the list of column buttons would still be empty.
  s.root->AddComponentWith<MainMenu>([&](MainMenu& m) {
    m.menuEnabled = true;
    m.menuBtnsLerp = b.menuBtnLerp;
    m.arrowAnim = b.arrowAnim;
    m.wholeScreenBtn = b.wholeScreenBtn;
    m.gameModesAnim = b.gameModesAnim;
    m.blockRaycasts = b.blockRaycasts;
  });
  // Stored last because s is a local that the loops and the intro are given while the screen is
  // built; a copy taken earlier would miss whatever they change in it.
  b.menu = s;
}
