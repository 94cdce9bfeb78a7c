// The four leaderboard screens (Parts 6.1, 6.2): the choice of leaderboard, the table of 20
// rows, the login loading screen and the display-name screen, and BackendManager, the session
// behind them. The loading, name and table screens keep their status groups as children named
// "Loading", "Loaded" and "Failed", which their LoadableScreen switches; they start as Loading.
#include <string>

#include "flow/menu_buttons.h"
#include "leaderboards/backend_manager.h"
#include "leaderboards/leaderboard_canvas.h"
#include "leaderboards/leaderboard_loading_screen.h"
#include "leaderboards/leaderboard_name_generation.h"
#include "leaderboards/leaderboard_position.h"
#include "platform/core/transform.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "scene/continue_caption.h"
#include "scene/leaderboard_table_look.h"
#include "scene/login_wait_indicator.h"
#include "scene/screens/screens.h"
#include "scene/scroll_list.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

constexpr int kRows = 20;  // a leaderboard page
constexpr Vector2 kRowSize = {884, 122};
constexpr float kRowStep = 134;
constexpr float kListPadding = 16;
constexpr float kBannerWidth = 700;  // between the back button and its mirror image
constexpr float kLoginWaitShowAfter = 0.9f;  // a screen change's wait: the cover has closed by then

// What the screens hand BackendManager, which is made last (it reads them when it wakes up).
struct Parts {
  std::vector<LeaderboardPosition*> rows;
  Text* displayName = nullptr;
  LeaderboardTableLook* look = nullptr;
};

// The session's handler for a button; nothing while there is no manager (a scene without one).
template <class Fn>
void OnBackend(Button& button, Fn fn) {
  button.AddListener([fn] {
    if (BackendManager::instanceExists()) fn(*BackendManager::instance);
  });
}

GameObject& Group(GameObject& parent, const char* name, bool active) {
  GameObject& g = Ui::Stretch(parent, name).gameObject();
  g.SetActive(active);
  return g;
}

// A spinner that turns while its screen is on.
void Spinner(ScreenParts& s, GameObject& parent, Vector2 pos) {
  GameObject& spot = Ui::Element(parent, "Spinner", pos, {160, 160}).gameObject();
  Image& spin = Ui::Picture(spot, "Arc", "spinner", {0, 0}, {160, 160});
  Ui::Loop(s, spin.gameObject(), {.rotate = true, .rotateSpeed = Tuning::kSpinnerSpeed});
}

// The play or home continue button of the loading and name screens (shown after a failure).
Ui::ButtonParts ContinueButton(SceneBuild& b, GameObject& root, const char* automation) {
  Ui::ButtonParts cont =
      Ui::MakeButton(b, root, "ContinueBtn", automation, Ui::Look::Primary, "icon_play", Ui::Term{"Button/PlayOffline"},
                     {0, -450});
  cont.obj->AddComponentWith<ContinueCaption>([&](ContinueCaption& c) {
    c.icon = cont.icon;
    c.caption = cont.caption->GetComponent<Localize>();
    c.homeIcon = Sprite::Get("icon_home");
    c.playTerm = "Button/PlayOffline";
    c.homeTerm = "Button/Home";
  });
  cont.obj->SetActive(false);
  return cont;
}

void BuildSelect(SceneBuild& b, const Parts& parts) {
  ScreenParts s = Ui::Screen(b, "LeaderboardSelect");
  GameObject& root = *s.root;
  Ui::Title(root, "Title", Ui::Term{"Leaderboard/Title"}, {0, 810}, 100, Style::kNavy);
  GameObject& trophySpot = Ui::Element(root, "TrophySpot", {0, 560}, {200, 200}).gameObject();
  Image& trophy = Ui::Picture(trophySpot, "Trophy", "icon_leaderboard", {0, 0}, {190, 190}, Style::kGoldDark);
  Ui::Loop(s, trophy.gameObject(), {.bob = true, .startY = 0, .dist = Tuning::kBobDist, .bobSpeed = Tuning::kBobSpeed});
  Ui::Label(root, "Hint", Ui::Term{"Leaderboard/Select"}, {0, 390}, {800, 70}, Style::kFontBody, Style::kNavySoft);

  const struct {
    const char* name;
    const char* automation;
    const char* card;
    const char* picture;
    const char* caption;
    float x;
    void (BackendManager::*load)();
  } cards[] = {{"BlastCard", "LeaderboardSelect.Blast", "mode_card_blast", "mode_blast_picture", "Mode/Blast", -225,
                &BackendManager::OnLoadBulletLeaderboard},
               {"TargetCard", "LeaderboardSelect.Target", "mode_card_target", "mode_target_picture", "Mode/Target", 225,
                &BackendManager::OnLoadTargetLeaderboard}};
  for (const auto& c : cards) {
    Ui::ButtonParts p = Ui::CardButton(b, root, c.name, c.automation, c.card, {c.x, 20}, {400, 540});
    Ui::Picture(*p.face, "Picture", c.picture, {0, 60}, {340, 300});
    Ui::Label(*p.face, "Caption", Ui::Term{c.caption}, {0, -182}, {300, 80}, 56, Style::kNavy, Text::Face::Display);
    // A board always opens on the part around the player.
    OnBackend(*p.button, [look = parts.look, load = c.load](BackendManager& bm) {
      look->aroundMe = true;
      (bm.*load)();
    });
    Ui::Intro(s, *p.obj);
  }
  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "LeaderboardSelect.Home", Ui::Look::RoundWhite, "icon_home", "", {0, -560});
  home.button->AddListener([mb = b.menuButtons] { mb->OnHomeBtnClick(); });
  Ui::Intro(s, *home.obj);
  b.leaderboardSelect = s;
}

// One row: the plate (row_default, or row_highlight for the player), a medal over the rank
// disc for ranks 1 to 3, the rank ("7." in the disc, "NO. 120" for ranks from 100), the name
// and the score. Hidden until BackendManager shows it.
LeaderboardPosition& Row(GameObject& content, int i, LeaderboardTableLook& look) {
  const float y = -kListPadding - kRowSize.y / 2 - static_cast<float>(i) * kRowStep;
  Image& plate = Ui::Picture(content, "Row" + std::to_string(i + 1), "row_default", {0, 0}, kRowSize);
  plate.GetComponent<RectTransform>()->Anchor({0.5f, 1}).Pos(0, y);
  GameObject& r = plate.gameObject();
  // The rank disc is at (70, 61) of the 940 x 130 sprite.
  const float discX = -kRowSize.x / 2 + 66;
  Image& medal = Ui::Picture(r, "Medal", "rank_gold", {discX, 4}, {90, 90});
  medal.gameObject().SetActive(false);
  Text& position = Ui::Label(r, "Position", std::to_string(i + 1) + ".", {discX, 4}, {80, 60}, 34, Style::kNavySoft,
                             Text::Face::Display);
  Text& low = Ui::Label(r, "LowPosition", "NO. 100", {discX + 4, 4}, {104, 44}, 24, Style::kNavySoft,
                        Text::Face::Display);
  low.autoSize = true;
  low.minSize = 14;
  low.maxSize = 24;
  low.wrap = false;
  low.gameObject().SetActive(false);
  Text& name = Ui::Label(r, "Name", "- - -", {-30, 4}, {540, 70}, Style::kFontBody, Style::kNavy, Text::Face::Body,
                         Text::Alignment::MiddleLeft);
  name.bold = true;
  name.autoSize = true;
  name.minSize = 24;
  name.maxSize = Style::kFontBody;
  name.wrap = false;
  Text& score = Ui::Label(r, "Score", "--", {350, 4}, {160, 70}, 52, Style::kNavy, Text::Face::Display,
                          Text::Alignment::MiddleRight);
  r.SetActive(false);
  look.rows.push_back({&plate, &medal});
  return r.AddComponentWith<LeaderboardPosition>([&](LeaderboardPosition& p) {
    p.defaultPositionText = &position;
    p.lowPositionText = &low;
    p.usernameText = &name;
    p.scoreText = &score;
  });
}

void BuildTable(SceneBuild& b, Parts& parts) {
  ScreenParts s = Ui::Screen(b, "Leaderboard");
  GameObject& root = *s.root;
  // The banner's term is LeaderboardCanvas's to change; its shadow follows (LeaderboardTableLook).
  // Narrow enough to stay clear of the back button on its left (it shrinks to fit instead).
  Text& banner = Ui::Title(root, "Banner", "BLAST MODE", {0, 810}, 100, Style::kNavy, kBannerWidth);
  Ui::LocalizeLabel(banner, {"GameModeBlast"});
  Ui::ButtonParts back =
      Ui::MakeButton(b, root, "BackBtn", "Leaderboard.Back", Ui::Look::SquareWhite, "icon_back", "", {-431, 812}, 0.85f);
  OnBackend(*back.button, [](BackendManager& bm) { bm.OnBackButton(); });

  Image& card = Ui::Card(root, "Card", "panel_card", {0, -20}, {960, 1240});
  Ui::Intro(s, card.gameObject());
  RectTransform& viewport = Ui::Element(card.gameObject(), "Viewport", {0, 8}, {920, 1180});
  viewport.gameObject().AddComponent<RectMask2D>();
  const float height = 2 * kListPadding + kRowSize.y + (kRows - 1) * kRowStep;
  RectTransform& content = Ui::Element(viewport.gameObject(), "Content", {0, 0}, {920, height}, {0.5f, 1});
  content.pivot = {0.5f, 1};

  // The board's status: a spinner while a page loads, a warning when it cannot.
  GameObject& loading = Group(card.gameObject(), "Loading", true);
  Spinner(s, loading, {0, 60});
  Ui::Label(loading, "Text", Ui::Term{"Loading/Loading"}, {0, -100}, {600, 70}, Style::kFontBody, Style::kNavySoft);
  GameObject& failed = Group(card.gameObject(), "Failed", false);
  Ui::Picture(failed, "Warning", "warning", {0, 90}, {150, 150});
  Ui::Label(failed, "Text", Ui::Term{"connect_leaderboard_failed"}, {0, -70}, {700, 120}, Style::kFontBody,
            Style::kNavy)
      .wrap = true;
  GameObject& empty = Group(card.gameObject(), "Empty", false);
  Ui::Picture(empty, "Trophy", "icon_leaderboard", {0, 90}, {150, 150}, Style::kFaded);
  Ui::Label(empty, "Text", Ui::Term{"Leaderboard/Empty"}, {0, -70}, {700, 120}, Style::kFontBody,
            Style::kNavySoft)
      .wrap = true;

  LeaderboardTableLook& look = root.AddComponentWith<LeaderboardTableLook>([&](LeaderboardTableLook& l) {
    l.rowDefault = Sprite::Get("row_default");
    l.rowHighlight = Sprite::Get("row_highlight");
    l.medals[0] = Sprite::Get("rank_gold");
    l.medals[1] = Sprite::Get("rank_silver");
    l.medals[2] = Sprite::Get("rank_bronze");
    l.topPadding = kListPadding;
    l.rowStep = kRowStep;
    l.rowHeight = kRowSize.y;
    l.emptyHint = &empty;
    l.banner = &banner;
    l.bannerShadow = banner.transform().parent()->Find("Shadow")->gameObject().GetComponent<Text>();
    l.pillOn = Sprite::Get("btn_pill_accent");
    l.pillOff = Sprite::Get("btn_pill_white");
  });
  parts.look = &look;
  for (int i = 0; i < kRows; ++i) parts.rows.push_back(&Row(content.gameObject(), i, look));
  look.list = &root.AddComponentWith<ScrollList>([&](ScrollList& list) {
    list.viewport = &viewport;
    list.content = &content;
    list.screen = s.raycaster;
    list.contentHeight = 0;  // as long as the rows shown (LeaderboardTableLook)
  });

  Ui::ButtonParts top =
      Ui::MakeButton(b, root, "TopBtn", "Leaderboard.Top", Ui::Look::PillWhite, nullptr, Ui::Term{"Button/Top"},
                     {-200, -790});
  Ui::ButtonParts you =
      Ui::MakeButton(b, root, "YouBtn", "Leaderboard.You", Ui::Look::Pill, nullptr, Ui::Term{"Button/You"},
                     {200, -790});
  // The view changes only when the manager takes the request (none while a page is loading).
  OnBackend(*top.button, [l = &look](BackendManager& bm) {
    if (!bm.isLoadingLeaderboard) l->aroundMe = false;
    bm.OnTopResultButtonClick();
  });
  OnBackend(*you.button, [l = &look](BackendManager& bm) {
    if (!bm.isLoadingLeaderboard) l->aroundMe = true;
    bm.OnYourResultButtonClick();
  });
  look.topButton = top.image;
  look.topCaption = top.caption;
  look.youButton = you.image;
  look.youCaption = you.caption;
  Ui::Intro(s, *top.obj);
  Ui::Intro(s, *you.obj);

  root.AddComponentWith<LeaderboardCanvas>([&](LeaderboardCanvas& c) {
    c.bannerLocalize = &banner;
    c.loadableScreen.loading = {&loading};
    c.loadableScreen.failed = {&failed};
  });
  b.leaderboard = s;
}

// A dialog card with an accent header (the mode chooser's panel, smaller) under a bobbing
// trophy: the frame of the loading and name screens.
GameObject& Dialog(ScreenParts& s, const char* headingTerm) {
  GameObject& trophySpot = Ui::Element(*s.root, "TrophySpot", {0, 640}, {220, 220}).gameObject();
  Image& trophy = Ui::Picture(trophySpot, "Trophy", "icon_leaderboard", {0, 0}, {200, 200}, Style::kGoldDark);
  Ui::Loop(s, trophy.gameObject(), {.bob = true, .startY = 0, .dist = Tuning::kBobDist, .bobSpeed = Tuning::kBobSpeed});
  Ui::Intro(s, trophySpot);
  GameObject& panel = Ui::Card(*s.root, "Dialog", "panel_modes", {0, 120}, {816, 731}).gameObject();
  Ui::Label(panel, "Heading", Ui::Term{headingTerm}, {0, 302}, {700, 90}, 60, Style::kNavy, Text::Face::Display);
  Ui::Intro(s, panel);
  return panel;
}

void BuildLoading(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "LeaderboardLoading");
  GameObject& root = *s.root;
  Ui::ButtonParts upperHome =
      Ui::MakeButton(b, root, "UpperHomeBtn", "Loading.Home", Ui::Look::SquareWhite, "icon_home", "", {-431, 812}, 0.85f);
  upperHome.button->AddListener([mb = b.menuButtons] { mb->OnHomeBtnClick(); });
  upperHome.obj->SetActive(false);  // shown after a failed login started from a play button

  GameObject& panel = Dialog(s, "Leaderboard/Title");
  GameObject& loading = Group(panel, "Loading", true);
  Spinner(s, loading, {0, 10});
  Ui::Label(loading, "Text", Ui::Term{"Loading/Connecting"}, {0, -170}, {600, 70}, Style::kFontBody,
            Style::kNavySoft);

  GameObject& failed = Group(panel, "Failed", false);
  Ui::Picture(failed, "Warning", "warning", {0, 110}, {150, 150});
  Ui::Label(failed, "Text", Ui::Term{"connect_leaderboard_failed"}, {0, -30}, {640, 110}, Style::kFontBody,
            Style::kNavy)
      .wrap = true;
  Ui::ButtonParts retry =
      Ui::MakeButton(b, failed, "RetryBtn", "Loading.Retry", Ui::Look::Pill, "icon_retry", Ui::Term{"Button/Retry"},
                     {0, -200});
  OnBackend(*retry.button, [](BackendManager& bm) { bm.OnRetryLoginButtonClick(); });

  Ui::ButtonParts cont = ContinueButton(b, root, "Loading.Continue");
  Ui::ButtonParts without = Ui::MakeButton(b, root, "ContinueWithoutBtn", "Loading.ContinueWithout",
                                           Ui::Look::SecondaryWhite, nullptr, Ui::Term{"Button/Back"}, {0, -660});
  OnBackend(*without.button, [](BackendManager& bm) { bm.OnContinueWithoutLoginButtonClick(); });
  without.obj->SetActive(false);

  LeaderboardLoadingScreen& screen = root.AddComponentWith<LeaderboardLoadingScreen>([&](LeaderboardLoadingScreen& l) {
    l.loadableScreen.loading = {&loading};
    l.loadableScreen.failed = {&failed, cont.obj, without.obj};
    l.continueButton = cont.icon;
    l.playBtn = Sprite::Get("icon_play");
    l.homeBtn = Sprite::Get("icon_home");
    l.upperHomeBtn = upperHome.obj;
  });
  cont.button->AddListener([&screen] { screen.OnContinue(); });
  b.leaderboardLoading = s;
}

void BuildName(SceneBuild& b, Parts& parts) {
  ScreenParts s = Ui::Screen(b, "LeaderboardName");
  GameObject& root = *s.root;
  GameObject& panel = Dialog(s, "Leaderboard/NameTitle");
  // The message's term is LeaderboardNameGeneration's.
  Text& message = Ui::Label(panel, "Message", Ui::Term{"Leaderboard Name Purpose"}, {0, 150}, {640, 130},
                            Style::kFontBody, Style::kNavySoft);
  message.wrap = true;

  GameObject& loading = Group(panel, "Loading", true);
  Spinner(s, loading, {0, -90});

  GameObject& loaded = Group(panel, "Loaded", false);
  Image& plate = Ui::Picture(loaded, "NamePlate", "btn_primary_white", {-55, -30}, {560, 140});
  Text& name = Ui::Label(plate.gameObject(), "Name", "- - -", {0, 6}, {500, 100}, 60, Style::kNavy,
                         Text::Face::Display);
  name.autoSize = true;
  name.minSize = 32;
  name.maxSize = 60;
  name.wrap = false;
  parts.displayName = &name;
  // Another generated name, as the message offers ("keep it, or get a new one").
  Ui::ButtonParts another = Ui::MakeButton(b, loaded, "NewNameBtn", "Name.NewName", Ui::Look::RoundWhite, "icon_retry",
                                           "", {300, -22}, 0.75f);
  OnBackend(*another.button, [](BackendManager& bm) { bm.OnRetryNameButtonClick(); });
  Ui::ButtonParts confirm = Ui::MakeButton(b, loaded, "ConfirmBtn", "Name.Confirm", Ui::Look::Secondary, "icon_check",
                                           Ui::Term{"Button/Confirm"}, {0, -220}, 0.85f);
  // The menu's accept handler makes the screen dead; the manager saves the name.
  confirm.button->AddListener([mb = b.menuButtons] { mb->OnLeaderboardNameAcceptClick(); });
  OnBackend(*confirm.button, [](BackendManager& bm) { bm.OnConfirmNameButtonClick(); });

  GameObject& failed = Group(panel, "Failed", false);
  Ui::Picture(failed, "Warning", "warning", {0, -40}, {130, 130});
  Ui::ButtonParts retry =
      Ui::MakeButton(b, failed, "RetryBtn", "Name.Retry", Ui::Look::Pill, "icon_retry", Ui::Term{"Button/Retry"},
                     {0, -220});
  OnBackend(*retry.button, [](BackendManager& bm) { bm.OnRetryNameButtonClick(); });

  Ui::ButtonParts cont = ContinueButton(b, root, "Name.Continue");
  Ui::ButtonParts without = Ui::MakeButton(b, root, "ContinueWithoutBtn", "Name.ContinueWithout",
                                           Ui::Look::SecondaryWhite, nullptr, Ui::Term{"Button/NoThanks"}, {0, -660});
  OnBackend(*without.button, [](BackendManager& bm) { bm.OnContiinueWithoutNameButtonClick(); });
  Ui::Intro(s, *without.obj);

  LeaderboardNameGeneration& screen = root.AddComponentWith<LeaderboardNameGeneration>([&](LeaderboardNameGeneration& n) {
    n.loadableScreen.loading = {&loading};
    n.loadableScreen.loaded = {&loaded};
    n.loadableScreen.failed = {&failed, cont.obj};
    n.message = &message;
    n.continueButton = cont.icon;
    n.playBtn = Sprite::Get("icon_play");
    n.homeBtn = Sprite::Get("icon_home");
  });
  cont.button->AddListener([&screen] { screen.OnContinue(); });
  b.leaderboardName = s;
}

// The "connecting" card over the cover while a slow login keeps the screen covered.
void BuildLoginWait(SceneBuild& b) {
  Image& plate = Ui::Picture(*b.blockerCanvas, "LoginWait", "btn_primary_white", {0, 0}, {600, 150});
  Image& spinner = Ui::Picture(plate.gameObject(), "Spinner", "spinner", {-215, 6}, {90, 90});
  Ui::Label(plate.gameObject(), "Text", Ui::Term{"Loading/Connecting"}, {45, 6}, {400, 80}, Style::kFontBody,
            Style::kNavy);
  plate.gameObject().SetActive(false);
  b.blockerCanvas->AddComponentWith<LoginWaitIndicator>([&](LoginWaitIndicator& w) {
    w.card = &plate.gameObject();
    w.spinner = &spinner.transform();
    w.showAfter = kLoginWaitShowAfter;
    w.spinSpeed = Tuning::kSpinnerSpeed;
  });
}

}  // namespace

void BuildLeaderboardScreens(SceneBuild& b) {
  Parts parts;
  BuildTable(b, parts);  // before the choice, whose buttons pick the table's view
  BuildSelect(b, parts);
  BuildLoading(b);
  BuildName(b, parts);
  BuildLoginWait(b);

  // The session: installs itself as the menu buttons' login when it wakes up.
  b.scene.CreateGameObject("BackendManager").AddComponentWith<BackendManager>([&](BackendManager& bm) {
    bm.displayNameText = parts.displayName;
    bm.leaderboardPositions = parts.rows;
    bm.defaultNameColour = Style::kNavySoft;
    bm.highlightNameColour = Style::kNavy;
    bm.defaultScoreColour = Style::kNavy;
    bm.highlightScoreColour = Style::kAccentDark;
  });
}
