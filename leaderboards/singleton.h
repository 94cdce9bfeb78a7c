// The generic base of the game's singleton scene components: the first component of type T to
// wake up becomes T::instance; a later one destroys its own scene object.
//
//   class LeaderboardCanvas : public Singleton<LeaderboardCanvas> { ... };
//   if (LeaderboardCanvas::instanceExists()) LeaderboardCanvas::instance->Loading();
//
// A derived Awake / OnDestroy calls the base's first and, in Awake, does its own set-up only
// when it became the instance (instance == this).
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"

template <class T>
class Singleton : public Component {
 private:
  static inline T* instance_ = nullptr;
  // The same object as instance_, seen as the base: compared in the destructor, where the
  // T part is already gone.
  static inline const Singleton* holder_ = nullptr;

 public:
  // Readable by everyone; only this base sets it.
  static inline T* const& instance = instance_;
  static bool instanceExists() { return instance_ != nullptr; }

  ~Singleton() override { Release(); }

  void Awake() override {
    if (instance_ && holder_ != this) {
      Destroy(gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    holder_ = this;
  }

  void OnDestroy() override { Release(); }

 private:
  void Release() {
    if (holder_ != this) return;
    instance_ = nullptr;
    holder_ = nullptr;
  }
};
