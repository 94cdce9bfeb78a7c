// The root of a UI tree. Canvases draw above the world; a higher sortingOrder draws on top.
// Every canvas has the 1080 x 1920 reference size, scaled to fit the window.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  int sortingOrder = 0;

  void Awake() override;
  ~Canvas() override;
  // Every canvas of the scene, in creation order.
  static const std::vector<Canvas*>& All();
};

// Alpha and interaction of a subtree. Alphas multiply down the tree; a group that does not
// block raycasts or is not interactable makes its subtree ignore presses.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A screen takes presses exactly while its raycaster component is enabled.
class GraphicRaycaster : public Component {};

// Clips its children to its rectangle (scrolling lists).
class RectMask2D : public Component {};
