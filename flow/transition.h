// The cover that hides every change of screen: pieces that each carry the clips "TransitionPop"
// (cover) and "TransitionOut" (uncover). GameManager starts PlayTransition on this component
// and does not wait for it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

class Animation;

class Transition : public Component {
 public:
  static inline Transition* instance = nullptr;

  std::vector<Animation*> transitionAnims;  // scene: the pieces; must not be empty

  void Awake() override;
  ~Transition() override;

  // Reshuffles the pieces (each changes place when there are two or more), then plays the
  // clip on them one frame apart in the new order.
  Sequence PlayTransition(std::string animName);
};
