/*
 * Polls the group's alpha and plays the intros on the frame it rises above zero.
 */
#include "scene/screen_intro.h"

#include "platform/anim/animation.h"
#include "platform/ui/canvas.h"

void ScreenIntro::Update() {
  const bool shown = group && group->alpha > 0;
  if (shown && !shown_)
    for (Animation* a : items)
      if (a) a->Play("Intro");
  shown_ = shown;
}
