/*
 * Plays one clip over all pieces as a coroutine, shuffling the member list in place, so each call
 * starts from the order the last one left.
 */
#include "flow/transition.h"

#include <utility>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

void Transition::Awake() { instance = this; }

Transition::~Transition() {
  if (instance == this) instance = nullptr;
}

// animName is taken by value because the coroutine outlives the call; a reference could dangle
// after the first wait.
Sequence Transition::PlayTransition(std::string animName) {
  if (transitionAnims.empty()) {
    Log::Warning(Str("Transition: no pieces to play '", animName, "' on"));
    co_return;
  }
  // For A, B, C: i = 1 gives B, A, C, then i = 2 gives C, A, B or B, C, A.
  const int n = static_cast<int>(transitionAnims.size());
  // j is drawn below i, so every piece moves when there are two or more.
  for (int i = 0; i < n; ++i) std::swap(transitionAnims[static_cast<size_t>(i)],
                                        transitionAnims[static_cast<size_t>(Random::Range(0, i))]);
  for (int i = 0; i < n; ++i) {
    if (Animation* piece = transitionAnims[static_cast<size_t>(i)]) piece->Play(animName);
    if (i < n - 1) co_await Wait(Random::Range(0.0f, 0.002f));
  }
}
