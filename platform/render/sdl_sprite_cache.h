// Sprite textures: each SVG rasterised (SDL_image) at the pixel size it is drawn at, each axis
// rounded up to a size bucket so that scale animations reuse one texture; cached by
// (sprite, bucket x, bucket y). A stretched sprite is rasterised stretched, not at its larger
// axis's scale.
#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/core/math.h"
#include "platform/ui/sprite.h"

struct RenderStats;

class SpriteTextureCache {
 public:
  SpriteTextureCache(SDL_Renderer* renderer, RenderStats& stats);
  ~SpriteTextureCache();
  SpriteTextureCache(const SpriteTextureCache&) = delete;
  SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

  // The sprite rasterised at least `pixels` large. nullptr when its SVG cannot be rasterised
  // (one warning per sprite; it is not retried).
  SDL_Texture* Get(const Sprite& sprite, Vector2 pixels);
  // A white disc, for particles without a sprite.
  SDL_Texture* Dot(float pixels);
  // Drops every texture (the view scale changed: the next frame rasterises again).
  void Clear();
  int size() const { return static_cast<int>(textures_.size()); }

  // Buckets grow in steps of sqrt(2): bucket k draws an axis at 2^(k/2) of the SVG's length,
  // at least 2 and at most 4096 pixels.
  static int Bucket(float svgLength, float pixels);
  static int BucketLength(float svgLength, int bucket);

 private:
  SDL_Texture* Rasterise(const Sprite& sprite, int width, int height);
  const std::string* Source(const Sprite& sprite);

  SDL_Renderer* renderer_;
  RenderStats& stats_;
  std::map<std::tuple<const Sprite*, int, int>, SDL_Texture*> textures_;
  std::map<const Sprite*, std::string> sources_;  // SVG text, read once
  std::set<const Sprite*> failed_;
};
