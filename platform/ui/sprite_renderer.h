// Draws a sprite in the world at its object's transform. Higher sortingOrder draws on top;
// equal orders draw in creation order.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/ui/sprite.h"

class SpriteRenderer : public Component, public BoundedComponent {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  // World size override (0 = the sprite's own world size).
  Vector2 size;

  void Awake() override;
  ~SpriteRenderer() override;

  // The drawn size in world units, before the transform's scale.
  Vector2 drawSize() const;
  bool WorldBounds(Vector2& min, Vector2& max) const override;

  // Every sprite renderer of the current scene, in creation order (the renderer's draw list).
  static const std::vector<SpriteRenderer*>& All();
};
