// A button that slides between a hidden and a shown pose while its child turns. The mover
// (the main menu's column) restarts a slide by setting timer and rotTimer to 0 and curTarget,
// curRot to the shown or hidden pose. Sent home, the element switches itself off on arrival;
// sent out, it shows its child on arrival.
//
// At creation curTarget and curRot take initialPos and initialRot; a scene that sets the poses
// after adding the component sets curTarget and curRot with them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class RectTransform;

class LerpUI : public Component {
 public:
  RectTransform* childRectTransform = nullptr;  // scene: the part that turns
  float lerpTime;      // scene: seconds, time scale of the slide
  float timer = 0;     // progress of the slide
  Vector3 targetPos;   // scene: shown local position
  Vector3 initialPos;  // scene: hidden local position
  Vector3 curTarget;   // where the element is going now
  float targetRot;     // scene: shown angle about z, degrees
  float initialRot;    // scene: hidden angle, degrees
  float curRot = 0;    // the angle the child is turning to now
  float lerpRotTime;   // scene: seconds, time scale of the turn
  float rotTimer = 0;  // progress of the turn
  bool hasChild;                   // scene: a child object is hidden while the element moves
  GameObject* childObj = nullptr;  // scene

  void Awake() override;
  void Update() override;

 private:
  RectTransform* rectTransform = nullptr;
};
