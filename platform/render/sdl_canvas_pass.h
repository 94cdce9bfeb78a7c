// Draws the UI: every active canvas in sortingOrder (equal orders in creation order), each tree
// depth first in child order so that later siblings are on top. Images and texts go through
// their RectTransform's affine map; Outline draws the effect behind; RectMask2D clips the
// children to its axis-aligned canvas bounds (nested masks intersect).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/image_geometry.h"
#include "platform/ui/rect_transform.h"

class DrawBatch;
class SpriteTextureCache;
class TextTextureCache;
class Canvas;
class GameObject;
class Outline;

class CanvasPass {
 public:
  CanvasPass(SpriteTextureCache& sprites, TextTextureCache& texts, DrawBatch& batch)
      : sprites_(sprites), texts_(texts), batch_(batch) {}
  void Draw(int viewWidth, int viewHeight, uint64_t nowMs);

 private:
  void DrawNode(const GameObject& obj, bool root);
  void DrawImage(const Image& image, const RectTransform& rt, const Outline* outline);
  void DrawText(const Text& text, const RectTransform& rt, const Outline* outline);
  // Emits geo_ through the map, shifted by a local offset.
  void Emit(SDL_Texture* tex, const Affine2& toCanvas, Vector2 offset, Color color);
  SDL_Rect ClipOf(const RectTransform& rt) const;

  SpriteTextureCache& sprites_;
  TextTextureCache& texts_;
  DrawBatch& batch_;
  float sx_ = 1, sy_ = 1;  // view pixels per canvas unit
  float viewHeight_ = 0;
  uint64_t now_ = 0;
  struct Ordered {
    int order, creation;
    const Canvas* canvas;
  };
  std::vector<Ordered> canvases_;
  std::vector<SDL_Rect> clips_;
  std::vector<GeometryVertex> geo_;
  std::vector<int> geoIndices_;
};
