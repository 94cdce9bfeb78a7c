// The in-game screen (Parts 1.2, 2.1, 2.4, 2.6) and the tutorial screen (Part 1.3): the
// full-screen shoot control under the HUD, the score and coin plates, the clip, the unlimited
// bullets bar, the countdown of timer mode, the replay and home buttons and the tap hint.
#include <string>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/unlimited_bullets_timer.h"
#include "platform/anim/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "scene/clips.h"
#include "scene/scene_navigation.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

constexpr float kHudTop = 805;
constexpr Vector2 kClipPos = {0, 552};
constexpr Vector2 kUnlimitedPos = {0, 452};

// The shoot control: a press anywhere that no HUD button takes fires (on press, for snappy
// timing). Silent itself: the shot is its answer.
GameObject& ShootArea(SceneBuild& b, GameObject& parent, const char* name, const char* automation) {
  Ui::ButtonParts area = Ui::AreaButton(b, parent, name, automation, false);
  area.button->onPress.push_back([] {
    if (BallController::instance) BallController::instance->CheckShot();
  });
  return *area.obj;
}

// The pulsing tap hint; BallController shows it (white) and fades it at the first shot.
Image& Hand(GameObject& parent, Vector2 pos) {
  Image& hand = Ui::Picture(parent, "TapHand", "hand_tap", pos, {400, 400}, Color(1, 1, 1, 0));
  hand.transform().localScale = {0.4f, 0.4f, 1};
  return hand;
}

void BuildClip(SceneBuild& b, GameObject& parent) {
  const float step = 54;
  const int n = Tuning::kClipSize;
  GameObject& row = Ui::Element(parent, "Clip", kClipPos, {step * n, 110}).gameObject();
  std::vector<Image*> slots;
  std::vector<Animation*> anims;
  std::vector<RectTransform*> pulses;
  const float rest = Tuning::kAmmoRestScale;
  for (int i = 0; i < n; ++i) {
    // The clip empties from the highest slot down: slot 0, on the left, is the last bullet.
    GameObject& slot =
        Ui::Element(row, "Slot" + std::to_string(i), {-step * (n - 1) / 2 + step * i, 0}, {42, 90}).gameObject();
    // The picture is drawn at 2.5 x its size and rests at 0.4, the warning pulse's rest scale.
    Image& shell = Ui::Picture(slot, "Shell", "ammo_full", {0, 0}, {105, 225});
    shell.transform().localScale = {rest, rest, 1};
    slots.push_back(&shell);
    pulses.push_back(shell.GetComponent<RectTransform>());
    anims.push_back(&slot.AddComponentWith<Animation>([rest](Animation& a) {
      a.playAutomatically = false;
      a.AddClip(Clips::PopIn("AmmoSlotRefill", "Shell", 0, 0.25f, 1.2f, rest));
      AnimationClip pop = Clips::Bump("AmmoSlotPop", "Shell", rest, rest * 1.35f, 0.2f);
      pop.Add("Shell", Prop::ColorA, {{0, 1}, {0.08f, 0.5f}, {0.2f, 1}});
      a.AddClip(std::move(pop));
      a.AddClip(Clips::Pulse("AmmoSlotWarning", "Shell", rest, Tuning::kAmmoWarningScale, Tuning::kAmmoWarningPeriod));
    }));
  }
  row.AddComponentWith<Ammo>([&](Ammo& ammo) {
    ammo.ammoSlots = slots;
    ammo.ammoSlotAnims = anims;
    ammo.shell = Sprite::Get("ammo_full");
    ammo.emptyShell = Sprite::Get("ammo_empty");
    ammo.maxAmmo = n;
    ammo.warningAnimTransform = pulses;
  });
  b.ammoSlots = &row;
}

void BuildUnlimitedBar(GameObject& parent) {
  GameObject& holder = Ui::Element(parent, "UnlimitedBar", kUnlimitedPos, {700, 90}).gameObject();
  GameObject& bar = Ui::Element(holder, "Bar", {0, 0}, {700, 90}).gameObject();
  Ui::BarParts p = Ui::MakeBar(bar, "Frame", "unlimited_frame", {640, 72}, "unlimited_fill", {620, 44}, {30, 0}, 100);
  p.fill->GetComponent<RectTransform>()->Pos(0, 4);
  Ui::Picture(bar, "Badge", "pickup_unlimited", {-330, 2}, {96, 96});
  bar.transform().localScale = {0, 0, 1};  // in only while the power-up runs
  Animation& anim = holder.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(Clips::PopIn("TimerSliderIn", "Bar", 0, 0.3f));
    a.AddClip(Clips::PopOut("TimerSliderOut", "Bar", 0.25f));
    AnimationClip warn = Clips::Pulse("TimerWarning", "Bar", 1, 1.06f, 0.4f);
    warn.Add("Bar/Frame/Fill", Prop::ColorG, {{0, 1}, {0.2f, 0.55f}, {0.4f, 1}});
    warn.Add("Bar/Frame/Fill", Prop::ColorB, {{0, 1}, {0.2f, 0.55f}, {0.4f, 1}});
    a.AddClip(std::move(warn));
  });
  holder.AddComponentWith<UnlimitedBulletsTimer>([&](UnlimitedBulletsTimer& t) {
    t.timerSlider = p.slider;
    t.unlimitedBulletsTime = Tuning::kUnlimitedBulletsTime;
    t.sliderAnim = &anim;
  });
}

// The countdown of timer mode: bar and clock; shown only in timer mode (GameManager).
void BuildCountdown(SceneBuild& b, GameObject& parent) {
  GameObject& timer = Ui::Element(parent, "Countdown", kClipPos, {960, 160}).gameObject();
  Ui::BarParts bar = Ui::MakeBar(timer, "Bar", "timer_frame", {760, 84}, "timer_fill", {740, 56}, {80, 0}, 100);
  bar.fill->GetComponent<RectTransform>()->Pos(0, 4);
  bar.slider->SetValue(100);
  GameObject& clock = Ui::Picture(timer, "Clock", "timer_clock", {-390, 6}, {150, 150}).gameObject();
  RectTransform& hand = Ui::Element(clock, "Hand", {0, -5}, {150, 150});
  hand.pivot = {0.5f, 0.4667f};
  Image& handImg = hand.gameObject().AddComponent<Image>();
  handImg.sprite = Sprite::Get("timer_hand");
  handImg.raycastTarget = false;
  // Later: Timer (Part 2.6) drives the bar, the hand and the clock's time-up clip
  timer.SetActive(false);
  b.timer = &timer;
}

void BuildHud(SceneBuild& b, ScreenParts& s) {
  GameObject& hud = *s.root;
  // Home and replay in the top corners, small, out of the way of the play field.
  Ui::ButtonParts home =
      Ui::MakeButton(b, hud, "HomeBtn", "Game.Home", Ui::Look::Round, "icon_home", "", {-419, 839}, 0.72f);
  home.button->AddListener([nav = b.nav] { nav->OnHomeBtnClick(); });
  Ui::ButtonParts replay =
      Ui::MakeButton(b, hud, "ReplayBtn", "Game.Replay", Ui::Look::Round, "icon_replay", "", {419, 839}, 0.72f);
  Text& caption = Ui::Label(*replay.obj, "Caption", "REPLAY", {0, -88}, {200, 50}, 34, Style::kWhite,
                            Text::Face::Display);
  Outline& outline = caption.gameObject().AddComponent<Outline>();
  outline.effectColor = Style::kNavy;
  outline.effectDistance = {Style::kTextOutline, -Style::kTextOutline};
  // Later: Replay.OnReplayBtnClick (restarts the game in place while the player has < 50 coins)
  b.resetBtn = replay.obj;

  Image& plate = Ui::Card(hud, "ScorePlate", "plate_score", {0, kHudTop}, {440, 230});
  Ui::Label(plate.gameObject(), "Score", "00", {0, 12}, {400, 170}, Style::kFontScore, Style::kNavy,
            Text::Face::Display);
  // Later: Score.scoreTxt, Score.highscoreTxt (the running score and the best of the mode)
  Ui::Label(hud, "Best", "BEST 00", {0, 655}, {320, 60}, 40, Style::kNavySoft, Text::Face::Display);

  Text& coins = Ui::CoinPlate(hud, "Coins", {-338, 655}, "0");
  coins.gameObject().transform().parent()->localScale = {0.85f, 0.85f, 1};
  b.coinUI = coins.transform().parent()->gameObject().GetComponent<RectTransform>();
  b.coinDefaultPos = {-338, 655, 0};
  b.coinTimerModePos = {338, 655, 0};
  // Later: Coins.coinText (the balance, counted up as coins are taken)

  BuildClip(b, hud);
  BuildUnlimitedBar(hud);
  BuildCountdown(b, hud);
}

}  // namespace

void BuildGameScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "Game");
  b.shootBtn = &ShootArea(b, *s.root, "ShootArea", "Game.Shoot");
  b.tutorialHand = &Hand(*s.root, {60, -430});
  BuildHud(b, s);
  b.game = s;
}

void BuildTutorialScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "Tutorial");
  b.tutorialShootBtn = &ShootArea(b, *s.root, "ShootArea", "Tutorial.Shoot");
  b.tutorialShootBtn->SetActive(false);  // GameManager shows it in the Blast tutorial
  b.tutorialHand2 = &Hand(*s.root, {60, -430});

  // The tips: the Blast one (Later: TutorialManager.tutorialBulletAnimator replays it on a
  // touch every 5 s) and the Target one.
  Image& tip = Ui::Card(*s.root, "BlastTip", "banner_challenge", {0, 760}, {900, 170});
  // Above the banner's progress groove.
  Ui::Label(tip.gameObject(), "Text", "Tap to shoot! Each shot kicks the ball the other way.", {60, 16}, {690, 104},
            40, Style::kNavy)
      .wrap = true;
  Ui::Intro(s, tip.gameObject());
  Image& targetTip = Ui::Card(*s.root, "TargetTip", "banner_challenge", {0, 760}, {900, 170});
  Ui::Label(targetTip.gameObject(), "Text", "Drag the sight under the ball to kick it into the net.", {60, 16},
            {690, 104}, 40, Style::kNavy)
      .wrap = true;
  targetTip.gameObject().SetActive(false);
  b.tutorial = s;
}
