#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/scene.h"

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  raw->Awake();
  if (activeInHierarchy_ && raw->enabled_ && !raw->enableCalled_ && !raw->destroyed_) {
    raw->enableCalled_ = true;
    raw->OnEnable();
  }
}

void GameObject::SetActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Transform* p = transform_.parent();
  RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActive(bool parentActive) {
  bool now = activeSelf_ && parentActive && !destroyed_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    // Index loops: a hook may add components or objects.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (now && c->enabled_ && !c->enableCalled_ && !c->destroyed_) {
        c->enableCalled_ = true;
        c->OnEnable();
      } else if (!now) {
        if (c->enableCalled_) {
          c->enableCalled_ = false;
          c->OnDisable();
        }
        c->StopAllSequences();
      }
      if (activeInHierarchy_ != now) return;  // a hook flipped us again; that call finished the job
    }
  }
  // A copy, since a hook may re-parent; on the stack for the usual handful of children, so that
  // switching pooled objects on and off during play allocates nothing.
  const std::vector<Transform*>& children = transform_.children();
  constexpr size_t kInlineChildren = 16;
  if (children.size() <= kInlineChildren) {
    Transform* kids[kInlineChildren];
    const size_t count = children.size();
    std::copy(children.begin(), children.end(), kids);
    for (size_t i = 0; i < count; ++i) kids[i]->gameObject().RefreshActive(activeInHierarchy_);
    return;
  }
  const std::vector<Transform*> kids = children;
  for (Transform* child : kids) child->gameObject().RefreshActive(activeInHierarchy_);
}

bool GameObject::SendMessage(std::string_view method) {
  bool any = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (components_[i]->CallMethod(method)) any = true;
  return any;
}

GameObject* GameObject::Find(std::string_view n) { return Scene::current ? Scene::current->Find(n) : nullptr; }
