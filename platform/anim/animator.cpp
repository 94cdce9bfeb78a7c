/*
 * Turns named triggers into clip plays. Setting a trigger raises its flag and fires it at once if
 * the Animator is active; otherwise the flag waits for Update, which fires what is pending before
 * it advances the player. The bool and integer parameters are only stored and read back, and do
 * not influence which clip plays.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/anim/animation.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

void Animator::AddTrigger(std::string name, std::string clipName) {
  // Remapping leaves the set flag alone, so a trigger already waiting will play the new clip.
  if (Trigger* t = FindTrigger(name)) {
    t->clip = std::move(clipName);
    return;
  }
  triggers_.push_back({std::move(name), std::move(clipName)});
}

Animator::Trigger* Animator::FindTrigger(std::string_view name) {
  for (auto& t : triggers_)
    if (t.name == name) return &t;
  return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
  Trigger* t = FindTrigger(name);
  if (!t) {
    Log::Warning(Str("Animator on '", gameObject().name, "': no trigger named '", name, "'"));
    return;
  }
  t->set = true;
  if (isActiveAndEnabled()) Fire(*t);
}

void Animator::ResetTrigger(std::string_view name) {
  if (Trigger* t = FindTrigger(name)) t->set = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  for (const auto& t : triggers_)
    if (t.name == name) return t.set;
  return false;
}

void Animator::Fire(Trigger& t) {
  // Cleared first, so a trigger without a clip is used up as well and does not warn again every
  // frame.
  t.set = false;
  // Play can run event handlers that add triggers and move the vector's storage, so t is not
  // touched after a successful play.
  if (player_.Play(t.clip)) return;
  if (auto* animation = GetComponent<Animation>(); animation && animation->GetClip(t.clip)) {
    animation->Play(t.clip);
    return;
  }
  Log::Warning(Str("Animator on '", gameObject().name, "': trigger '", t.name, "' names no clip '", t.clip, "'"));
}

void Animator::SetBool(std::string_view name, bool value) {
  if (auto it = bools_.find(name); it != bools_.end()) it->second = value;
  else bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (auto it = ints_.find(name); it != ints_.end()) it->second = value;
  else ints_.emplace(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it != ints_.end() ? it->second : 0;
}

void Animator::Update() {
  // By index: a played clip's handlers may add triggers.
  for (size_t i = 0; i < triggers_.size(); ++i)
    if (triggers_[i].set) Fire(triggers_[i]);
  // A clip fired just above stays at time 0 for this frame, because the player skips clips played
  // in the current frame.
  player_.Advance(static_cast<double>(Time::deltaTime) * std::max(0.0f, speed));
}
