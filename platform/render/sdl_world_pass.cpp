/*
 * Collects the visible sprites and particle systems, sorts them into one back-to-front list and
 * sends each as textured quads to the draw batch. Draw first stores the camera's origin and pixels
 * per unit, which the texture sizes and ToView depend on. Textures come from the sprite cache at
 * the size they will cover on screen, and what has no texture is skipped.
 */
#include "platform/render/sdl_world_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/particle_system.h"
#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/render/sdl_color.h"
#include "platform/render/sdl_draw_batch.h"
#include "platform/render/sdl_sprite_cache.h"
#include "platform/ui/sprite_renderer.h"

void WorldPass::Draw(const Camera& camera, int viewWidth, int viewHeight, bool overUI) {
  viewMin_ = camera.viewMin();
  Vector2 viewMax = camera.viewMax();
  // An empty view would divide by zero in the next step.
  if (viewMax.x <= viewMin_.x || viewMax.y <= viewMin_.y) return;
  pxPerUnit_ = {viewWidth / (viewMax.x - viewMin_.x), viewHeight / (viewMax.y - viewMin_.y)};
  viewHeight_ = static_cast<float>(viewHeight);

  const auto& sprites = SpriteRenderer::All();
  const auto& systems = ParticleSystem::All();
  // Two lists in creation order each; merging them needs the objects' creation order (the pass
  // over the UI draws particles only, in their own list's order).
  creation_.clear();
  // The map is built only when both lists can contribute; with a single list, its own indices
  // already give the order.
  if (!overUI && !sprites.empty() && !systems.empty() && Scene::current) {
    const auto& objects = Scene::current->objects();
    for (size_t i = 0; i < objects.size(); ++i) creation_.emplace(objects[i], static_cast<int>(i));
  }
  auto creationOf = [&](const GameObject& o, int fallback) {
    auto it = creation_.find(&o);
    return it != creation_.end() ? it->second : fallback;
  };
  items_.clear();
  for (size_t i = 0; i < sprites.size() && !overUI; ++i) {
    const SpriteRenderer* r = sprites[i];
    if (r->sprite && r->isActiveAndEnabled() && r->color.a > 0)
      items_.push_back({r->sortingOrder, creationOf(r->gameObject(), static_cast<int>(i)), r, nullptr});
  }
  for (size_t i = 0; i < systems.size(); ++i) {
    const ParticleSystem* p = systems[i];
    // Each system belongs to exactly one of the two passes, chosen by drawOverUI.
    if (p->drawOverUI == overUI && p->isActiveAndEnabled() && !p->particles().empty())
      items_.push_back(
          {p->sortingOrder, creationOf(p->gameObject(), static_cast<int>(sprites.size() + i)), nullptr, p});
  }
  // (order, creation) is a total order: no stable sort (and its buffer) needed.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  });
  // Exactly one of an item's two pointers is set. Later items are drawn over earlier ones.
  for (const Item& item : items_) {
    if (item.sprite)
      DrawSprite(*item.sprite);
    else
      DrawParticles(*item.particles);
  }
}

void WorldPass::DrawSprite(const SpriteRenderer& r) {
  const Transform& t = r.transform();
  Vector3 scale = t.lossyScale();
  Vector2 size = r.drawSize();
  // A negative scale mirrors the sprite but still needs a positive texture size: 2 units at scale
  // -1.5 and 100 pixels per unit ask for 300 pixels. The sign reaches Quad through the scale
  // argument.
  Vector2 pixels{size.x * std::fabs(scale.x) * pxPerUnit_.x, size.y * std::fabs(scale.y) * pxPerUnit_.y};
  SDL_Texture* tex = sprites_.Get(*r.sprite, pixels);
  if (!tex) return;
  Quad(tex, t.position(), t.angle(), {scale.x, scale.y}, size, r.sprite->pivot, r.flipX, r.flipY, r.color);
}

// A particle's size is its width, and its height follows from the sprite's proportions. The
// texture allows for growth: sizeMax 0.5 with endSizeFactor 2 at 100 pixels per unit asks for 100
// pixels, while a factor below 1 leaves the starting size as the largest.
void WorldPass::DrawParticles(const ParticleSystem& p) {
  // One texture for the whole burst (sized for its largest particle), so that it draws in one call.
  float largest = p.sizeMax * std::max(1.0f, p.endSizeFactor) * pxPerUnit_.y;
  float aspect = 1;
  SDL_Texture* tex = nullptr;
  if (p.sprite) {
    // A sprite 200 wide and 100 high gives 0.5; one without width keeps 1 and avoids the division.
    if (p.sprite->size.x > 0) aspect = p.sprite->size.y / p.sprite->size.x;
    tex = sprites_.Get(*p.sprite, {largest, largest * aspect});
  } else {
    tex = sprites_.Dot(largest);
  }
  if (!tex) return;
  Vector2 pivot = p.sprite ? p.sprite->pivot : Vector2{0.5f, 0.5f};
  for (const Particle& q : p.particles()) {
    if (q.color.a <= 0 || q.size <= 0) continue;
    Quad(tex, q.position, q.rotation, {1, 1}, {q.size, q.size * aspect}, pivot, false, false, q.color);
  }
}

// Scales about the pivot, then rotates, then moves the pivot to `centre`; scaling after the
// rotation would skew the quad.
void WorldPass::Quad(SDL_Texture* tex, Vector2 centre, float degrees, Vector2 scale, Vector2 size, Vector2 pivot,
                     bool flipX, bool flipY, Color color) {
  float rad = degrees * Mathf::Deg2Rad;
  float cs = std::cos(rad), sn = std::sin(rad);
  // Corners are relative to the pivot: size 2 x 1 with pivot (0.5, 0) spans x from -1 to 1 and y
  // from 0 to 1.
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  // Corners bottom-left, bottom-right, top-right, top-left with their texture coordinates.
  const Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // World y points up but texture v points down, so the bottom corners take v = 1.
  const Vector2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  SDL_Color c = ToSdlColor(color);
  SDL_Vertex corners[4];
  for (int i = 0; i < 4; ++i) {
    Vector2 s{local[i].x * scale.x, local[i].y * scale.y};
    Vector2 w{centre.x + s.x * cs - s.y * sn, centre.y + s.x * sn + s.y * cs};
    // Flipping swaps texture coordinates only, so the quad stays in place even with an off-centre
    // pivot, whereas a negative scale mirrors it about the pivot.
    corners[i] = {ToView(w), c, {flipX ? 1 - uv[i].x : uv[i].x, flipY ? 1 - uv[i].y : uv[i].y}};
  }
  batch_.Quad(tex, corners);
}
