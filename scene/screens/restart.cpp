// The restart screen (Parts 1.2, 4.2, 4.3): the mode badge, the final and the best score on the
// sunburst of its background, the reward bar and the buttons that come in one by one.
#include "flow/menu_buttons.h"
#include "language/shadow_text.h"
#include "platform/anim/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scene/clips.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

constexpr Vector2 kBestTextSize = {300, 80};  // beside the trophy, inside the pill

// A pill naming the mode that was played; GameManager shows the one of the current mode.
GameObject& ModeBadge(GameObject& parent, const char* name, const char* icon, const char* captionTerm) {
  Image& pill = Ui::Picture(parent, name, "btn_pill_white", {0, 770}, {420, 120});
  Ui::Picture(pill.gameObject(), "Icon", icon, {-140, 6}, {70, 70}, Style::kAccent);
  Ui::Label(pill.gameObject(), "Caption", Ui::Term{captionTerm}, {30, 6}, {280, 80}, 46, Style::kNavy,
            Text::Face::Display);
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

  b.bulletModeImg = &ModeBadge(root, "BlastBadge", "icon_play", "Mode/Blast");
  b.targetModeImg = &ModeBadge(root, "TargetBadge", "icon_more_games", "Mode/Target");

  // The score sits on the background's sunburst (canvas (540, 640)).
  GameObject& scoreSpot = Ui::Element(root, "ScoreSpot", {0, 360}, {700, 420}).gameObject();
  GameObject& score = Ui::Element(scoreSpot, "Score", {0, 0}, {700, 420}).gameObject();
  Ui::Label(score, "Caption", Ui::Term{"Score/Score"}, {0, 150}, {500, 80}, 60, Style::kNavySoft, Text::Face::Display);
  Text& finalShadow =
      Ui::Label(score, "FinalShadow", "00", {0, -18}, {700, 300}, 260, Style::kShadow, Text::Face::Display);
  Text& finalScore = Ui::Label(score, "Final", "00", {0, -6}, {700, 300}, 260, Style::kNavy, Text::Face::Display);
  b.restartScoreTxt = &score.AddComponentWith<ShadowText>([&](ShadowText& t) {
    t.textLabel = &finalScore;
    t.textShadow = &finalShadow;
  });  // Score writes the final score
  Ui::Loop(s, score, {.bob = true, .startY = 0, .dist = Tuning::kBobDist, .bobSpeed = Tuning::kBobSpeed});
  Ui::Intro(s, scoreSpot);

  Image& best = Ui::Picture(root, "Best", "btn_pill_white", {0, 90}, {420, 120});
  Ui::Picture(best.gameObject(), "Trophy", "icon_leaderboard", {-130, 6}, {64, 64}, Style::kGoldDark);
  // "BEST 07" in the player's language; Score fills in the number.
  GameObject& bestText = Ui::Element(best.gameObject(), "BestText", {40, 6}, kBestTextSize).gameObject();
  const Ui::Term bestTerm{"Score/Best", {{"SCORE", "00"}}};
  Text& bestShadow =
      Ui::Label(bestText, "Shadow", bestTerm, {0, -4}, kBestTextSize, 48, Style::kShadow, Text::Face::Display);
  Text& bestLabel = Ui::Label(bestText, "Text", bestTerm, {0, 0}, kBestTextSize, 48, Style::kNavy, Text::Face::Display);
  b.restartBestTxt = &bestText.AddComponentWith<ShadowText>([&](ShadowText& t) {
    t.textLabel = &bestLabel;
    t.textShadow = &bestShadow;
  });
  // The hard-mode marker sits on the pill's right shoulder (Score shows it in hard mode).
  Image& hard = Ui::Picture(best.gameObject(), "Hard", "btn_pill_accent", {190, 62}, {150, 56});
  Ui::Label(hard.gameObject(), "Text", Ui::Term{"Score/Hard"}, {0, 3}, {140, 50}, 30, Style::kWhite,
            Text::Face::Display);
  hard.gameObject().SetActive(false);
  b.restartHardTxt = &hard.gameObject();
  // A gold tag on the other shoulder after a game that beat the best (Score shows it).
  Image& newBest = Ui::Picture(best.gameObject(), "NewBest", "btn_pill_white", {-150, 64}, {230, 56}, Style::kGold);
  Ui::Label(newBest.gameObject(), "Text", Ui::Term{"Score/NewBest"}, {0, 3}, {210, 50}, 30, Style::kNavy,
            Text::Face::Display);
  newBest.gameObject().SetActive(false);
  b.restartNewBestTxt = &newBest.gameObject();
  Ui::Intro(s, best.gameObject());

  Ui::RewardBarParts reward = Ui::RewardBar(root, {0, -140}, 25);
  b.restartSlider = reward.slider;
  b.restartProgressTxt = reward.progress;
  Ui::Intro(s, *reward.obj);

  Ui::ButtonParts restart = Ui::MakeButton(b, root, "RestartBtn", "Restart.Restart", Ui::Look::Primary, "icon_replay",
                                           Ui::Term{"Button/Restart"}, {0, -400});
  restart.button->AddListener([mb = b.menuButtons] { mb->OnRestartBtnClick(); });
  Ui::ButtonParts home =
      Ui::MakeButton(b, root, "HomeBtn", "Restart.Home", Ui::Look::RoundWhite, "icon_home", "", {-200, -640});
  home.button->AddListener([mb = b.menuButtons] { mb->OnHomeBtnClick(); });
  Ui::ButtonParts skins =
      Ui::MakeButton(b, root, "SkinsBtn", "Restart.Skins", Ui::Look::RoundWhite, "icon_skins", "", {200, -640});
  skins.button->AddListener([mb = b.menuButtons] { mb->OnSelectSkinBtnClick(); });
  for (Ui::ButtonParts* p : {&restart, &home, &skins}) Entering(b, *p);

  b.restart = s;
}
