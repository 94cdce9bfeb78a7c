// Plays the particle bursts of a pooled effect each time the pool hands it out (switches it on):
// the muzzle burst, the border and floor puffs, the sparkles. ParticleSystem has no play on
// awake of its own.
#pragma once

#include <vector>

#include "platform/core/component.h"

class ParticleSystem;

class BurstOnEnable : public Component {
 public:
  std::vector<ParticleSystem*> bursts;  // on this object or its children

  void OnEnable() override;
};
