// The camera: a rig that dips on baskets (CameraMovement moves its world y) holding the main
// camera that shakes (CameraShake moves its local position), with the shared background drawn
// as a world sprite behind everything, fixed to the camera.
#include "flow/camera_movement.h"
#include "flow/camera_shake.h"
#include "platform/core/camera.h"
#include "platform/core/scene.h"
#include "platform/ui/sprite_renderer.h"
#include "scene/style.h"
#include "scene/tuning.h"
#include "scene/world/world.h"

void BuildCamera(SceneBuild& b) {
  GameObject& rig = b.scene.CreateGameObject("CameraRig");
  GameObject& camObj = b.scene.CreateGameObject("Main Camera", &rig);
  Camera& cam = camObj.AddComponent<Camera>();
  cam.orthographicSize = Tuning::kCameraSize;
  cam.backgroundColor = Style::kTintSky;

  GameObject& bg = b.scene.CreateGameObject("Background", &camObj);
  SpriteRenderer& r = bg.AddComponent<SpriteRenderer>();
  r.size = {2 * Tuning::kCameraSize * cam.aspect(), 2 * Tuning::kCameraSize};
  r.sortingOrder = Tuning::kBackgroundOrder;

  rig.AddComponentWith<CameraShake>([&](CameraShake& s) {
    s.decreaseAmount = Tuning::kShakeDecrease;
    s.freezeTime = Tuning::kFreezeTimeScale;
    s.freezeDuration = Tuning::kFreezeDuration;
    s.cam = &cam;
    s.resetSpeed = Tuning::kShakeResetSpeed;
  });
  rig.AddComponentWith<CameraMovement>([&](CameraMovement& m) { m.camTransform = &rig.transform(); });
  b.cameraRig = &rig;
  b.background = &r;
}
