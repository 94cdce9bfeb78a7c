/*
 * Keeps the list of live sprite renderers and works out their sizes and bounds. Awake enters a
 * renderer both in that list and in its scene's bounded set, and the destructor takes it out of
 * both, so neither keeps a dangling pointer.
 */
#include "platform/ui/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace {
std::vector<SpriteRenderer*>& renderers() {
  static std::vector<SpriteRenderer*> all;
  return all;
}
}  // namespace

void SpriteRenderer::Awake() {
  renderers().push_back(this);
  gameObject().scene().RegisterBounded(&gameObject(), this);
}

SpriteRenderer::~SpriteRenderer() {
  // Erasing keeps the order of the rest, which decides drawing among equal sorting orders.
  std::erase(renderers(), this);
  // There may be no current scene left at this point.
  if (Scene::current) Scene::current->UnregisterBounded(this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() { return renderers(); }

Vector2 SpriteRenderer::drawSize() const {
  if (size.x > 0 || size.y > 0) return size;
  return sprite ? sprite->worldSize() : Vector2{};
}

bool SpriteRenderer::WorldBounds(Vector2& mn, Vector2& mx) const {
  if (!enabled() || !sprite) return false;
  Vector2 s = drawSize();
  Vector3 scale = transform().lossyScale();
  Vector3 c = transform().position();
  // A circle around the turned rectangle: cheap and never too small.
  float r = 0.5f * std::sqrt(s.x * s.x * scale.x * scale.x + s.y * s.y * scale.y * scale.y);
  // A 3 x 4 sprite at scale 1 has r = 2.5, so the box is 5 x 5 at any angle.
  mn = {c.x - r, c.y - r};
  mx = {c.x + r, c.y + r};
  return true;
}
