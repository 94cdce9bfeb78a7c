// The skin screen (Parts 1.2, 4.3, 4.4): a grid of skin cards, each with its unlocked and its
// locked look, the selection marker, the coin balance, the reward bar and the play and home
// buttons. A fresh profile's looks are shown (skin 0 unlocked and selected); the skins
// component switches the looks and moves the marker.
#include <iterator>
#include <string>

#include "platform/anim/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scene/clips.h"
#include "scene/scene_navigation.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

constexpr float kCardScale = 0.875f;  // 240 x 250 cards at 210 x 219: four to a row
constexpr float kStepX = 234;
constexpr float kStepY = 250;
constexpr float kGridTop = 410;
constexpr int kColumns = 4;

Vector2 CardPos(int i, int count) {
  const int row = i / kColumns;
  const int inRow = std::min(kColumns, count - row * kColumns);
  const int col = i % kColumns;
  return {(col - (inRow - 1) / 2.0f) * kStepX, kGridTop - row * kStepY};
}

void SkinCard(SceneBuild& b, GameObject& parent, int i, Vector2 pos) {
  const Vector2 size{240 * kCardScale, 250 * kCardScale};
  Ui::ButtonParts card = Ui::CardButton(b, parent, "Skin" + std::to_string(i), "Skins." + std::to_string(i),
                                        nullptr, pos, size);
  card.image->color = Color::clear();  // the looks below are the picture; this takes the press
  // Later: UnlockSkin.SelectSkin(i) (selects, or buys with coins)
  const bool unlocked = i == 0;
  GameObject& open = Ui::Picture(*card.face, "Unlocked", "skin_card", {0, 0}, size).gameObject();
  // The stage's centre is 13 px above the card's middle; the ball about 160 px across.
  Ui::Picture(open, "Ball", Tuning::kSkins[i].sprite, {0, 13 * kCardScale}, {150, 150});
  open.SetActive(unlocked);
  GameObject& locked = Ui::Picture(*card.face, "Locked", "skin_card_locked", {0, 0}, size).gameObject();
  Ui::Picture(locked, "Lock", "icon_lock", {0, 24}, {76, 76}, Style::kNavySoft);
  Image& price = Ui::Picture(locked, "Price", "plate_coins", {0, -62}, {160, 55});
  Ui::Picture(price.gameObject(), "Coin", "coin", {-52, 2}, {36, 36});
  Ui::Label(price.gameObject(), "Amount", std::to_string(Tuning::kSkinPrice), {22, 2}, {90, 44}, 34, Style::kNavy,
            Text::Face::Display);
  locked.SetActive(!unlocked);
}

// Play and home wait at scale 0 on some visits (the reward bar brings them in): default clip.
void Entering(SceneBuild& b, Ui::ButtonParts& p) {
  Animation& a = p.obj->AddComponentWith<Animation>([](Animation& anim) {
    anim.playAutomatically = false;
    anim.AddClip(Clips::PopIn("ButtonIn", "", 0, Tuning::kButtonPopTime, 1.12f));
  });
  b.selectSkinBtnTransforms.push_back(p.rect);
  b.selectSkinBtnAnims.push_back(&a);
}

}  // namespace

void BuildSkinsScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "SelectSkin");
  GameObject& root = *s.root;

  Ui::Title(root, "Title", "BALLS", {0, 835}, 110, Style::kNavy);
  Text& coins = Ui::CoinPlate(root, "Coins", {0, 708}, "0");
  // Later: Coins.coinText (the balance)
  (void)coins;
  GameObject& hintSpot = Ui::Element(root, "HintSpot", {0, 600}, {800, 70}).gameObject();
  Text& hint = Ui::Label(hintSpot, "Hint", "Pick a ball, or unlock a new one!", {0, 0}, {800, 70}, Style::kFontBody,
                         Style::kNavySoft);
  // Later: UnlockSkin.selectBallTxtAnim (the hint's animation)
  Ui::Loop(s, hint.gameObject(), {.bob = true, .startY = 0, .dist = 8, .bobSpeed = 12});

  GameObject& grid = Ui::Element(root, "Grid", {0, 0}, {1000, 1000}).gameObject();
  const int count = static_cast<int>(std::size(Tuning::kSkins));
  for (int i = 0; i < count; ++i) SkinCard(b, grid, i, CardPos(i, count));
  // Drawn over the cards: the marker sits on the selected card's face (5 px above its middle).
  Image& marker = Ui::Picture(grid, "Selection", "skin_selected", CardPos(0, count) + Vector2{0, 5 * kCardScale},
                              {264 * kCardScale, 264 * kCardScale});
  // Later: UnlockSkin.selectionIndicator and ballTransforms (the marker follows the selection)
  (void)marker;
  Ui::Intro(s, grid);

  Ui::RewardBarParts reward = Ui::RewardBar(root, {0, -380}, Tuning::kSkinPrice);
  b.selectSkinSlider = reward.slider;
  b.selectSkinProgressTxt = reward.progress;
  Ui::Intro(s, *reward.obj);

  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "Skins.Home", Ui::Look::RoundWhite, "icon_home", "", {-380, -660});
  home.button->AddListener([nav = b.nav] { nav->OnHomeBtnClick(); });
  Ui::ButtonParts play =
      Ui::MakeButton(b, root, "PlayBtn", "Skins.Play", Ui::Look::Primary, "icon_play", "PLAY", {110, -660}, 0.85f);
  play.button->AddListener([nav = b.nav] { nav->OnBallSelectPlayBtnClick(); });
  Entering(b, play);
  Entering(b, home);
  b.skins = s;
}
