/*
 * Plays a row of animations one after another from a single coroutine.
 */
#include "flow/animation_sequence.h"

#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"

void AnimationSequence::Awake() { instance = this; }

AnimationSequence::~AnimationSequence() {
  if (instance == this) instance = nullptr;
}

Sequence AnimationSequence::PlaySequence(std::vector<Animation*> anims) {
  co_await Wait(0.25f);
  // One step below 1.0, because the loop raises the pitch before each pop: three entries sound at
  // 1.0, 1.05 and 1.1.
  if (menuSource) menuSource->pitch = 0.95f;
  for (size_t i = 0; i < anims.size(); ++i) {
    // A null entry still gets its pop and its wait.
    if (anims[i]) anims[i]->Play();
    if (menuSource) {
      menuSource->pitch += 0.05f;
      menuSource->PlayOneShot(pop);
    }
    if (i + 1 < anims.size()) co_await Wait(waitTime);
  }
}
