// The skin screen (Parts 1.2, 4.3, 4.4): a grid of skin cards, each with its unlocked and its
// locked look (a faint preview of the ball under the lock, with its price), the selection
// marker, the coin balance, the reward bar and the play and home buttons. UnlockSkin switches
// the looks, moves the marker and sells the skins; GameReward, built here too, counts coins into
// the bars of this screen and the restart screen and brings their buttons in.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "flow/game_state.h"
#include "flow/menu_buttons.h"
#include "platform/anim/animation.h"
#include "platform/anim/particle_system.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "progression/audio_check.h"
#include "progression/game_reward.h"
#include "progression/skin_button.h"
#include "progression/unlock_skin.h"
#include "scene/balance_label.h"
#include "scene/clips.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"
#include "scene/world/world.h"

namespace {

// The hint under the balance says what to do: pick or unlock a ball, or, while a full bar owes
// one (the screen's buttons wait for it), unlock the new ball.
class OwedSkinHint : public Component {
 public:
  Localize* label = nullptr;
  void Update() override {
    const bool owed = GameReward::instance && GameReward::instance->getReward;
    const char* term = owed ? "Skins/Owed" : "Skins/Tip";
    if (label && label->term != term) label->SetTerm(term);
  }
};

constexpr float kCardScale = 0.875f;  // 240 x 250 cards at 210 x 219: four to a row
constexpr float kStepX = 234;
constexpr float kStepY = 250;
constexpr float kGridTop = 410;
constexpr int kColumns = 4;
// The marker sits on the selected card's face, 5 px above the card's middle.
constexpr Vector2 kMarkerLift = {0, 5 * kCardScale};

Vector2 CardPos(int i, int count) {
  const int row = i / kColumns;
  const int inRow = std::min(kColumns, count - row * kColumns);
  const int col = i % kColumns;
  return {(col - (inRow - 1) / 2.0f) * kStepX, kGridTop - row * kStepY};
}

// The hint asks for a choice each time the screen opens (UnlockSkin's hint sequence).
class SkinHintCue : public Component {
 public:
  void Update() override {
    const bool open = GameState::curGameState == GameState::States::SelectSkin;
    if (open && !open_ && UnlockSkin::instance)
      UnlockSkin::instance->StartSequence(UnlockSkin::instance->EnableSelectBallTxt(), "EnableSelectBallTxt");
    open_ = open;
  }

 private:
  bool open_ = false;
};

struct CardLooks {
  GameObject* unlocked = nullptr;
  GameObject* locked = nullptr;
};

// One skin button ("Skins.<i>"): the unlocked look shows the ball on its stage, the locked look
// a faint outline of it under the lock, with the price. A fresh profile's looks are shown until
// UnlockSkin applies the saved flags.
CardLooks SkinCard(SceneBuild& b, GameObject& parent, int i, Vector2 pos) {
  const Vector2 size{240 * kCardScale, 250 * kCardScale};
  Ui::ButtonParts card =
      Ui::CardButton(b, parent, "Skin" + std::to_string(i), "Skins." + std::to_string(i), nullptr, pos, size);
  card.image->color = Color::clear();  // the looks below are the picture; this takes the press
  const Tuning::SkinTuning& skin = Tuning::kSkins[i];
  const bool unlocked = i == 0;
  GameObject& open = Ui::Picture(*card.face, "Unlocked", "skin_card", {0, 0}, size).gameObject();
  // The stage's centre is 13 px above the card's middle; the ball about 160 px across.
  Ui::Picture(open, "Ball", skin.sprite, {0, 13 * kCardScale}, {150, 150});
  open.SetActive(unlocked);
  GameObject& locked = Ui::Picture(*card.face, "Locked", "skin_card_locked", {0, 0}, size).gameObject();
  Ui::Picture(locked, "Ball", skin.sprite, {0, 20}, {124, 124}, Color(1, 1, 1, 0.45f));
  Ui::Picture(locked, "Lock", "icon_lock", {0, 24}, {76, 76}, Style::kNavySoft);
  Image& price = Ui::Picture(locked, "Price", "plate_coins", {0, -62}, {160, 55});
  Ui::Picture(price.gameObject(), "Coin", "coin", {-52, 2}, {36, 36});
  Text& amount = Ui::Label(price.gameObject(), "Amount", std::to_string(Tuning::kSkinPrice), {22, 2}, {90, 44}, 34,
                           Style::kNavy, Text::Face::Display);
  locked.SetActive(!unlocked);
  SkinButton& handler = card.obj->AddComponentWith<SkinButton>([&](SkinButton& sb) {
    sb.id = i;
    sb.priceTxt = &amount;
  });
  card.button->AddListener([h = &handler] { h->OnClick(); });
  return {&open, &locked};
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

AudioSource& EffectSource(SceneBuild& b, GameObject& obj) {
  AudioSource& s = obj.AddComponentWith<AudioSource>([](AudioSource& a) { a.playOnAwake = false; });
  b.sfx.push_back(&obj.AddComponent<AudioCheck>());
  return s;
}

// The reward bar's count (after both screens' buttons exist: it brings them in).
void BuildRewardBar(SceneBuild& b) {
  GameObject& obj = b.scene.CreateGameObject("RewardBar");
  AudioSource& source = EffectSource(b, obj);
  obj.AddComponentWith<GameReward>([&](GameReward& r) {
    r.maxValue = Tuning::kSkinPrice;
    r.rewardSlider = b.restartSlider;
    r.progressText = b.restartProgressTxt;
    r.source = &source;
    r.progressBarClip = AudioClip::Get("reward_tick");
    r.rewardClip = AudioClip::Get("reward_full");
    r.restartBtnAnims = b.restartBtnAnims;
    r.selectSkinBtnAnims = b.selectSkinBtnAnims;
  });
}

}  // namespace

void BuildSkinsScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "SelectSkin");
  GameObject& root = *s.root;

  Ui::Title(root, "Title", Ui::Term{"Skins/Title"}, {0, 835}, 110, Style::kNavy);
  Text& coins = Ui::CoinPlate(root, "Coins", {0, 708}, "0");
  coins.gameObject().AddComponentWith<BalanceLabel>([&](BalanceLabel& l) { l.label = &coins; });
  GameObject& hintSpot = Ui::Element(root, "HintSpot", {0, 600}, {800, 70}).gameObject();
  Text& hint =
      Ui::Label(hintSpot, "Hint", Ui::Term{"Skins/Tip"}, {0, 0}, {800, 70}, Style::kFontBody, Style::kNavySoft);
  Animation& hintAnim = hint.gameObject().AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(Clips::Bump("HintBump", "", 1, 1.12f, 0.45f));
  });
  Ui::Loop(s, hint.gameObject(), {.bob = true, .startY = 0, .dist = 8, .bobSpeed = 12});
  hint.gameObject().AddComponentWith<OwedSkinHint>([&](OwedSkinHint& h) { h.label = hint.GetComponent<Localize>(); });

  GameObject& grid = Ui::Element(root, "Grid", {0, 0}, {1000, 1000}).gameObject();
  const int count = static_cast<int>(std::size(Tuning::kSkins));
  std::vector<CardLooks> looks;
  for (int i = 0; i < count; ++i) looks.push_back(SkinCard(b, grid, i, CardPos(i, count)));
  // Drawn over the cards; UnlockSkin moves it onto the selected one.
  Image& marker = Ui::Picture(grid, "Selection", "skin_selected", CardPos(0, count) + kMarkerLift,
                              {264 * kCardScale, 264 * kCardScale});
  Ui::Intro(s, grid);

  Ui::RewardBarParts reward = Ui::RewardBar(root, {0, -380}, Tuning::kSkinPrice);
  b.selectSkinSlider = reward.slider;
  b.selectSkinProgressTxt = reward.progress;
  Ui::Intro(s, *reward.obj);

  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "Skins.Home", Ui::Look::RoundWhite, "icon_home", "", {-380, -660});
  home.button->AddListener([mb = b.menuButtons] { mb->OnHomeBtnClick(); });
  Ui::ButtonParts play = Ui::MakeButton(b, root, "PlayBtn", "Skins.Play", Ui::Look::Primary, "icon_play",
                                        Ui::Term{"Button/Play"}, {110, -660}, 0.85f);
  play.button->AddListener([mb = b.menuButtons] { mb->OnBallSelectPlayBtnClick(); });
  Entering(b, play);
  Entering(b, home);
  b.skins = s;

  BuildRewardBar(b);
  // The purchase's celebration: confetti over the grid, a cheer and the screen flash.
  ParticleSystem& confetti = BuildConfetti(b, true);  // over the cards, not behind them
  AudioSource& cheerSource = EffectSource(b, b.scene.CreateGameObject("SkinCheer"));
  root.AddComponentWith<UnlockSkin>([&](UnlockSkin& u) {
    for (int i = 0; i < count; ++i) {
      const Tuning::SkinTuning& t = Tuning::kSkins[i];
      u.balls.push_back({Sprite::Get(t.sprite), t.maxVelocity, AudioClip::Get(t.bounce), t.bounceVolume});
      u.unlockedBalls.push_back(looks[static_cast<size_t>(i)].unlocked);
      u.lockedBalls.push_back(looks[static_cast<size_t>(i)].locked);
      const Vector2 at = CardPos(i, count) + kMarkerLift;
      u.ballTransforms.push_back({at.x, at.y, 0});
    }
    u.selectionIndicator = &marker.transform();
    u.confetti = &confetti;
    u.source = &cheerSource;
    u.cheer = AudioClip::Get("cheer");
    u.selectBallTxtAnim = &hintAnim;
  });
  root.AddComponent<SkinHintCue>();
}
