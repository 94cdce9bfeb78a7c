// An ejected shell (pool tag "Shell"): switching it on throws it along its own up axis with a
// random spin. It is switched off only by its template's own timer or when the play field is
// cleared.
//
// Scene contract: the Rigidbody2D is added before the BulletShell and the template is built
// switched off. The shadow is detached from the shell when it is first switched on.
#pragma once

#include "platform/core/component.h"

class Rigidbody2D;
class Shadow;

class BulletShell : public Component {
 public:
  Rigidbody2D* shellRB = nullptr;  // taken at creation
  Shadow* shadow = nullptr;        // scene

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool shadowDetached_ = false;
};
