// A text that stands on a world object: the world has no text of its own, so the label is a
// UI Text on the world-labels canvas, moved every frame to where the camera shows the followed
// transform, and taking its scale and alpha from that transform's sprite (a pop-up's "+1"
// pops, rises and fades with its backdrop). Shown only while its object is on.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class SpriteRenderer;
class Text;

class WorldLabel : public Component {
 public:
  Text* label = nullptr;              // on the world-labels canvas
  SpriteRenderer* follow = nullptr;   // the sprite the label sits on
  Vector2 offset;                     // from the sprite's centre, in its own (scaled) units
  float baseAlpha = 1;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};
