/*
 * Gathers triangles until the texture or the clip changes, then draws the run in one call. Begin
 * and SetClip flush when a run has to end, and the caller must Flush after the last shape. On the
 * software renderer Quad first offers its corners to CopyUnturned, which draws at once with a fill
 * or a copy and flushes beforehand to keep the painting order. Textures set to no blending are
 * switched to blending just for translucent draws and then set back.
 */
#include "platform/render/sdl_draw_batch.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace {
// One tolerance serves both pixels and texture coordinates: 10 and 10.0005 count as equal.
bool Same(float a, float b) { return std::fabs(a - b) < 1e-3f; }
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
// Opaque sprite textures are drawn without blending (see SpriteTextureCache).
bool BlendsNot(SDL_Texture* t) {
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(t, &mode);
  return mode == SDL_BLENDMODE_NONE;
}
}  // namespace

DrawBatch::DrawBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  // If the query fails, info is not read and quads go through the triangle path.
  copyQuads_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

int DrawBatch::Begin(SDL_Texture* texture) {
  if (texture != texture_) {
    // Flush draws with texture_, so it has to run before the new texture is stored.
    Flush();
    texture_ = texture;
  }
  return static_cast<int>(vertices_.size());
}

void DrawBatch::Quad(SDL_Texture* texture, const SDL_Vertex (&c)[4]) {
  if (copyQuads_ && CopyUnturned(texture, c)) return;
  int base = Begin(texture);
  const SDL_FPoint *p0 = &c[0].position, *p1 = &c[1].position, *p2 = &c[2].position, *p3 = &c[3].position;
  bool square = (Same(p0->x, p1->x) && Same(p1->y, p2->y) && Same(p2->x, p3->x) && Same(p3->y, p0->y)) ||
                (Same(p0->y, p1->y) && Same(p1->x, p2->x) && Same(p2->y, p3->y) && Same(p3->x, p0->x));
  if (copyQuads_ && square) {
    // A quarter-turned texture on an upright rect: the software renderer would take the two
    // triangles for a flipped copy. A fan around the centre is no rectangle to it.
    SDL_Vertex mid{{(p0->x + p2->x) / 2, (p0->y + p2->y) / 2},
                   c[0].color,
                   {(c[0].tex_coord.x + c[2].tex_coord.x) / 2, (c[0].tex_coord.y + c[2].tex_coord.y) / 2}};
    vertices_.insert(vertices_.end(), std::begin(c), std::end(c));
    vertices_.push_back(mid);
    // The corners sit at base to base + 3 and the centre at base + 4; each triangle joins the
    // centre to one edge.
    for (int i : {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0}) indices_.push_back(base + i);
    return;
  }
  vertices_.insert(vertices_.end(), std::begin(c), std::end(c));
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Returns true when the quad is dealt with, false when nothing was drawn and Quad must build
// triangles.
bool DrawBatch::CopyUnturned(SDL_Texture* texture, const SDL_Vertex (&c)[4]) {
  const SDL_FPoint *p0 = &c[0].position, *p1 = &c[1].position, *p2 = &c[2].position, *p3 = &c[3].position;
  const SDL_FPoint *t0 = &c[0].tex_coord, *t1 = &c[1].tex_coord, *t2 = &c[2].tex_coord, *t3 = &c[3].tex_coord;
  // Edge 0-1 horizontal, 1-2 vertical, and the texture's axes along the screen's.
  bool unturned = Same(p0->y, p1->y) && Same(p1->x, p2->x) && Same(p2->y, p3->y) && Same(p3->x, p0->x) &&
                  Same(t0->y, t1->y) && Same(t1->x, t2->x) && Same(t2->y, t3->y) && Same(t3->x, t0->x);
  // A copy takes a single tint for the whole texture, so corners of different colours need
  // triangles.
  if (!unturned || !SameColor(c[0].color, c[1].color) || !SameColor(c[0].color, c[2].color) ||
      !SameColor(c[0].color, c[3].color))
    return false;
  SDL_FRect dst{std::min(p0->x, p1->x), std::min(p0->y, p3->y), std::fabs(p1->x - p0->x), std::fabs(p3->y - p0->y)};
  // A quad without area counts as done, so it does not end the current run.
  if (dst.w <= 0 || dst.h <= 0) return true;
  Flush();
  SDL_Color col = c[0].color;
  ++drawCalls_;
  if (!texture) {
    // An opaque rect needs no blending, which the software renderer does pixel by pixel.
    if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
    SDL_RenderFillRectF(renderer_, &dst);
    if (col.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
  }
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  float u0 = std::min(t0->x, t1->x), u1 = std::max(t0->x, t1->x);
  float v0 = std::min(t0->y, t3->y), v1 = std::max(t0->y, t3->y);
  // Both edges are rounded and the size is their difference, so neighbouring pieces meet at the
  // same texel: 64 texels with u from 0.25 to 0.5 give start 16 and width 16. A thinner piece
  // still gets one texel.
  int sx = static_cast<int>(std::lround(u0 * tw)), sy = static_cast<int>(std::lround(v0 * th));
  SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(u1 * tw)) - sx),
               std::max(1, static_cast<int>(std::lround(v1 * th)) - sy)};
  int flip = SDL_FLIP_NONE;
  // Opposite directions mean a mirrored copy: x from 0 to 100 while u goes from 1 to 0 gives -100.
  if ((p1->x - p0->x) * (t1->x - t0->x) < 0) flip |= SDL_FLIP_HORIZONTAL;
  if ((p3->y - p0->y) * (t3->y - t0->y) < 0) flip |= SDL_FLIP_VERTICAL;
  // These values stay on the texture, so they are set for each copy, even a white opaque one.
  SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
  SDL_SetTextureAlphaMod(texture, col.a);
  bool blendOn = col.a < 255 && BlendsNot(texture);
  if (blendOn) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_RenderCopyExF(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  if (blendOn) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return true;
}

void DrawBatch::SetClip(const SDL_Rect* clip) {
  // The clip applies at the moment of drawing, so triangles collected so far must go out under the
  // old one.
  Flush();
  SDL_RenderSetClipRect(renderer_, clip);
}

void DrawBatch::Flush() {
  if (!indices_.empty()) {
    // One translucent vertex turns blending on for the whole run.
    bool blendOn = texture_ && BlendsNot(texture_) &&
                   std::any_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) { return v.color.a < 255; });
    if (blendOn) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    if (SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size())) != 0) {
      static bool warned = false;  // a broken driver would say so every frame
      if (!warned) Log::Warning(Str("Renderer: SDL_RenderGeometry failed: ", SDL_GetError()));
      warned = true;
    }
    if (blendOn) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    ++drawCalls_;
  }
  // Indices that Begin returned earlier are void from here on; texture_ stays, so the next run may
  // continue with it.
  vertices_.clear();
  indices_.clear();
}
