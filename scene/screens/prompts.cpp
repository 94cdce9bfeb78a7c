// The two prompts that hold a Blast game still (Parts 4.2, 4.5): the second chance, which offers
// one more clip for a few seconds when a game ends close to the best, and the hard-mode
// suggestion on Score's prompt screen. Each is a screen of its own over the game screen (a
// canvas group and a raycaster that only the prompt switches on): a dimmed backdrop and a card
// that pops in, with two buttons.
#include <utility>

#include "platform/anim/animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "progression/hard_mode_prompt.h"
#include "progression/score.h"
#include "progression/second_chance.h"
#include "scene/clips.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

namespace {

constexpr Vector2 kCardSize = {880, 1000};

// The backdrop fades in as the card pops up from the middle.
AnimationClip PromptIn() {
  const float t = Tuning::kPromptInTime;
  AnimationClip c("PromptIn");
  c.Add("Scrim", Prop::ColorA, {{0, 0}, {t, Style::kScrim.a}});
  c.Add("Card", Prop::Scale, {{0, 0.3f}, {t * 0.65f, 1.05f}, {t, 1}}, AnimationCurve::Interpolation::Smooth);
  return c;
}

struct PromptParts {
  ScreenParts screen;
  GameObject* card = nullptr;
  Animation* anim = nullptr;
};

PromptParts PromptScreen(SceneBuild& b, const char* name) {
  PromptParts p;
  p.screen = Ui::Screen(b, name);
  GameObject& root = *p.screen.root;
  Image& scrim = Ui::Stretch(root, "Scrim").gameObject().AddComponent<Image>();
  scrim.sprite = Sprite::Get("flash");
  scrim.color = Style::kScrim;
  scrim.raycastTarget = false;
  p.card = &Ui::Card(root, "Card", "panel_card", {0, 40}, kCardSize).gameObject();
  p.anim = &root.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(PromptIn());
  });
  return p;
}

// The accent disc with an icon or a number on it, at the top of the card.
GameObject& Disc(GameObject& card, const char* name, float y) {
  return Ui::Picture(card, name, "btn_round_accent", {0, y}, {260, 260}).gameObject();
}

void BuildSecondChance(SceneBuild& b) {
  PromptParts p = PromptScreen(b, "SecondChance");
  GameObject& card = *p.card;
  Text& title = Ui::Label(card, "Title", Ui::Term{"SecondChance/Prompt"}, {0, 340}, {760, 200}, 70, Style::kNavy,
                          Text::Face::Display);
  title.wrap = true;
  GameObject& disc = Disc(card, "Countdown", 60);
  Text& countdown = Ui::Label(disc, "Seconds", "5", {0, 14}, {220, 200}, 150, Style::kWhite, Text::Face::Display);
  Ui::ButtonParts yes = Ui::MakeButton(b, card, "ContinueBtn", "SecondChance.Continue", Ui::Look::Primary, "icon_play",
                                       Ui::Term{"Button/Continue"}, {0, -220});
  Ui::ButtonParts no = Ui::MakeButton(b, card, "DeclineBtn", "SecondChance.Decline", Ui::Look::PillWhite, nullptr,
                                      Ui::Term{"Button/NoThanks"}, {0, -390});
  no.image->color = Style::kLine;  // a white pill would vanish on the white card
  SecondChance& chance = p.screen.root->AddComponentWith<SecondChance>([&](SecondChance& s) {
    s.promptGroup = p.screen.group;
    s.promptRaycaster = p.screen.raycaster;
    s.countdownTxt = &countdown;
    s.promptAnim = p.anim;
    s.offerSeconds = Tuning::kOfferSeconds;
  });
  yes.button->AddListener([c = &chance] { c->OnContinueBtnClick(); });
  no.button->AddListener([c = &chance] { c->OnDeclineBtnClick(); });
}

// A bump of one of the prompt's texts; Score plays them one after another as the prompt opens.
Animation& TextBump(GameObject& obj) {
  return obj.AddComponentWith<Animation>([](Animation& a) {
    a.playAutomatically = false;
    a.AddClip(Clips::Bump("TextBump", "", 1, 1.15f, 0.35f));
  });
}

void BuildHardModePrompt(SceneBuild& b) {
  PromptParts p = PromptScreen(b, "HardMode");
  GameObject& card = *p.card;
  GameObject& disc = Disc(card, "Badge", 250);
  Ui::Picture(disc, "Icon", "icon_hard_mode", {0, 10}, {150, 150});
  Text& title =
      Ui::Label(card, "Title", Ui::Term{"HardMode/Prompt"}, {0, 10}, {760, 200}, 72, Style::kNavy, Text::Face::Display);
  title.wrap = true;
  Ui::ButtonParts yes = Ui::MakeButton(b, card, "AgreeBtn", "HardMode.Agree", Ui::Look::Primary, "icon_hard_mode",
                                       Ui::Term{"Button/Yes"}, {0, -220});
  Ui::ButtonParts no = Ui::MakeButton(b, card, "DeclineBtn", "HardMode.Decline", Ui::Look::PillWhite, nullptr,
                                      Ui::Term{"Button/NoThanks"}, {0, -390});
  no.image->color = Style::kLine;  // a white pill would vanish on the white card
  std::vector<Animation*> bumps = {&TextBump(disc), &TextBump(title.gameObject())};
  // The prompt's screen belongs to Score (it opens it); the rule that brings it up is the prompt's.
  if (Score* score = Score::instance) {
    score->promptGroup = p.screen.group;
    score->promptRaycaster = p.screen.raycaster;
    score->hardModeTxtAnims = std::move(bumps);
  }
  HardModePrompt& prompt = p.screen.root->AddComponentWith<HardModePrompt>([&](HardModePrompt& h) {
    h.promptDelay = Tuning::kPromptDelay;
    h.promptAnim = p.anim;
  });
  yes.button->AddListener([h = &prompt] { h->OnAgreeBtnClick(); });
  no.button->AddListener([h = &prompt] { h->OnDeclineBtnClick(); });
}

}  // namespace

void BuildPrompts(SceneBuild& b) {
  BuildSecondChance(b);
  BuildHardModePrompt(b);
}
