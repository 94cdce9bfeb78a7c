/*
 * Draws SVG sprites into textures at the sizes they appear on screen and keeps them. Get rounds
 * each wanted side up to a step through Bucket, so that small size changes reuse a texture, and on
 * a miss Rasterise writes the step's size into the SVG text from Source and renders it. Entries
 * are keyed by the Sprite's address, so a sprite must stay in place while the cache knows it. A
 * sprite that fails once goes into failed_ and is not tried again.
 */
#include "platform/render/sdl_sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace {
constexpr float kMaxPixels = 4096;  // the largest texture side drawn; more is never needed on a phone
constexpr const char* kDotSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><circle cx="32" cy="32" r="31" fill="#ffffff"/></svg>)";

// Has no path; Source recognises it by its address and supplies the built-in SVG, so there must be
// a single instance.
const Sprite& DotSprite() {
  static const Sprite dot = [] {
    Sprite s;
    s.name = "(particle dot)";
    s.size = {64, 64};
    return s;
  }();
  return dot;
}

// True when no pixel lets the background through. A surface without an alpha channel passes at
// once; one with alpha that is not four bytes per pixel counts as translucent unread.
bool Opaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  bool opaque = s->format->BytesPerPixel == 4;
  for (int y = 0; y < s->h && opaque; ++y) {
    // The pitch is in bytes and may exceed the row's pixels, so the step is made on a byte
    // pointer.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) {
        opaque = false;
        break;
      }
  }
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
  return opaque;
}

// The SVG with its root element sized width x height, stretched to it: SDL_image keeps the
// aspect ratio of the size it is given, so the stretch has to be in the document.
bool SizedSvg(const std::string& svg, Vector2 ownSize, int width, int height, std::string& out) {
  size_t open = svg.find("<svg");
  size_t close = open == std::string::npos ? open : svg.find('>', open);
  if (close == std::string::npos) return false;
  std::string tag = svg.substr(open, close - open);
  // The leading space keeps attributes such as stroke-width from matching.
  static const std::regex sizing(R"(\s(width|height|preserveAspectRatio)\s*=\s*("[^"]*"|'[^']*'))");
  tag = std::regex_replace(tag, sizing, "");
  std::string attrs = Str(" width=\"", width, "\" height=\"", height, "\" preserveAspectRatio=\"none\"");
  // Without a viewBox the new width and height would only enlarge the page and not the drawing, so
  // the sprite's own size becomes the viewBox.
  if (tag.find("viewBox") == std::string::npos) attrs += Str(" viewBox=\"0 0 ", ownSize.x, " ", ownSize.y, "\"");
  out = svg.substr(0, open) + tag + attrs + svg.substr(close);
  return true;
}
}  // namespace

SpriteTextureCache::SpriteTextureCache(SDL_Renderer* renderer, RenderStats& stats)
    : renderer_(renderer), stats_(stats) {}

SpriteTextureCache::~SpriteTextureCache() { Clear(); }

// Textures handed out by Get are invalid after this. Source texts and failures are kept, so
// drawing again does not read the files again.
void SpriteTextureCache::Clear() {
  for (auto& [key, tex] : textures_) SDL_DestroyTexture(tex);
  textures_.clear();
}

// Steps are half powers of two, rounded up so a texture is not magnified within the limits: length
// 100 at 150 pixels gives 2 * log2(1.5) = 1.17, so bucket 2 and a 200 pixel side.
int SpriteTextureCache::Bucket(float svgLength, float pixels) {
  if (svgLength <= 0) return 0;
  float ratio = std::fabs(pixels) / svgLength;
  // The bucket at or above the ratio (a little slack so that exact sizes do not round up).
  int k = ratio > 0 ? static_cast<int>(std::ceil(2 * std::log2(ratio) - 1e-3f)) : -64;
  // The limits keep the side between 2 and kMaxPixels: length 64 allows buckets -10 to 12.
  int maxK = static_cast<int>(std::floor(2 * std::log2(kMaxPixels / svgLength)));
  int minK = static_cast<int>(std::ceil(2 * std::log2(2 / svgLength)));
  return std::clamp(k, minK, std::max(minK, maxK));
}

int SpriteTextureCache::BucketLength(float svgLength, int bucket) {
  return std::max(1, static_cast<int>(std::ceil(svgLength * std::exp2(bucket * 0.5f) - 1e-3f)));
}

SDL_Texture* SpriteTextureCache::Get(const Sprite& sprite, Vector2 pixels) {
  if (failed_.count(&sprite)) return nullptr;
  // Each axis has its own bucket, so a stretched sprite gets a texture stretched the same way.
  int bx = Bucket(sprite.size.x, pixels.x), by = Bucket(sprite.size.y, pixels.y);
  auto key = std::make_tuple(&sprite, bx, by);
  if (auto it = textures_.find(key); it != textures_.end()) return it->second;
  SDL_Texture* tex = Rasterise(sprite, BucketLength(sprite.size.x, bx), BucketLength(sprite.size.y, by));
  if (!tex) {
    failed_.insert(&sprite);
    return nullptr;
  }
  textures_.emplace(key, tex);
  return tex;
}

SDL_Texture* SpriteTextureCache::Dot(float pixels) { return Get(DotSprite(), {pixels, pixels}); }

const std::string* SpriteTextureCache::Source(const Sprite& sprite) {
  if (auto it = sources_.find(&sprite); it != sources_.end()) return &it->second;
  std::string text;
  if (&sprite == &DotSprite()) {
    text = kDotSvg;
  } else {
    std::ifstream in(sprite.path, std::ios::binary);
    if (!in) {
      Log::Warning(Str("Sprite '", sprite.name, "' cannot be read (", sprite.path, ")"));
      return nullptr;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    text = buf.str();
  }
  return &sources_.emplace(&sprite, std::move(text)).first->second;
}

SDL_Texture* SpriteTextureCache::Rasterise(const Sprite& sprite, int width, int height) {
  const std::string* svg = Source(sprite);
  if (!svg) return nullptr;
  std::string sized;
  if (!SizedSvg(*svg, sprite.size, width, height, sized)) {
    Log::Warning(Str("Sprite '", sprite.name, "' has no <svg> element (", sprite.path, ")"));
    return nullptr;
  }
  // The stream reads from sized without copying it, so sized must live until the surface is
  // loaded.
  SDL_RWops* src = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* surface = src ? IMG_LoadSizedSVG_RW(src, width, height) : nullptr;
  // The loader leaves the stream open, so it is closed here whether loading worked or not.
  if (src) SDL_RWclose(src);
  if (!surface) {
    Log::Warning(Str("Sprite '", sprite.name, "' is not a drawable SVG (", sprite.path, "): ", IMG_GetError()));
    return nullptr;
  }
  // Must be read before the surface is freed below.
  bool opaque = Opaque(surface);
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_FreeSurface(surface);
  if (!tex) {
    Log::Warning(Str("Sprite '", sprite.name, "': no texture: ", SDL_GetError()));
    return nullptr;
  }
  // An opaque picture (a background) is copied without blending; DrawBatch turns blending on
  // for a translucent tint.
  SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  ++stats_.texturesCreated;
  return tex;
}
