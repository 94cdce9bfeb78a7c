// The scene: owns every object and runs the frame loop at a fixed 60 logic frames per second.
//
// One logic frame (Frame()):
//   1. the main-thread queue is drained and input is sampled (systems' BeginFrame);
//   2. physics steps by the scaled frame time, contacts are dispatched (systems' Step);
//   3. Start for new components, then Update of all;
//   4. delayed calls that are due;
//   5. sequences waiting for time, for the next frame or for a condition resume;
//   6. LateUpdate;
//   7. visibility notices, then render (systems' Render);
//   8. sequences waiting for the end of the frame resume; destroyed objects are removed.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scheduler.h"

class Component;

// An engine service that takes part in the frame (input, physics, renderer).
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  virtual void BeginFrame() {}
  virtual void Step(float /*scaledDelta*/) {}
  virtual void Render() {}
};

// Something with world-space bounds that can become invisible to the camera.
class BoundedComponent {
 public:
  virtual ~BoundedComponent() = default;
  // False when the component has no extent right now (disabled, no sprite).
  virtual bool WorldBounds(Vector2& min, Vector2& max) const = 0;
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene being built or run. There is one at a time.
  static Scene* current;

  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
  // Removes the object and its children at the end of the frame (OnDisable, OnDestroy first).
  void Destroy(GameObject& obj);
  GameObject* Find(std::string_view name) const;
  // Every object that has ever been created and not destroyed, in creation order.
  const std::vector<GameObject*>& objects() const { return objects_; }

  void AddSystem(SceneSystem* system) { systems_.push_back(system); }
  void RemoveSystem(SceneSystem* system);

  void Frame();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // The application gained or lost focus / is quitting: the hooks of every live component.
  void SetApplicationFocus(bool focused);
  void Quit();

  Scheduler& scheduler() { return scheduler_; }

  // Internal: component bookkeeping.
  void Register(Component* c);
  void Unregister(Component* c);
  void RegisterBounded(GameObject* owner, BoundedComponent* b);
  void UnregisterBounded(BoundedComponent* b);

 private:
  void RunStartsAndUpdates();
  void RunLateUpdates();
  void CheckVisibility();
  void RemoveDestroyed();
  void DestroyNow(GameObject* obj);

  struct Bounded {
    GameObject* owner;
    BoundedComponent* bounds;
    bool visible;
  };

  Scheduler scheduler_;
  std::vector<std::unique_ptr<GameObject>> owned_;
  std::vector<GameObject*> objects_;
  std::vector<Component*> components_;
  std::vector<SceneSystem*> systems_;
  std::vector<Bounded> bounded_;
  std::vector<GameObject*> toDestroy_;
  bool componentsDirty_ = false;
  Scene* previous_ = nullptr;
};

// Schedules an object for removal at the end of the frame.
void Destroy(GameObject& obj);
