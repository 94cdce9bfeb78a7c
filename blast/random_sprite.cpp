/*
 * Hands out a random sprite from a scene-filled list, through whichever instance woke last.
 */
#include "blast/random_sprite.h"

#include "platform/core/random.h"

void RandomSprite::Awake() { instance = this; }

RandomSprite::~RandomSprite() {
  // Only the registered instance clears the pointer, so a newer one stays reachable.
  if (instance == this) instance = nullptr;
}

const Sprite* RandomSprite::GetRandomPellet() const {
  if (pellets.empty()) return nullptr;
  return pellets[static_cast<size_t>(Random::Range(0, static_cast<int>(pellets.size())))];
}
