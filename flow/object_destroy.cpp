#include "flow/object_destroy.h"

void ObjectDestroy::Awake() {
  BindMethod("Destroy", [this] { Destroy(); });
}

void ObjectDestroy::OnEnable() {
  thisObject = &gameObject();
  // A switch-off still pending from an earlier life would cut this one short.
  CancelInvoke("Destroy");
  Invoke("Destroy", Wait);
}

void ObjectDestroy::Destroy() {
  if (thisObject) thisObject->SetActive(false);
}
