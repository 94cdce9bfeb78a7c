/*
 * Moves the shadow every frame but rescales it only at intervals, so its size can lag behind the
 * followed object.
 */
#include "blast/shadow.h"

#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"

void Shadow::Start() { thisTransform = &transform(); }

void Shadow::Update() {
  if (!ballTransform) return;
  updateTimer += Time::deltaTime;
  if (updateTimer >= waitTime) {
    // Measured before this frame's move, from where the shadow last stood. With minDist 2 and
    // maxDist 6, a distance of 3 gives norm 0.25.
    dist = (thisTransform->position() - ballTransform->position()).magnitude();
    norm = Mathf::Clamp01((dist - minDist) / (maxDist - minDist));
    const float s = minDistScale + (maxDistScale - minDistScale) * norm;
    thisTransform->localScale = {s, s, s};
    updateTimer = 0;
  }
  thisTransform->SetPosition({ballTransform->position().x, yPos, 0});
}
