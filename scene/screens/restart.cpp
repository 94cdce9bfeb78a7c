// The restart screen (Parts 1.2, 4.2, 4.3): the mode badge, the final and the best score on the
// sunburst of its background, the reward bar and the buttons that come in one by one.
#include "platform/anim/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scene/clips.h"
#include "scene/scene_navigation.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

// A pill naming the mode that was played; GameManager shows the one of the current mode.
GameObject& ModeBadge(GameObject& parent, const char* name, const char* icon, const char* caption) {
  Image& pill = Ui::Picture(parent, name, "btn_pill_white", {0, 770}, {420, 120});
  Ui::Picture(pill.gameObject(), "Icon", icon, {-140, 6}, {70, 70}, Style::kAccent);
  Ui::Label(pill.gameObject(), "Caption", caption, {30, 6}, {280, 80}, 46, Style::kNavy, Text::Face::Display);
  pill.gameObject().SetActive(false);
  return pill.gameObject();
}

// A button that waits at scale 0 and pops in with its default clip (AnimationSequence).
void Entering(SceneBuild& b, Ui::ButtonParts& p) {
  p.obj->transform().localScale = {0, 0, 1};
  Animation& a = p.obj->AddComponentWith<Animation>([](Animation& anim) {
    anim.playAutomatically = false;
    anim.AddClip(Clips::PopIn("ButtonIn", "", 0, Tuning::kButtonPopTime, 1.12f));
  });
  b.restartBtnTransforms.push_back(p.rect);
  b.restartBtnAnims.push_back(&a);
}

}  // namespace

void BuildRestartScreen(SceneBuild& b) {
  ScreenParts s = Ui::Screen(b, "Restart");
  GameObject& root = *s.root;

  b.bulletModeImg = &ModeBadge(root, "BlastBadge", "icon_play", "BLAST");
  b.targetModeImg = &ModeBadge(root, "TargetBadge", "icon_more_games", "TARGET");

  // The score sits on the background's sunburst (canvas (540, 640)).
  GameObject& scoreSpot = Ui::Element(root, "ScoreSpot", {0, 360}, {700, 420}).gameObject();
  GameObject& score = Ui::Element(scoreSpot, "Score", {0, 0}, {700, 420}).gameObject();
  Ui::Label(score, "Caption", "SCORE", {0, 150}, {500, 80}, 60, Style::kNavySoft, Text::Face::Display);
  Ui::Label(score, "FinalShadow", "00", {0, -18}, {700, 300}, 260, Style::kShadow, Text::Face::Display);
  Ui::Label(score, "Final", "00", {0, -6}, {700, 300}, 260, Style::kNavy, Text::Face::Display);
  // Later: Score.restartScoreTxt (the final score)
  Ui::Loop(s, score, {.bob = true, .startY = 0, .dist = Tuning::kBobDist, .bobSpeed = Tuning::kBobSpeed});
  Ui::Intro(s, scoreSpot);

  Image& best = Ui::Picture(root, "Best", "btn_pill_white", {0, 90}, {420, 120});
  Ui::Picture(best.gameObject(), "Trophy", "icon_leaderboard", {-130, 6}, {64, 64}, Style::kGoldDark);
  Ui::Label(best.gameObject(), "Text", "BEST 00", {30, 6}, {280, 80}, 48, Style::kNavy, Text::Face::Display);
  // Later: Score.highscoreTxt and hardTxt (the best of the mode and difficulty)
  Ui::Intro(s, best.gameObject());

  Ui::RewardBarParts reward = Ui::RewardBar(root, {0, -140}, 25);
  b.restartSlider = reward.slider;
  b.restartProgressTxt = reward.progress;
  Ui::Intro(s, *reward.obj);

  Ui::ButtonParts restart =
      Ui::MakeButton(b, root, "RestartBtn", "Restart.Restart", Ui::Look::Primary, "icon_replay", "RESTART", {0, -400});
  restart.button->AddListener([nav = b.nav] { nav->OnRestartBtnClick(); });
  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "Restart.Home", Ui::Look::RoundWhite, "icon_home", "", {-200, -640});
  home.button->AddListener([nav = b.nav] { nav->OnHomeBtnClick(); });
  Ui::ButtonParts skins =
      Ui::MakeButton(b, root, "SkinsBtn", "Restart.Skins", Ui::Look::RoundWhite, "icon_skins", "", {200, -640});
  skins.button->AddListener([nav = b.nav] { nav->OnSelectSkinBtnClick(); });
  for (Ui::ButtonParts* p : {&restart, &home, &skins}) Entering(b, *p);

  b.nav->restartBtnAnims = b.restartBtnAnims;
  b.restart = s;
}
