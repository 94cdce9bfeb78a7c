/*
 * Turns the UI tree into textured shapes in view pixels. Draw sets the scales, view height and
 * time that the other methods read, sorts the canvases and hands each active one to DrawNode,
 * which draws an object's own graphics and then its children under its mask. DrawImage and
 * DrawText fill the shared geo_ and geoIndices_ in local units, and Emit maps them to the view and
 * passes them to the batch. Canvas y runs up and view y runs down, so conversions subtract from
 * viewHeight_.
 */
#include "platform/render/sdl_canvas_pass.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/render/sdl_color.h"
#include "platform/render/sdl_draw_batch.h"
#include "platform/render/sdl_sprite_cache.h"
#include "platform/render/sdl_text_cache.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace {
// Outline draws its colour at the four diagonal offsets, like a stroke around the shape.
constexpr Vector2 kOutlineSigns[4] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};

// Lengths of (a, b) and (c, d), so a turn does not change the result: a = 0, b = 2 still gives 2.
Vector2 AxisScales(const Affine2& m) {
  return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}
}  // namespace

void CanvasPass::Draw(int viewWidth, int viewHeight, uint64_t nowMs) {
  sx_ = viewWidth / Canvas::kReferenceWidth;
  sy_ = viewHeight / Canvas::kReferenceHeight;
  viewHeight_ = static_cast<float>(viewHeight);
  now_ = nowMs;
  const auto& all = Canvas::All();
  canvases_.clear();
  // std::sort is not stable, so the index in All() is stored to settle equal orders.
  for (size_t i = 0; i < all.size(); ++i) canvases_.push_back({all[i]->sortingOrder, static_cast<int>(i), all[i]});
  std::sort(canvases_.begin(), canvases_.end(), [](const Ordered& a, const Ordered& b) {
    return a.order != b.order ? a.order < b.order : a.creation < b.creation;
  });
  for (const Ordered& o : canvases_) {
    const Canvas* c = o.canvas;
    if (!c->isActiveAndEnabled()) continue;
    clips_.clear();
    DrawNode(c->gameObject(), true);
    if (!clips_.empty()) batch_.SetClip(nullptr);
  }
  clips_.clear();
}

void CanvasPass::DrawNode(const GameObject& obj, bool root) {
  if (!obj.activeSelf()) return;
  if (!root && obj.GetComponent<Canvas>()) return;  // a nested canvas draws as its own root
  const RectTransform* rt = obj.GetComponent<RectTransform>();
  if (rt) {
    const Outline* outline = obj.GetComponent<Outline>();
    if (outline && !outline->enabled()) outline = nullptr;
    for (const auto& c : obj.components()) {
      if (!c->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c.get())) DrawImage(*image, *rt, outline);
      else if (const auto* text = dynamic_cast<const Text*>(c.get())) DrawText(*text, *rt, outline);
    }
  }
  // The mask is applied after the object's own graphics, so it clips the children but not the
  // masking object's image.
  const RectMask2D* mask = rt ? obj.GetComponent<RectMask2D>() : nullptr;
  bool clipped = mask && mask->enabled();
  if (clipped) {
    SDL_Rect r = ClipOf(*rt);
    if (!clips_.empty()) {
      SDL_Rect outer = clips_.back();
      if (!SDL_IntersectRect(&outer, &r, &r)) r = {0, 0, 0, 0};
    }
    if (r.w <= 0 || r.h <= 0) return;  // everything below is clipped away
    // Pushed only after the empty test, so the early return owes no pop. SetClip hands the rect
    // straight to SDL, so later growth of clips_ does no harm.
    clips_.push_back(r);
    batch_.SetClip(&clips_.back());
  }
  for (const Transform* child : obj.transform().children()) DrawNode(child->gameObject(), false);
  if (clipped) {
    clips_.pop_back();
    batch_.SetClip(clips_.empty() ? nullptr : &clips_.back());
  }
}

// Rounds outward to whole pixels. The 1e-3 slack stops float noise from adding one: a left edge at
// 9.9999 gives 10 rather than 9, a right edge at 20.0001 gives 20 rather than 21.
SDL_Rect CanvasPass::ClipOf(const RectTransform& rt) const {
  Rect b = rt.canvasBounds();
  int x0 = static_cast<int>(std::floor(b.x * sx_ + 1e-3f));
  int x1 = static_cast<int>(std::ceil((b.x + b.width) * sx_ - 1e-3f));
  int y0 = static_cast<int>(std::floor(viewHeight_ - (b.y + b.height) * sy_ + 1e-3f));
  int y1 = static_cast<int>(std::ceil(viewHeight_ - b.y * sy_ - 1e-3f));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void CanvasPass::Emit(SDL_Texture* tex, const Affine2& m, Vector2 offset, Color color) {
  SDL_Color c = ToSdlColor(color);
  // Quad does not get the indices, so four vertices with six indices must mean the triangles (0,
  // 1, 2) and (0, 2, 3).
  if (geo_.size() == 4 && geoIndices_.size() == 6) {  // a quad, corners in order around it
    SDL_Vertex corners[4];
    for (int i = 0; i < 4; ++i) {
      // The offset is added before the map, so an outline turns and scales with its element.
      Vector2 p = m.Apply(geo_[static_cast<size_t>(i)].pos + offset);
      corners[i] = {{p.x * sx_, viewHeight_ - p.y * sy_}, c, {geo_[static_cast<size_t>(i)].uv.x, geo_[static_cast<size_t>(i)].uv.y}};
    }
    batch_.Quad(tex, corners);
    return;
  }
  int base = batch_.Begin(tex);
  for (const GeometryVertex& v : geo_) {
    Vector2 p = m.Apply(v.pos + offset);
    batch_.Vertex(p.x * sx_, viewHeight_ - p.y * sy_, c, v.uv.x, v.uv.y);
  }
  for (int i : geoIndices_) batch_.Index(base + i);
}

void CanvasPass::DrawImage(const Image& image, const RectTransform& rt, const Outline* outline) {
  Color color = image.effectiveColor();
  if (color.a <= 0) return;
  Rect rect = rt.localRect();
  if (image.preserveAspect && image.sprite) rect = FitAspect(rect, image.sprite->size);
  geo_.clear();
  geoIndices_.clear();
  BuildImageGeometry(image, rect, geo_, geoIndices_);
  if (geoIndices_.empty()) return;
  Affine2 m = rt.localToCanvas();
  SDL_Texture* tex = nullptr;
  if (image.sprite) {
    Vector2 s = AxisScales(m);
    // The size asked for is in view pixels: width 100 with axis scale 2 and sx_ 1.5 asks for 300.
    // Without a sprite tex stays null and the shape is plain colour.
    tex = sprites_.Get(*image.sprite, {rect.width * s.x * sx_, rect.height * s.y * sy_});
    if (!tex) return;
  }
  if (outline) {
    Color oc = outline->effectColor;
    // The outline fades with its shape: 0.5 times 0.5 gives 0.25.
    oc.a *= color.a;
    for (Vector2 sign : kOutlineSigns)
      Emit(tex, m, {outline->effectDistance.x * sign.x, outline->effectDistance.y * sign.y}, oc);
  }
  Emit(tex, m, {}, color);
}

void CanvasPass::DrawText(const Text& text, const RectTransform& rt, const Outline* outline) {
  Color color = text.effectiveColor();
  if (color.a <= 0 || text.text.empty()) return;
  Rect rect = rt.localRect();
  float scale = sy_;  // text is rasterised at the canvas scale; the element's own scale stretches it
  const TextTextureCache::Entry& e = texts_.Get(text, {rect.width, rect.height}, scale, now_);
  if (!e.texture) return;
  float w = e.width / scale, h = e.height / scale;
  // The value splits into column and row: 5 gives column 2 (right) and row 1 (middle). With rect.y
  // 0, height 100 and h 40, row 1 puts top at 70 and the block spans 30 to 70.
  int align = static_cast<int>(text.alignment);
  int col = align % 3, row = align / 3;
  float x = col == 0 ? rect.x : col == 1 ? rect.x + (rect.width - w) / 2 : rect.x + rect.width - w;
  float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + (rect.height + h) / 2 : rect.y + h;
  Affine2 m = rt.localToCanvas();
  if (m.b == 0 && m.c == 0 && m.a == 1 && m.d == 1) {
    // Unturned and unscaled: put the texture on whole pixels so that glyphs stay sharp.
    x = std::round((m.tx + x) * sx_) / sx_ - m.tx;
    // Rounded in view pixels, then turned back to local units: viewHeight_ 100, sy_ 2, ty 0 and
    // top 20.3 give 59.4, rounded to 59, so top becomes 20.5.
    top = (viewHeight_ - std::round(viewHeight_ - (m.ty + top) * sy_)) / sy_ - m.ty;
  }
  Rect block{x, top - h, w, h};
  geo_.clear();
  geoIndices_.clear();
  // v is 1 at the bottom corners because the texture's first row is its top.
  geo_.push_back({{block.x, block.y}, {0, 1}});
  geo_.push_back({{block.x + w, block.y}, {1, 1}});
  geo_.push_back({{block.x + w, block.y + h}, {1, 0}});
  geo_.push_back({{block.x, block.y + h}, {0, 0}});
  geoIndices_ = {0, 1, 2, 0, 2, 3};
  if (outline) {
    Color oc = outline->effectColor;
    oc.a *= color.a;
    for (Vector2 sign : kOutlineSigns)
      Emit(e.texture, m, {outline->effectDistance.x * sign.x, outline->effectDistance.y * sign.y}, oc);
  }
  Emit(e.texture, m, {}, color);
}
