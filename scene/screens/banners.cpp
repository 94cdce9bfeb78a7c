// The banners (Parts 4.3, 4.5): on the game screen the challenge banner that slides in at every
// game start and the coin banner that says a new ball can be unlocked; on the restart screen
// the completion banner of a challenge, whose count turns into a check, and the hard-mode tip.
// ChallengesManager holds the challenges and plays three of them, Coins the coin banner. Every
// banner has the clips "ChallengeBannerIn" and "ChallengeBannerOut" and waits out of sight.
#include <string>

#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/audio_check.h"
#include "progression/challenges_manager.h"
#include "progression/coins.h"
#include "progression/settings.h"
#include "scene/clips.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

constexpr Vector2 kBannerSize = {900, 170};
constexpr Vector2 kCoinBannerSize = {600, 150};
// The banner sprite's text area starts right of its badge (x 170 of 900) and its groove runs
// along the bottom (x 170..850, 118..132 from the top).
constexpr float kTextLeft = -280;
constexpr Vector2 kGroovePos = {60, -40};
constexpr Vector2 kGrooveSize = {680, 14};

// The challenge banner's progress: the groove fills towards the goal and the count says "/goal".
class ChallengeProgressLook : public Component {
 public:
  Slider* groove = nullptr;
  Text* goalTxt = nullptr;

  void LateUpdate() override {
    const ChallengesManager* c = ChallengesManager::instance;
    if (!c || (c->challengeGoal == goal_ && c->challengeProgress == progress_)) return;
    goal_ = c->challengeGoal;
    progress_ = c->challengeProgress;
    if (groove) {
      groove->maxValue = static_cast<float>(goal_ > 0 ? goal_ : 1);
      groove->SetValue(static_cast<float>(progress_));
    }
    if (goalTxt) {
      goalTxt->text.assign(1, '/');
      goalTxt->text.append(std::to_string(goal_));
    }
  }

 private:
  int goal_ = -1;
  int progress_ = -1;
};

AnimationClip BannerIn() {
  const float t = Tuning::kBannerInTime;
  const float x = Tuning::kBannerOffscreenX;
  AnimationClip c("ChallengeBannerIn");
  c.Add("Plate", Prop::Active, {{0, 1}});
  c.Add("Plate", Prop::PositionX, {{0, -x}, {t * 0.7f, 24}, {t, 0}}, AnimationCurve::Interpolation::Smooth);
  c.Add("Plate", Prop::AngleZ, {{0, -4}, {t * 0.7f, 1}, {t, 0}}, AnimationCurve::Interpolation::Smooth);
  return c;
}

AnimationClip BannerOut() {
  const float t = Tuning::kBannerOutTime;
  AnimationClip c("ChallengeBannerOut");
  c.Add("Plate", Prop::PositionX, {{0, 0}, {t * 0.25f, -20}, {t, Tuning::kBannerOffscreenX}},
        AnimationCurve::Interpolation::Smooth);
  c.Add("Plate", Prop::Active, {{0, 1}, {t, 0}});
  return c;
}

struct BannerParts {
  Animation* anim = nullptr;
  GameObject* plate = nullptr;
};

// A banner holder at `y` whose plate (the named sprite) waits inactive, off to the left.
BannerParts Banner(GameObject& parent, const char* name, const char* sprite, float y, Vector2 size) {
  GameObject& holder = Ui::Element(parent, name, {0, y}, size).gameObject();
  Image& plate = Ui::Card(holder, "Plate", sprite, {-Tuning::kBannerOffscreenX, 0}, size);
  plate.gameObject().SetActive(false);
  Animation& anim = holder.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(BannerIn());
    a.AddClip(BannerOut());
  });
  return {&anim, &plate.gameObject()};
}

AudioSource& EffectSource(SceneBuild& b, GameObject& obj) {
  AudioSource& s = obj.AddComponentWith<AudioSource>([](AudioSource& a) { a.playOnAwake = false; });
  AudioCheck& check = obj.AddComponent<AudioCheck>();
  b.sfx.push_back(&check);
  // Built after Settings took the scene's list: it mutes this source too.
  if (Settings::instance) Settings::instance->audioSources.push_back(&check);
  return s;
}

struct ChallengeBannerParts {
  Animation* anim = nullptr;
  Text* text = nullptr;
  Text* progress = nullptr;
};

// The game-start banner: "CHALLENGE", the challenge's text, its count and the groove.
ChallengeBannerParts BuildChallengeBanner(GameObject& gameScreen) {
  BannerParts banner = Banner(gameScreen, "ChallengeBanner", "banner_challenge", 300, kBannerSize);
  GameObject& plate = *banner.plate;
  Ui::Label(plate, "Caption", Ui::Term{"Challenge/Title"}, {kTextLeft + 160, 42}, {320, 44}, 30, Style::kAccent,
            Text::Face::Display, Text::Alignment::MiddleLeft);
  ChallengeBannerParts p;
  p.anim = banner.anim;
  // The manager sets the term and its goal ("NUM") through the label's localizer.
  p.text = &Ui::Label(plate, "Text", Ui::Term{Tuning::kChallenges[0].term, {{"NUM", "0"}}}, {kTextLeft + 270, 0},
                      {540, 56}, 40, Style::kNavy, Text::Face::Body, Text::Alignment::MiddleLeft, true);
  p.progress = &Ui::Label(plate, "Progress", "0", {322, 12}, {90, 76}, 60, Style::kNavy, Text::Face::Display,
                          Text::Alignment::MiddleRight);
  Text& goal = Ui::Label(plate, "Goal", "/0", {402, 6}, {72, 50}, 36, Style::kNavySoft, Text::Face::Display,
                         Text::Alignment::MiddleLeft);
  Ui::BarParts groove = Ui::MakeBar(plate, "Groove", nullptr, kGrooveSize, "reward_fill", kGrooveSize, kGroovePos, 1);
  groove.obj->GetComponent<Image>()->color = Color::clear();  // the sprite draws the groove itself
  plate.AddComponentWith<ChallengeProgressLook>([&](ChallengeProgressLook& l) {
    l.groove = groove.slider;
    l.goalTxt = &goal;
  });
  return p;
}

// The coin banner of Coins: a new ball can be unlocked (every 50 coins while one is locked).
Animation* BuildCoinBanner(GameObject& gameScreen) {
  BannerParts banner = Banner(gameScreen, "UnlockBanner", "banner_coin", 120, kCoinBannerSize);
  GameObject& plate = *banner.plate;
  Ui::Picture(plate, "Coin", "coin", {-225, 5}, {84, 84});
  Ui::Label(plate, "Text", Ui::Term{"Button/Unlock"}, {-10, 5}, {300, 80}, 58, Style::kGoldDark, Text::Face::Display);
  Ui::Picture(plate, "Ball", Tuning::kSkins[1].sprite, {200, 5}, {92, 92});
  return banner.anim;
}

struct CompleteBannerParts {
  Animation* anim = nullptr;
  Text* text = nullptr;
  Text* progress = nullptr;
  GameObject* check = nullptr;
};

// The restart screen's completion banner: the completed challenge, its goal, then a check.
CompleteBannerParts BuildCompleteBanner(GameObject& restartScreen) {
  BannerParts banner = Banner(restartScreen, "CompleteBanner", "banner_challenge", 770, kBannerSize);
  GameObject& plate = *banner.plate;
  Ui::Label(plate, "Caption", Ui::Term{"Challenge/Complete"}, {kTextLeft + 260, 38}, {520, 48}, 34, Style::kSuccess,
            Text::Face::Display, Text::Alignment::MiddleLeft);
  CompleteBannerParts p;
  p.anim = banner.anim;
  p.text = &Ui::Label(plate, "Text", "", {kTextLeft + 270, -4}, {540, 56}, 40, Style::kNavy, Text::Face::Body,
                      Text::Alignment::MiddleLeft);
  p.progress = &Ui::Label(plate, "Progress", "0", {360, 6}, {140, 80}, 62, Style::kNavy, Text::Face::Display);
  Image& check = Ui::Picture(plate, "Check", "reward_tick", {360, 6}, {104, 104});
  check.gameObject().SetActive(false);
  p.check = &check.gameObject();
  // The groove is full: the challenge is done.
  Ui::Picture(plate, "Groove", "reward_fill", kGroovePos, kGrooveSize);
  return p;
}

// The restart screen's hard-mode tip (two lines, over the badge's accent disc).
std::pair<Animation*, Text*> BuildTryHardBanner(GameObject& restartScreen) {
  BannerParts banner = Banner(restartScreen, "TryHardBanner", "banner_challenge", 770, kBannerSize);
  GameObject& plate = *banner.plate;
  Ui::Picture(plate, "Disc", "btn_round_accent", {-365, 3}, {118, 118});
  Ui::Picture(plate, "Icon", "icon_hard_mode", {-365, 8}, {72, 72});
  Text& text = Ui::Label(plate, "Text", "", {kTextLeft + 330, 14}, {640, 110}, 36, Style::kNavy, Text::Face::Body,
                         Text::Alignment::MiddleLeft);
  text.wrap = true;
  return {banner.anim, &text};
}

}  // namespace

void BuildBanners(SceneBuild& b) {
  const ChallengeBannerParts start = BuildChallengeBanner(*b.game.root);
  Animation* coinBanner = BuildCoinBanner(*b.game.root);
  if (Coins::instance) Coins::instance->bannerAnim = coinBanner;
  const CompleteBannerParts complete = BuildCompleteBanner(*b.restart.root);
  const auto [tryHardAnim, tryHardTxt] = BuildTryHardBanner(*b.restart.root);

  GameObject& obj = b.scene.CreateGameObject("Challenges");
  AudioSource& source = EffectSource(b, obj);
  obj.AddComponentWith<ChallengesManager>([&](ChallengesManager& c) {
    c.challengeReward = Tuning::kChallengeReward;
    c.challengeTxt = start.text;
    c.progressTxt = start.progress;
    c.bannerAnim = start.anim;
    c.completeChallengeTxt = complete.text;
    c.completeProgressTxt = complete.progress;
    c.completeBannerAnim = complete.anim;
    c.check = complete.check;
    c.tryHardTxt = tryHardTxt;
    c.tryHardBannerAnim = tryHardAnim;
    c.source = &source;
    c.rewardClip = AudioClip::Get("challenge_complete");
    for (const Tuning::ChallengeTuning& t : Tuning::kChallenges) {
      Challenge ch;
      ch.challengeType = static_cast<ChallengeTypes>(t.type);
      ch.goals.assign(t.goals, t.goals + t.goalCount);
      ch.description = t.term;
      ch.type = t.label;
      c.challenges.push_back(std::move(ch));
    }
  });
}
