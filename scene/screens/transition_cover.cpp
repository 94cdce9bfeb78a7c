// The transition cover: eight bands (cover_1..8) that slide in from alternate sides
// to cover the screen ("TransitionPop") and slide on out the other side ("TransitionOut").
// They never take presses: a change of screen makes the old screen dead by itself.
#include <string>

#include "flow/transition.h"
#include "platform/anim/animation.h"
#include "platform/ui/rect_transform.h"
#include "scene/clips.h"
#include "scene/screens/screens.h"
#include "scene/tuning.h"
#include "scene/ui_kit.h"

void BuildTransitionCover(SceneBuild& b) {
  GameObject& cover = Ui::Stretch(*b.coverCanvas, "TransitionCover").gameObject();
  std::vector<Animation*> pieces;
  const float out = Tuning::kCoverOffscreenX;
  const float t = Tuning::kCoverSlideTime;
  for (int i = 0; i < 8; ++i) {
    // Band k is centred at canvas y 120 + 240 k; the bands overlap by 60 px.
    const float y = -840.0f + 240.0f * i;
    const float from = i % 2 == 0 ? -out : out;
    const std::string sprite = "cover_" + std::to_string(i + 1);
    Image& band = Ui::Picture(cover, "Piece" + std::to_string(i + 1), sprite.c_str(), {from, y}, {1240, 300});
    pieces.push_back(&band.gameObject().AddComponentWith<Animation>([&](Animation& a) {
      a.playAutomatically = false;
      a.AddClip(Clips::SlideX("TransitionPop", "", from, 0, t));
      a.AddClip(Clips::SlideX("TransitionOut", "", 0, -from, t));
    }));
  }
  cover.AddComponentWith<Transition>([&](Transition& tr) { tr.transitionAnims = pieces; });
}
