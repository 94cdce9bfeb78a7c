// The possible looks of a bullet; each bullet takes one when it is fired.
#pragma once

#include <vector>

#include "platform/core/component.h"

class Sprite;

class RandomSprite : public Component {
 public:
  static inline RandomSprite* instance = nullptr;

  std::vector<const Sprite*> pellets;  // scene

  void Awake() override;
  ~RandomSprite() override;

  // One of pellets, uniformly; nullptr when there are none.
  const Sprite* GetRandomPellet() const;
};
