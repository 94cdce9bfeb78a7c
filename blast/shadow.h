// A ground shadow: slides along the fixed line y = yPos under the object it follows, every frame,
// and every waitTime seconds rescales with that object's distance (small near, large far, or the
// other way round, as the scene's scales say).
#pragma once

#include "platform/core/component.h"

class Transform;

class Shadow : public Component {
 public:
  Transform* thisTransform = nullptr;  // taken before the first frame
  Transform* ballTransform = nullptr;  // scene: what the shadow follows
  float minDist;                       // scene: distance range
  float maxDist;
  float minDistScale;                  // scene: scale at minDist and at maxDist
  float maxDistScale;
  float yPos;                          // scene: height of the shadow line
  float updateTimer = 0;               // seconds since the last rescale
  float waitTime;                      // scene: seconds between rescales
  float dist = 0;                      // last distance and its normalised value
  float norm = 0;

  void Start() override;
  void Update() override;
};
