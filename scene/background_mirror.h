// Shows GameManager's shared background image behind the world. The canvases draw over the
// world, so the background Image itself is not drawn (its component is disabled) and is
// mirrored every frame, sprite and tint, onto a world sprite that fills the camera's view at
// the back. GameManager keeps writing the Image as the screens change; this only shows it.
#pragma once

#include "platform/core/component.h"

class Image;
class SpriteRenderer;

class BackgroundMirror : public Component {
 public:
  Image* source = nullptr;            // GameManager::bgImage
  SpriteRenderer* target = nullptr;   // a child of the camera, sized to its view

  void LateUpdate() override;
};
