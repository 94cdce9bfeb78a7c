// Draws the world: sprite renderers and particle systems merged by sortingOrder (equal orders in
// creation order), through the orthographic Camera::main into the game view.
#pragma once

#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

class DrawBatch;
class SpriteTextureCache;
class SpriteRenderer;
class ParticleSystem;
class GameObject;
class Camera;

class WorldPass {
 public:
  WorldPass(SpriteTextureCache& sprites, DrawBatch& batch) : sprites_(sprites), batch_(batch) {}
  // The world's sprites and particles; with `overUI`, only the particle systems that draw over
  // the canvases (the renderer's pass after them).
  void Draw(const Camera& camera, int viewWidth, int viewHeight, bool overUI = false);

 private:
  struct Item {
    int order;
    int creation;  // index of the owner in the scene's creation order, then of the component
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
  };
  void DrawSprite(const SpriteRenderer& r);
  void DrawParticles(const ParticleSystem& p);
  // A quad of w x h world units about its pivot, turned and placed in the world.
  void Quad(SDL_Texture* tex, Vector2 centre, float degrees, Vector2 scale, Vector2 size, Vector2 pivot, bool flipX,
            bool flipY, Color color);
  SDL_FPoint ToView(Vector2 world) const {
    return {(world.x - viewMin_.x) * pxPerUnit_.x, viewHeight_ - (world.y - viewMin_.y) * pxPerUnit_.y};
  }

  SpriteTextureCache& sprites_;
  DrawBatch& batch_;
  std::vector<Item> items_;
  std::unordered_map<const GameObject*, int> creation_;
  Vector2 viewMin_, pxPerUnit_;
  float viewHeight_ = 0;
};
