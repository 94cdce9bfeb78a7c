// Text textures: a Text laid out and rendered once per (string, font set, size, wrap width,
// alignment, line spacing) and kept while it is drawn; entries unused for a few seconds are
// dropped. Autosized text is keyed by its size range and rect, so the fitting search also runs once.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/render/sdl_text_layout.h"

struct RenderStats;
class Text;

class TextTextureCache {
 public:
  struct Entry {
    SDL_Texture* texture = nullptr;  // nullptr when there is nothing to draw
    int width = 0, height = 0;       // pixels of the laid-out block
    float fontSize = 0;              // canvas units actually used
  };

  TextTextureCache(SDL_Renderer* renderer, RenderStats& stats);
  ~TextTextureCache();
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // The texture of the text drawn into a rect of rectSize canvas units at `scale` pixels per unit.
  const Entry& Get(const Text& text, Vector2 rectSize, float scale, uint64_t nowMs);
  // Drops entries not used within maxIdleMs.
  void Evict(uint64_t nowMs, uint64_t maxIdleMs);
  void Clear();
  int size() const { return static_cast<int>(slots_.size()); }

 private:
  struct Params {
    float fontSize, minSize, maxSize, lineSpacing, scale;
    int wrapWidth;               // pixels, 0 without wrap
    int rectWidth, rectHeight;   // pixels; only autosize depends on the rect beyond the wrap width
    uint8_t face, bold, align, autoSize, cjk;
    bool operator==(const Params&) const = default;
  };
  struct Slot {
    std::string text;
    Params params;
    Entry entry;
    uint64_t lastUse;
  };
  static uint64_t Hash(std::string_view text, const Params& p);

  SDL_Renderer* renderer_;
  RenderStats& stats_;
  std::unordered_map<uint64_t, Slot> slots_;  // by key hash; a colliding key replaces the slot
  TextLayout layout_;
};
