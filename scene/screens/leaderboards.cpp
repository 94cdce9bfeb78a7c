// The four leaderboard screens (Parts 6.1, 6.2): the choice of leaderboard, the table of 20
// rows, the login loading screen and the display-name screen. The loading and name screens
// keep their status groups as children named "Loading", "Loaded" and "Failed" (the loadable
// screen record switches them); they start as Loading.
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/scene_navigation.h"
#include "scene/screens/screens.h"
#include "scene/scroll_list.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

using States = GameState::States;

namespace {

constexpr int kRows = 20;  // a leaderboard page
constexpr Vector2 kRowSize = {884, 122};
constexpr float kRowStep = 134;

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

void BuildSelect(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "LeaderboardSelect");
  GameObject& root = *s.root;
  Ui::Title(root, "Title", "LEADERBOARDS", {0, 810}, 100, Style::kNavy);
  GameObject& trophySpot = Ui::Element(root, "TrophySpot", {0, 560}, {200, 200}).gameObject();
  Image& trophy = Ui::Picture(trophySpot, "Trophy", "icon_leaderboard", {0, 0}, {190, 190}, Style::kGoldDark);
  Ui::Loop(s, trophy.gameObject(), {.bob = true, .startY = 0, .dist = Tuning::kBobDist, .bobSpeed = Tuning::kBobSpeed});
  Ui::Label(root, "Hint", "Which leaderboard?", {0, 390}, {800, 70}, Style::kFontBody, Style::kNavySoft);

  const struct {
    const char* name;
    const char* automation;
    const char* card;
    const char* picture;
    const char* caption;
    float x;
  } cards[] = {{"BlastCard", "LeaderboardSelect.Blast", "mode_card_blast", "mode_blast_picture", "BLAST", -225},
               {"TargetCard", "LeaderboardSelect.Target", "mode_card_target", "mode_target_picture", "TARGET", 225}};
  for (const auto& c : cards) {
    Ui::ButtonParts p = Ui::CardButton(b, root, c.name, c.automation, c.card, {c.x, 20}, {400, 540});
    Ui::Picture(*p.face, "Picture", c.picture, {0, 60}, {340, 300});
    Ui::Label(*p.face, "Caption", c.caption, {0, -182}, {300, 80}, 56, Style::kNavy, Text::Face::Display);
    // Later: BackendManager.OnLoadBulletLeaderboard / OnLoadTargetLeaderboard (loads that board)
    Ui::Intro(s, *p.obj);
  }
  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "LeaderboardSelect.Home", Ui::Look::RoundWhite, "icon_home", "", {0, -560});
  home.button->AddListener([nav = b.nav] { nav->OnHomeBtnClick(); });
  Ui::Intro(s, *home.obj);
  b.leaderboardSelect = s;
}

void Row(GameObject& content, int i) {
  const float y = -16 - kRowSize.y / 2 - static_cast<float>(i) * kRowStep;
  Image& row = Ui::Picture(content, "Row" + std::to_string(i + 1), "row_default", {0, 0}, kRowSize);
  row.GetComponent<RectTransform>()->Anchor({0.5f, 1}).Pos(0, y);
  GameObject& r = row.gameObject();
  // The rank disc is at (70, 61) of the 940 x 130 sprite.
  const float discX = -kRowSize.x / 2 + 66;
  const char* medals[] = {"rank_gold", "rank_silver", "rank_bronze"};
  if (i < 3) Ui::Picture(r, "Medal", medals[i], {discX, 4}, {90, 90});
  Ui::Label(r, "Position", std::to_string(i + 1), {discX, 4}, {80, 60}, 38, i < 3 ? Style::kWhite : Style::kNavySoft,
            Text::Face::Display);
  Ui::Label(r, "Name", "- - -", {-40, 4}, {520, 70}, Style::kFontBody, Style::kNavy, Text::Face::Body,
            Text::Alignment::MiddleLeft)
      .bold = true;
  Ui::Label(r, "Score", "--", {350, 4}, {160, 70}, 52, Style::kNavy, Text::Face::Display,
            Text::Alignment::MiddleRight);
  // Later: BackendManager.leaderboardPositions (the four texts of each row, highlighted for the player)
}

void BuildTable(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "Leaderboard");
  GameObject& root = *s.root;
  Ui::Title(root, "Banner", "BLAST MODE", {0, 810}, 100, Style::kNavy);
  // Later: LeaderboardCanvas.bannerLocalize ("GameModeBlast" / "GameModeTarget")
  Ui::ButtonParts back =
      Ui::MakeButton(b, root, "BackBtn", "Leaderboard.Back", Ui::Look::SquareWhite, "icon_back", "", {-431, 812}, 0.85f);
  // Later: BackendManager.OnBackButton (back to the state the leaderboard was chosen from)
  back.button->AddListener([nav = b.nav] { nav->GoTo(States::LeaderboardSelect); });

  Image& card = Ui::Card(root, "Card", "panel_card", {0, -20}, {960, 1240});
  Ui::Intro(s, card.gameObject());
  RectTransform& viewport = Ui::Element(card.gameObject(), "Viewport", {0, 8}, {920, 1180});
  viewport.gameObject().AddComponent<RectMask2D>();
  const float height = 32 + kRows * kRowStep - (kRowStep - kRowSize.y);
  RectTransform& content = Ui::Element(viewport.gameObject(), "Content", {0, 0}, {920, height}, {0.5f, 1});
  content.pivot = {0.5f, 1};
  for (int i = 0; i < kRows; ++i) Row(content.gameObject(), i);
  root.AddComponentWith<ScrollList>([&](ScrollList& list) {
    list.viewport = &viewport;
    list.content = &content;
    list.screen = s.raycaster;
    list.contentHeight = height;
  });

  Ui::ButtonParts top =
      Ui::MakeButton(b, root, "TopBtn", "Leaderboard.Top", Ui::Look::PillWhite, nullptr, "TOP 20", {-200, -790});
  Ui::ButtonParts you =
      Ui::MakeButton(b, root, "YouBtn", "Leaderboard.You", Ui::Look::Pill, nullptr, "AROUND ME", {200, -790});
  // Later: BackendManager.OnTopResultButtonClick / OnYourResultButtonClick (loads that part)
  Ui::Intro(s, *top.obj);
  Ui::Intro(s, *you.obj);
  b.leaderboard = s;
}

// A dialog card with an accent header (the mode chooser's panel, smaller) under a bobbing
// trophy: the frame of the loading and name screens.
GameObject& Dialog(ScreenParts& s, const char* heading) {
  GameObject& trophySpot = Ui::Element(*s.root, "TrophySpot", {0, 640}, {220, 220}).gameObject();
  Image& trophy = Ui::Picture(trophySpot, "Trophy", "icon_leaderboard", {0, 0}, {200, 200}, Style::kGoldDark);
  Ui::Loop(s, trophy.gameObject(), {.bob = true, .startY = 0, .dist = Tuning::kBobDist, .bobSpeed = Tuning::kBobSpeed});
  Ui::Intro(s, trophySpot);
  GameObject& panel = Ui::Card(*s.root, "Dialog", "panel_modes", {0, 120}, {816, 731}).gameObject();
  Ui::Label(panel, "Heading", heading, {0, 302}, {700, 90}, 60, Style::kNavy, Text::Face::Display);
  Ui::Intro(s, panel);
  return panel;
}

void BuildLoading(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "LeaderboardLoading");
  GameObject& root = *s.root;
  Ui::ButtonParts upperHome =
      Ui::MakeButton(b, root, "UpperHomeBtn", "Loading.Home", Ui::Look::SquareWhite, "icon_home", "", {-431, 812}, 0.85f);
  upperHome.button->AddListener([nav = b.nav] { nav->OnHomeBtnClick(); });
  upperHome.obj->SetActive(false);  // shown after a failed login started from a play button

  GameObject& panel = Dialog(s, "LEADERBOARDS");
  GameObject& loading = Group(panel, "Loading", true);
  Spinner(s, loading, {0, 10});
  Ui::Label(loading, "Text", "Connecting...", {0, -170}, {600, 70}, Style::kFontBody, Style::kNavySoft);

  Group(panel, "Loaded", false);

  GameObject& failed = Group(panel, "Failed", false);
  Ui::Picture(failed, "Warning", "warning", {0, 110}, {150, 150});
  Ui::Label(failed, "Text", "We couldn't reach the leaderboards.", {0, -30}, {640, 110}, Style::kFontBody,
            Style::kNavy)
      .wrap = true;
  Ui::MakeButton(b, failed, "RetryBtn", "Loading.Retry", Ui::Look::Pill, "icon_retry", "RETRY", {0, -200});
  // Later: BackendManager.OnRetryLoginButtonClick (logs in again)

  Ui::ButtonParts cont =
      Ui::MakeButton(b, root, "ContinueBtn", "Loading.Continue", Ui::Look::Primary, "icon_play", "CONTINUE", {0, -450});
  // Later: LeaderboardLoadingScreen.continueButton / OnContinue (the game, or the menu)
  cont.obj->SetActive(false);
  Ui::ButtonParts without = Ui::MakeButton(b, root, "ContinueWithoutBtn", "Loading.ContinueWithout",
                                           Ui::Look::SecondaryWhite, nullptr, "PLAY OFFLINE", {0, -660});
  // Later: BackendManager.OnContinueWithoutLoginButtonClick
  without.button->AddListener([nav = b.nav] { nav->GoTo(States::Main); });
  without.obj->SetActive(false);
  b.leaderboardLoading = s;
}

void BuildName(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "LeaderboardName");
  GameObject& root = *s.root;
  GameObject& panel = Dialog(s, "YOUR NAME");
  Ui::Label(panel, "Message", "This is how other players will see you on the leaderboards.", {0, 150}, {640, 130},
            Style::kFontBody, Style::kNavySoft)
      .wrap = true;
  // Later: LeaderboardNameGeneration.message ("Leaderboard Name Purpose" / "connect_leaderboard_failed")

  GameObject& loading = Group(panel, "Loading", true);
  Spinner(s, loading, {0, -90});

  GameObject& loaded = Group(panel, "Loaded", false);
  Image& plate = Ui::Picture(loaded, "NamePlate", "btn_primary_white", {0, -30}, {620, 155});
  Ui::Label(plate.gameObject(), "Name", "- - -", {0, 6}, {560, 110}, 64, Style::kNavy, Text::Face::Display);
  // Later: BackendManager.displayNameText (the generated name)
  Ui::MakeButton(b, loaded, "ConfirmBtn", "Name.Confirm", Ui::Look::Secondary, "icon_check", "THAT'S ME", {0, -220},
                 0.85f);
  // Later: BackendManager.OnConfirmNameButtonClick (saves the name)

  GameObject& failed = Group(panel, "Failed", false);
  Ui::Picture(failed, "Warning", "warning", {0, -40}, {130, 130});
  Ui::MakeButton(b, failed, "RetryBtn", "Name.Retry", Ui::Look::Pill, "icon_retry", "RETRY", {0, -220});
  // Later: BackendManager.OnRetryNameButtonClick (asks for a name again)

  Ui::ButtonParts cont =
      Ui::MakeButton(b, root, "ContinueBtn", "Name.Continue", Ui::Look::Primary, "icon_play", "CONTINUE", {0, -450});
  // Later: LeaderboardNameGeneration.continueButton / OnContinue (the game, or the menu)
  cont.obj->SetActive(false);
  Ui::ButtonParts without = Ui::MakeButton(b, root, "ContinueWithoutBtn", "Name.ContinueWithout",
                                           Ui::Look::SecondaryWhite, nullptr, "NOT NOW", {0, -660});
  // Later: BackendManager.OnContiinueWithoutNameButtonClick
  without.button->AddListener([nav = b.nav] { nav->GoTo(States::Main); });
  Ui::Intro(s, *without.obj);
  b.leaderboardName = s;
}

}  // namespace

void BuildLeaderboardScreens(SceneBuild& b) {
  BuildSelect(b);
  BuildTable(b);
  BuildLoading(b);
  BuildName(b);
}
