// Endless idle motion of a decoration: a spin, a bob and a circle around its rest position,
// applied in that order every frame (so a bob that also circles ends on the circle). When
// disabled, a loop that does not spin goes back to rest; the circle resumes where it stopped.
// The rest position is the local position at creation.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

class RectTransform;

class SimpleLoopUI : public Component {
 public:
  bool rotate;            // scene: spin about z
  float rotateSpeed;      // scene: degrees per second
  bool circularMotion;    // scene: circle around the rest position
  float radius;           // scene: local units
  float motionSpeed;      // scene: radians per second
  bool pingPong;          // scene: bob up and down
  float startYpos;        // scene: top of the bob
  float dist;             // scene: depth of the bob
  float pingPongSpeed;    // scene: local units per second

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  float angle() const { return angle_; }
  Vector2 centre() const { return centre_; }

 private:
  float angle_ = 0;  // radians
  Vector2 centre_;
  RectTransform* rectTransform = nullptr;
};
