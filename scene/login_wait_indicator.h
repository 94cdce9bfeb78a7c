// Shown over the transition cover while a backend login keeps the screen covered: the login
// covers the screen (GameManager::GameStateTransitionLoadingLeaderboards) and the next screen
// comes only with the answer, so a slow answer would leave the player before a still cover.
// Once the cover has closed and the login is still out, a card with a turning spinner says
// that the game is connecting; the answer takes it away.
#pragma once

#include "platform/core/component.h"

class GameObject;
class Transform;

class LoginWaitIndicator : public Component {
 public:
  GameObject* card = nullptr;     // shown while waiting
  Transform* spinner = nullptr;   // turns while shown
  float showAfter = 0;            // seconds of waiting before it shows (the cover's closing)
  float spinSpeed = 0;            // degrees per second

  void Update() override;
  float waited() const { return waited_; }

 private:
  float waited_ = 0;
};
