// The in-game screen (Parts 1.2, 2.1, 2.2, 2.4, 2.6, 4.2, 4.3) and the tutorial screen (Part
// 1.3): the full-screen shoot control under the HUD, the score and coin plates, the clip, the
// unlimited bullets bar, the countdown of timer mode, the replay and home buttons, the
// perfect-shot caption and the tap hint; and the score and coin keepers behind the plates.
#include <cstdio>
#include <string>

#include "blast/ammo.h"
#include "blast/ball_controller.h"
#include "blast/perfect_shot_text.h"
#include "blast/timer.h"
#include "blast/unlimited_bullets_timer.h"
#include "flow/menu_buttons.h"
#include "flow/replay.h"
#include "flow/tutorial_hand.h"
#include "flow/tutorial_manager.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/services/localization/localization_params.h"
#include "platform/services/localization/localize.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite.h"
#include "progression/audio_check.h"
#include "progression/coins.h"
#include "progression/score.h"
#include "progression/settings.h"
#include "scene/clips.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

constexpr float kHudTop = 805;
constexpr Vector2 kClipPos = {0, 552};
constexpr Vector2 kUnlimitedPos = {0, 452};
constexpr Vector2 kCaptionPos = {0, 40};  // mid-field, clear of the challenge banner

// The best score of the mode under the score plate ("BEST 07", the term "Score/Best"), refreshed
// when it changes (a new best, a switch of difficulty).
class BestLabel : public Component {
 public:
  LocalizationParams* params = nullptr;  // on the localized label
  void Update() override {
    const int best = Score::instance ? Score::instance->ApplicableHighscore() : 0;
    if (!params || best == shown_) return;
    shown_ = best;
    char number[16];
    std::snprintf(number, sizeof number, "%02d", best);
    params->SetParameterValue("SCORE", number);
  }

 private:
  int shown_ = -1;
};

// A sound-effect source made after Settings, which joins its list of sources itself.
AudioSource& LateEffectSource(GameObject& obj) {
  AudioSource& s = obj.AddComponent<AudioSource>();
  s.playOnAwake = false;
  AudioCheck& check = obj.AddComponent<AudioCheck>();
  if (Settings::instance) Settings::instance->audioSources.push_back(&check);
  return s;
}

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
      AnimationClip refill = Clips::PopIn("AmmoSlotRefill", "Shell", 0, 0.25f, 1.2f, rest);
      // Full alpha again: a refill can cut a shot's pop short while it has the shell faded.
      refill.Add("Shell", Prop::ColorA, {{0, 1}, {0.25f, 1}});
      a.AddClip(std::move(refill));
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
  // Time up: the clock face shakes, then rests a moment (Timer replays it while time is up).
  Animation& clockAnim = clock.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    AnimationClip up("TimeUp");
    up.Add("", Prop::AngleZ, {{0, 0}, {0.07f, -16}, {0.15f, 13}, {0.23f, -9}, {0.31f, 5}, {0.38f, 0}},
           AnimationCurve::Interpolation::Smooth);
    up.SetLength(0.75f);
    a.AddClip(std::move(up));
  });
  // The bar beats when it runs low and bumps when it is refilled or frozen.
  Animation& barAnim = timer.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(Clips::Pulse("TimerWarning", "Bar", 1, 1.07f, 0.45f));
    a.AddClip(Clips::Bump("TimerReset", "Bar", 1, 1.12f, 0.3f));
  });
  timer.AddComponentWith<Timer>([&](Timer& t) {
    t.timerSlider = bar.slider;
    t.maxTime = Tuning::kTimerMaxTime;
    t.minTime = Tuning::kTimerMinTime;
    t.decreaseAmount = Tuning::kTimerDecrease;
    t.timerAnim = &clockAnim;
    t.timerRectTransform = clock.GetComponent<RectTransform>();
    t.handRectTransform = &hand;
    t.sliderAnim = &barAnim;
    t.sliderRectTransform = bar.obj->GetComponent<RectTransform>();
    t.freezeLength = Tuning::kFreezeLength;
    t.fillImage = bar.fill;
    t.defaultFill = Sprite::Get("timer_fill");
    t.frozenFill = Sprite::Get("timer_fill_frozen");
  });
  timer.SetActive(false);
  b.timer = &timer;
}

// The words over a perfect basket: a gold ribbon that pops in, holds and fades; PerfectShotText
// gives it one of the hashtags.
void BuildPerfectCaption(SceneBuild& b, GameObject& parent) {
  GameObject& caption = Ui::Element(parent, "PerfectCaption", kCaptionPos, {720, 220}).gameObject();
  Image& ribbon = Ui::Picture(caption, "Ribbon", "ribbon_perfect", {0, 0}, {720, 220});
  Text& words =
      Ui::Label(ribbon.gameObject(), "Text", "#PERFECT", {0, 20}, {520, 110}, 76, Style::kWhite, Text::Face::Display);
  Outline& outline = words.gameObject().AddComponent<Outline>();
  outline.effectColor = Style::kGoldDark;
  outline.effectDistance = {4, -4};
  words.gameObject().AddComponent<Localize>();  // PerfectShotText gives it its term
  ribbon.transform().localScale = {0, 0, 1};
  const float t = Tuning::kPerfectCaptionTime;
  b.perfectCaptionAnim = &caption.AddComponentWith<Animation>([t](Animation& a) {
    a.playAutomatically = false;
    AnimationClip show("PerfectShot");
    show.Add("Ribbon", Prop::Scale, {{0, 0}, {0.16f, 1.15f}, {0.26f, 1}, {t - 0.2f, 1}, {t, 0.6f}},
             AnimationCurve::Interpolation::Smooth);
    show.Add("Ribbon", Prop::AngleZ, {{0, -8}, {0.26f, 0}});
    show.Add("Ribbon", Prop::ColorA, {{0, 1}, {t - 0.2f, 1}, {t, 0}});
    show.Add("Ribbon/Text", Prop::ColorA, {{0, 1}, {t - 0.2f, 1}, {t, 0}});
    show.Add("Ribbon", Prop::Active, {{0, 1}, {t, 0}});
    a.AddClip(std::move(show));
  });
  ribbon.gameObject().SetActive(false);
  caption.AddComponentWith<PerfectShotText>([&](PerfectShotText& p) {
    p.perfectTxt = &words;
    p.hashtags = {"Hashtag/Perfect", "Hashtag/Swish",  "Hashtag/NothingButNet",
                  "Hashtag/OnFire",  "Hashtag/Splash", "Hashtag/Wow"};
  });
}

void BuildHud(SceneBuild& b, ScreenParts& s) {
  GameObject& hud = *s.root;
  // Home and replay in the top corners, small, out of the way of the play field.
  Ui::ButtonParts home =
      Ui::MakeButton(b, hud, "HomeBtn", "Game.Home", Ui::Look::Round, "icon_home", "", {-419, 839}, 0.72f);
  home.button->AddListener([mb = b.menuButtons] { mb->OnHomeBtnClick(); });
  Ui::ButtonParts replay =
      Ui::MakeButton(b, hud, "ReplayBtn", "Game.Replay", Ui::Look::Round, "icon_replay", "", {419, 839}, 0.72f);
  // The caption is white (its outline too), so it sits on a navy plate to read on the pale field.
  Ui::Picture(*replay.obj, "CaptionPlate", "btn_pill_white", {0, -90}, {192, 56},
              Color(Style::kNavy.r, Style::kNavy.g, Style::kNavy.b, 0.82f));
  Text& caption = Ui::Label(*replay.obj, "Caption", Ui::Term{"Button/Replay"}, {0, -88}, {184, 50}, 34, Style::kWhite,
                            Text::Face::Display);
  Outline& outline = caption.gameObject().AddComponent<Outline>();
  outline.effectColor = Style::kNavy;
  // Thin: the outline turns white with the caption, and a thick white stroke clogs small script.
  outline.effectDistance = {1, -1};
  replay.button->AddListener([] {
    if (Replay::instance) Replay::instance->OnReplayBtnClick();
  });
  hud.AddComponentWith<Replay>([&](Replay& r) {
    r.replayBtn = replay.image;
    r.replayIcon = replay.icon;
    r.replayTxt = &caption;
    r.homeBtn = home.image;
    r.homeIcon = home.icon;
    r.txtOutline = &outline;
    r.fadedColour = Style::kFaded;
  });
  b.resetBtn = replay.obj;

  Image& plate = Ui::Card(hud, "ScorePlate", "plate_score", {0, kHudTop}, {440, 230});
  b.scoreTxt = &Ui::Label(plate.gameObject(), "Score", "00", {0, 12}, {400, 170},
                          static_cast<float>(Tuning::kScoreFontDoubleDigit), Style::kNavy, Text::Face::Display);
  b.scoreAnim = &plate.gameObject().AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(Clips::Bump(Score::kAddScoreClip, "Score", 1, Tuning::kScoreBumpPeak, Tuning::kScoreBumpTime));
  });
  Text& best = Ui::Label(hud, "Best", Ui::Term{"Score/Best", {{"SCORE", "00"}}}, {0, 655}, {320, 60}, 40,
                         Style::kNavySoft, Text::Face::Display);
  hud.AddComponentWith<BestLabel>([&](BestLabel& l) { l.params = best.GetComponent<LocalizationParams>(); });

  Text& coins = Ui::CoinPlate(hud, "Coins", {-338, 655}, "0");
  coins.gameObject().transform().parent()->localScale = {0.85f, 0.85f, 1};
  b.coinUI = coins.transform().parent()->gameObject().GetComponent<RectTransform>();
  b.coinDefaultPos = {-338, 655, 0};
  b.coinTimerModePos = {338, 655, 0};
  b.coinTxt = &coins;

  BuildClip(b, hud);
  BuildUnlimitedBar(hud);
  BuildCountdown(b, hud);
  BuildPerfectCaption(b, hud);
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

  // Both tap hints take the next of the hand pictures whenever the shooter shows one.
  for (Image* hand : {b.tutorialHand, b.tutorialHand2})
    if (hand)
      hand->gameObject().AddComponentWith<TutorialHand>([hand](TutorialHand& h) {
        h.handRandomSprite = {Sprite::Get("hand_tap"), Sprite::Get("hand_point")};
        h.handImage = hand;
      });

  // The tips: the Blast one, which TutorialManager nudges on a touch every 5 s, and the Target one.
  Image& tip = Ui::Card(*s.root, "BlastTip", "banner_tip", {0, 760}, {900, 170});
  // Above the banner's progress groove.
  Ui::Label(tip.gameObject(), "Text", Ui::Term{"Tutorial/BlastTip"}, {60, 0}, {700, 128}, 40, Style::kNavy).wrap = true;
  Ui::Intro(s, tip.gameObject());
  Animator& tipAnimator = tip.gameObject().AddComponent<Animator>();
  const float t = Tuning::kTipShowTime;
  AnimationClip show("TipShow");
  show.Add("", Prop::Scale, {{0, 1}, {t * 0.3f, 1.12f}, {t, 1}}, AnimationCurve::Interpolation::Smooth);
  show.Add("", Prop::AngleZ, {{0, 0}, {t * 0.2f, -3}, {t * 0.4f, 3}, {t * 0.6f, -2}, {t * 0.8f, 1}, {t, 0}},
           AnimationCurve::Interpolation::Smooth);
  tipAnimator.AddClip(std::move(show));
  AnimationClip reset("TipReset");
  reset.Add("", Prop::Scale, {{0, 1}});
  reset.Add("", Prop::AngleZ, {{0, 0}});
  tipAnimator.AddClip(std::move(reset));
  tipAnimator.AddTrigger("Show", "TipShow");
  tipAnimator.AddTrigger("Reset", "TipReset");
  Image& targetTip = Ui::Card(*s.root, "TargetTip", "banner_tip", {0, 760}, {900, 170});
  Ui::Label(targetTip.gameObject(), "Text", Ui::Term{"Tutorial/TargetTip"}, {60, 0}, {700, 128}, 40, Style::kNavy)
      .wrap = true;
  targetTip.gameObject().SetActive(false);
  s.root->AddComponentWith<TutorialManager>([&](TutorialManager& m) {
    m.tutorialBulletAnimator = &tipAnimator;
    m.tutorialTargetText = &targetTip.gameObject();
  });
  b.tutorial = s;
}

void BuildScoreKeeping(SceneBuild& b, ParticleSystem* confetti) {
  GameObject& keeper = b.scene.CreateGameObject("ScoreKeeping");
  AudioSource& cheerSource = LateEffectSource(b.scene.CreateGameObject("CheerSound", &keeper));
  keeper.AddComponentWith<Score>([&](Score& s) {
    s.scoreTxt = b.scoreTxt;
    s.textAnim = b.scoreAnim;
    s.highscoreTxt = b.restartBestTxt;
    s.restartScoreTxt = b.restartScoreTxt;
    s.hardTxt = b.restartHardTxt;
    s.newBestTxt = b.restartNewBestTxt;
    s.confetti = confetti;
    s.source = &cheerSource;
    s.cheer = AudioClip::Get("cheer");
    s.doubleDigitFontSize = Tuning::kScoreFontDoubleDigit;
    s.tripleDigitFontSize = Tuning::kScoreFontTripleDigit;
    s.promptScore = Tuning::kPromptScore;
    s.minContinueScore = Tuning::kMinContinueScore;
    s.continuePercent = Tuning::kContinuePercent;
  });
  AudioSource& coinSource = LateEffectSource(b.scene.CreateGameObject("CoinSound", &keeper));
  keeper.AddComponentWith<Coins>([&](Coins& c) {
    c.coinText = b.coinTxt;
    c.source = &coinSource;
    c.coinCollectClip = AudioClip::Get("coin");
  });
}
