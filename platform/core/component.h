// The base of every scene component. The scene calls the hooks; a component overrides only
// the ones it needs (each has an empty default).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/names.h"
#include "platform/core/sequence.h"

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Lifecycle, called by the scene. Awake runs when the component is added; Start once before
  // its first Update; Update/LateUpdate every frame while enabled and active in the hierarchy.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerStay2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}
  virtual void OnBecameInvisible() {}

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  template <typename T>
  T* GetComponent() const;

  // Timed sequences owned by this component (see sequence.h). A sequence started on an inactive
  // object does not run and logs a warning; the returned handle is then invalid.
  SequenceHandle StartSequence(Sequence seq, std::string_view name = {});
  void StopSequence(std::string_view name);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();
  bool IsSequenceRunning(SequenceHandle handle) const;

  // Delayed and repeating calls by name, on scaled time. Without a function the call runs the
  // method bound under that name (BindMethod) when it is due.
  void Invoke(std::string_view method, float delay, std::function<void()> fn = {});
  void InvokeRepeating(std::string_view method, float delay, float repeatRate, std::function<void()> fn = {});
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Methods callable by name (button handlers, animation events, Invoke, SendMessage).
  void BindMethod(std::string_view method, std::function<void()> fn);
  // Calls the bound method; false when none has that name.
  bool CallMethod(std::string_view method);
  bool HasMethod(std::string_view method) const;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable has run and OnDisable not since
  bool destroyed_ = false;
  std::vector<std::pair<NameId, std::function<void()>>> methods_;
};

#include "platform/core/game_object.h"

template <typename T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
