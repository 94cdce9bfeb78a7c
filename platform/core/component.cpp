/*
 * Hands a component's sequences and delayed calls to its scene's scheduler, pairs OnEnable with
 * OnDisable, and keeps a table of methods callable by name. Names are interned first, so that
 * lookups compare ids rather than text. Apart from the method table, nearly everything here goes
 * through gameObject_, which is null until the object attaches the component, so a constructor is
 * too early for it.
 */
#include "platform/core/component.h"

#include "platform/core/log.h"
#include "platform/core/scene.h"

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name; }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is already stored, so on an inactive object GameObject::RefreshActive calls OnEnable
  // later, when the object is switched on.
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (on && !enableCalled_) {
    // Set before the hook runs, so that a SetEnabled call from inside the hook finds the right
    // state and the hooks stay paired.
    enableCalled_ = true;
    OnEnable();
  } else if (!on && enableCalled_) {
    enableCalled_ = false;
    OnDisable();
  }
}

SequenceHandle Component::StartSequence(Sequence seq, std::string_view name) {
  // Only the object's state counts: a disabled component on an active object can still start a
  // sequence.
  if (!gameObject_->activeInHierarchy() || destroyed_) {
    Log::Warning(Str("Coroutine couldn't be started because the game object '", gameObject_->name,
                     "' is inactive!"));
    return {};
  }
  return gameObject_->scene().scheduler().Start(*this, std::move(seq), InternName(name));
}

void Component::StopSequence(std::string_view name) {
  gameObject_->scene().scheduler().Stop(*this, InternName(name));
}
void Component::StopSequence(SequenceHandle handle) { gameObject_->scene().scheduler().Stop(handle); }
void Component::StopAllSequences() { gameObject_->scene().scheduler().StopAll(*this); }
bool Component::IsSequenceRunning(SequenceHandle handle) const {
  return gameObject_->scene().scheduler().IsRunning(handle);
}

void Component::Invoke(std::string_view method, float delay, std::function<void()> fn) {
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning(Str("Invoke of '", method, "' on the inactive game object '", gameObject_->name, "' ignored"));
    return;
  }
  // The -1 marks a call that doesn't repeat, which is why InvokeRepeating raises a negative rate
  // to 0.
  gameObject_->scene().scheduler().Invoke(*this, InternName(method), delay, -1, std::move(fn));
}

void Component::InvokeRepeating(std::string_view method, float delay, float repeatRate, std::function<void()> fn) {
  if (!gameObject_->activeInHierarchy()) {
    Log::Warning(Str("InvokeRepeating of '", method, "' on the inactive game object '", gameObject_->name,
                     "' ignored"));
    return;
  }
  gameObject_->scene().scheduler().Invoke(*this, InternName(method), delay, repeatRate < 0 ? 0 : repeatRate,
                                          std::move(fn));
}

void Component::CancelInvoke(std::string_view method) {
  gameObject_->scene().scheduler().CancelInvoke(*this, InternName(method));
}
void Component::CancelInvoke() { gameObject_->scene().scheduler().CancelInvoke(*this, kNoName); }
bool Component::IsInvoking(std::string_view method) const {
  return gameObject_->scene().scheduler().IsInvoking(*this, InternName(method));
}

void Component::BindMethod(std::string_view method, std::function<void()> fn) {
  NameId id = InternName(method);
  // Binding a name again replaces its function, so the table holds one entry for a name.
  for (auto& [name, f] : methods_)
    if (name == id) {
      f = std::move(fn);
      return;
    }
  methods_.emplace_back(id, std::move(fn));
}

bool Component::CallMethod(std::string_view method) {
  NameId id = InternName(method);
  for (auto& [name, f] : methods_)
    if (name == id && f) {
      auto fn = f;  // the call may rebind
      fn();
      // The loop must not go on after the call, since fn may have bound a new method and moved the
      // table's storage.
      return true;
    }
  return false;
}

bool Component::HasMethod(std::string_view method) const {
  NameId id = InternName(method);
  for (auto& [name, f] : methods_)
    if (name == id && f) return true;
  return false;
}
