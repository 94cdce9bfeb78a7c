/*
 * Turns a Text into an SDL texture and keeps the result until it falls idle. Get packs whatever
 * affects the pixels into a Params, hashes it with the string, and on a miss lays out, renders and
 * uploads the text. Each slot owns its texture, so it is destroyed wherever a slot is dropped.
 */
#include "platform/render/sdl_text_cache.h"

#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/graphic.h"

TextTextureCache::TextTextureCache(SDL_Renderer* renderer, RenderStats& stats) : renderer_(renderer), stats_(stats) {}

TextTextureCache::~TextTextureCache() { Clear(); }

void TextTextureCache::Clear() {
  for (auto& [hash, slot] : slots_)
    if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
  slots_.clear();
}

uint64_t TextTextureCache::Hash(std::string_view text, const Params& p) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  auto mix = [&h](const void* data, size_t n) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  };
  mix(text.data(), text.size());
  // The fields are copied into arrays because Params ends in padding bytes of unspecified value,
  // which would give equal keys different hashes if the struct were hashed whole.
  float floats[5] = {p.fontSize, p.minSize, p.maxSize, p.lineSpacing, p.scale};
  int ints[3] = {p.wrapWidth, p.rectWidth, p.rectHeight};
  uint8_t bytes[5] = {p.face, p.bold, p.align, p.autoSize, p.cjk};
  mix(floats, sizeof floats);
  mix(ints, sizeof ints);
  mix(bytes, sizeof bytes);
  return h;
}

const TextTextureCache::Entry& TextTextureCache::Get(const Text& text, Vector2 rectSize, float scale, uint64_t nowMs) {
  Params p{};
  // Inputs that the current mode ignores are stored as 0, so that changing them does not cause
  // another render.
  p.fontSize = text.autoSize ? 0 : text.fontSize;
  p.minSize = text.autoSize ? text.minSize : 0;
  p.maxSize = text.autoSize ? text.maxSize : 0;
  p.lineSpacing = text.lineSpacing;
  p.scale = scale;
  // Rounding to whole pixels lets tiny rect changes share an entry: at scale 2, widths of 100.1
  // and 100.2 both give 200.
  p.wrapWidth = text.wrap ? static_cast<int>(std::lround(rectSize.x * scale)) : 0;
  p.rectWidth = text.autoSize ? static_cast<int>(std::lround(rectSize.x * scale)) : 0;
  p.rectHeight = text.autoSize ? static_cast<int>(std::lround(rectSize.y * scale)) : 0;
  p.face = static_cast<uint8_t>(text.face);
  p.bold = text.bold;
  // Only the horizontal part of the alignment (0 left, 1 centre, 2 right) changes the pixels.
  p.align = static_cast<uint8_t>(static_cast<int>(text.alignment) % 3);
  p.autoSize = text.autoSize;
  p.cjk = static_cast<uint8_t>(TextRenderer::cjkVariant());

  uint64_t h = Hash(text.text, p);
  auto it = slots_.find(h);
  // The hash only finds the slot; the full comparison keeps a colliding key from returning another
  // text's texture.
  if (it != slots_.end() && it->second.params == p && it->second.text == text.text) {
    it->second.lastUse = nowMs;
    return it->second.entry;
  }
  if (it != slots_.end()) {  // a hash collision: the newer text takes the slot
    if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
    slots_.erase(it);
  }

  TextFit fit = FitText(text, rectSize, scale, TextRenderer::cjkVariant(), layout_);
  Entry e;
  e.width = layout_.width();
  e.height = layout_.height();
  e.fontSize = fit.fontSize;
  if (SDL_Surface* surface = layout_.Render()) {
    e.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (e.texture) {
      SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
      ++stats_.texturesCreated;
    } else {
      Log::Warning(Str("Text '", text.text.substr(0, 32), "': no texture of ", e.width, "x", e.height, ": ",
                       SDL_GetError()));
    }
  }
  ++stats_.textRenders;
  // Trimming can invalidate the font pointers held by layout_, so it has to come after Render.
  FontLibrary::Get().Trim();
  Slot& slot = slots_[h];
  slot.text = text.text;
  slot.params = p;
  // An entry without a texture is stored too, so empty or failed text is not laid out again on
  // each call.
  slot.entry = e;
  slot.lastUse = nowMs;
  // The reference survives later insertions, but not the removal of its slot by Evict, Clear or a
  // collision.
  return slot.entry;
}

void TextTextureCache::Evict(uint64_t nowMs, uint64_t maxIdleMs) {
  for (auto it = slots_.begin(); it != slots_.end();) {
    if (nowMs - it->second.lastUse > maxIdleMs) {
      if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
      it = slots_.erase(it);
    } else {
      ++it;
    }
  }
}
