/*
 * Builds into Scene::current, which must exist, and parents the object before applying the given
 * position and angle.
 */
#include "platform/core/prefab.h"

GameObject& Instantiate(const Prefab& prefab, Vector3 position, float angle, Transform* parent) {
  Scene& scene = *Scene::current;
  GameObject& obj = prefab(scene);
  if (parent) obj.transform().SetParent(parent, false);
  obj.transform().SetPosition(position);
  obj.transform().SetAngle(angle);
  return obj;
}
