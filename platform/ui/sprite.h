// A sprite: a picture drawn from an SVG file of the project (assets/sprites/NAME.svg).
// Game code names sprites; the renderer rasterises each one once at the scale it needs.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"

class Sprite {
 public:
  std::string name;          // file name without ".svg"
  std::string path;          // full path of the SVG file
  Vector2 size;              // the SVG's own size (width, height attributes or viewBox), in pixels
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;  // world size = size / pixelsPerUnit

  Vector2 worldSize() const { return size / pixelsPerUnit; }

  // The sprite of that name, loaded once from the assets folder (KICKBACK_ASSETS, or the
  // folder found next to the program). nullptr, with one warning line, when the file is
  // missing or is not an SVG with a size.
  static const Sprite* Get(std::string_view name);
  // The assets folder in use.
  static const std::string& AssetsDir();
  static void SetAssetsDir(std::string dir);
};
