/*
 * Keeps objects, components and bounded parts in flat lists and walks them in a fixed order each
 * frame. Callbacks may create or remove components during a walk, so the component loops fix their
 * length first, Unregister only blanks a slot, and RemoveDestroyed compacts the list at the end of
 * the frame. Destroy merely queues an object; DestroyNow later takes it and its children apart,
 * and the memory is released after the whole queue has been handled.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/camera.h"
#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/core/main_thread_queue.h"
#include "platform/core/time.h"

Scene* Scene::current = nullptr;

// Scenes nest: the earlier current scene is kept in previous_ and put back by the destructor, so
// scenes should end in the reverse order of their creation.
Scene::Scene() : previous_(current) {
  current = this;
  Time::Reset();
  owned_.reserve(1024);
  objects_.reserve(1024);
  components_.reserve(2048);
}

Scene::~Scene() {
  // Components go first, children before parents do not matter: nothing runs any more.
  for (auto& obj : owned_) obj->components_.clear();
  owned_.clear();
  if (current == this) current = previous_;
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
  owned_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* obj = owned_.back().get();
  objects_.push_back(obj);
  if (parent) obj->transform().SetParent(&parent->transform(), false);
  return *obj;
}

void Scene::Destroy(GameObject& obj) {
  if (obj.destroyed_) return;
  // An object is queued once however often it is destroyed in a frame. It stays active until
  // RemoveDestroyed reaches it.
  if (std::find(toDestroy_.begin(), toDestroy_.end(), &obj) == toDestroy_.end()) toDestroy_.push_back(&obj);
}

void Destroy(GameObject& obj) { obj.scene().Destroy(obj); }

// Linear search in creation order: among active objects of the same name the oldest wins, and
// inactive ones are not found.
GameObject* Scene::Find(std::string_view name) const {
  for (GameObject* o : objects_)
    if (o->activeInHierarchy() && o->name == name) return o;
  return nullptr;
}

void Scene::RemoveSystem(SceneSystem* system) { std::erase(systems_, system); }

void Scene::Register(Component* c) { components_.push_back(c); }

void Scene::Unregister(Component* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it != components_.end()) *it = nullptr;  // compacted after the frame's loops
  componentsDirty_ = true;
}

// Entries start as visible, so an active object that is already out of view at its first check
// still gets OnBecameInvisible.
void Scene::RegisterBounded(GameObject* owner, BoundedComponent* b) { bounded_.push_back({owner, b, true}); }

void Scene::UnregisterBounded(BoundedComponent* b) {
  std::erase_if(bounded_, [b](const Bounded& x) { return x.bounds == b; });
}

void Scene::Frame() {
  // The clock of this frame: time advances by the previous frame's scaled length.
  if (Time::frameCount > 0) {
    Time::time += Time::deltaTime;
    Time::unscaledTime += Time::unscaledDeltaTime;
  }
  ++Time::frameCount;
  Time::deltaTime = Time::kFixedFrame * Time::timeScale;
  Time::unscaledDeltaTime = Time::kFixedFrame;

  // Drained after the clock has moved, so posted work sees this frame's time.
  MainThreadQueue::instance().Drain();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  // A time scale of 0 skips the physics step, while updates, sequences and rendering still run.
  if (Time::deltaTime > 0)
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Step(Time::deltaTime);
  RunStartsAndUpdates();
  scheduler_.RunDueInvokes();
  scheduler_.ResumeTimed();
  RunLateUpdates();
  CheckVisibility();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  scheduler_.ResumeEndOfFrame();
  RemoveDestroyed();
}

void Scene::RunStartsAndUpdates() {
  const size_t n = components_.size();  // components added during the loop wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // An inactive component keeps started_ false and gets its Start in the first frame whose pass
    // finds it active.
    if (c && !c->started_ && c->isActiveAndEnabled() && !c->destroyed_) {
      c->started_ = true;
      c->Start();
    }
  }
  // A second pass, so that the Starts of this frame are done before the first Update. The slot is
  // read again because a Start may have blanked it.
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled() && !c->destroyed_) c->Update();
  }
}

void Scene::RunLateUpdates() {
  // The count is taken anew, but components added during Update are still not started and so are
  // passed over.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled() && !c->destroyed_) c->LateUpdate();
  }
}

// Detects the change from seen to unseen by comparing with the flag of the last check. Without a
// main camera the flags stay as they are.
void Scene::CheckVisibility() {
  Camera* cam = Camera::main;
  if (!cam) return;
  Vector2 vmin = cam->viewMin(), vmax = cam->viewMax();
  // Per object: visible when any of its bounded components overlaps the view.
  for (size_t i = 0; i < bounded_.size(); ++i) {
    Bounded& b = bounded_[i];
    // Switched-off objects (most of a pool) are not seen and announce nothing: settle them before
    // the search among the object's other bounded components.
    if (!b.owner->activeInHierarchy()) {
      b.visible = false;
      continue;
    }
    // Left unset until WorldBounds fills them; the && below reads them only after it has returned
    // true. Touching edges count as overlapping.
    Vector2 mn, mx;
    bool visible =
        b.bounds->WorldBounds(mn, mx) && mx.x >= vmin.x && mn.x <= vmax.x && mx.y >= vmin.y && mn.y <= vmax.y;
    if (!visible) {
      // A part outside the view still counts as visible while another part of its object, flagged
      // visible, overlaps the view. The object is thus not announced when only one of its parts
      // has left.
      for (size_t j = 0; j < bounded_.size(); ++j)
        if (j != i && bounded_[j].owner == b.owner && bounded_[j].visible && bounded_[j].owner->activeInHierarchy()) {
          Vector2 m2, x2;
          if (bounded_[j].bounds->WorldBounds(m2, x2) && x2.x >= vmin.x && m2.x <= vmax.x && x2.y >= vmin.y &&
              m2.y <= vmax.y)
            visible = true;
        }
    }
    bool wasVisible = b.visible;
    b.visible = visible;
    if (wasVisible && !visible && b.owner->activeInHierarchy()) {
      // Only the first bounded component of an object announces it.
      bool first = true;
      for (size_t j = 0; j < i; ++j)
        if (bounded_[j].owner == b.owner) first = false;
      if (!first) continue;
      auto& comps = b.owner->components_;
      for (size_t k = 0; k < comps.size(); ++k)
        if (comps[k]->isActiveAndEnabled()) comps[k]->OnBecameInvisible();
    }
  }
}

// Unlike Update, this does not test started_, so a component may be notified before its Start.
void Scene::SetApplicationFocus(bool focused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (components_[i] && components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationFocus(focused);
}

void Scene::Quit() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i)
    if (components_[i] && components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationQuit();
}

void Scene::DestroyNow(GameObject* obj) {
  // auto makes a copy, which is needed because each child's teardown erases it from the parent's
  // children_.
  auto kids = obj->transform().children();
  for (Transform* child : kids) DestroyNow(&child->gameObject());
  obj->SetActive(false);  // OnDisable and sequence stops
  obj->destroyed_ = true;
  for (auto& c : obj->components_) {
    c->destroyed_ = true;
    c->OnDestroy();
    // Stopped after OnDestroy so that sequences and delayed calls started there are caught as
    // well; otherwise they would later use a dangling owner.
    scheduler_.StopAll(*c);
    scheduler_.CancelInvoke(*c, kNoName);
    Unregister(c.get());
  }
  if (Transform* p = obj->transform().parent()) std::erase(p->children_, &obj->transform());
  obj->transform().parent_ = nullptr;
  std::erase(objects_, obj);
}

void Scene::RemoveDestroyed() {
  if (!toDestroy_.empty()) {
    // Moved out first, so requests made by OnDestroy go into an empty toDestroy_ and wait for the
    // next frame.
    auto list = std::move(toDestroy_);
    toDestroy_.clear();
    // A queued child may already have been destroyed with its parent; the pointer is still good
    // because owned_ is purged only after this loop.
    for (GameObject* o : list)
      if (!o->destroyed_) DestroyNow(o);
    std::erase_if(owned_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
  if (componentsDirty_) {
    std::erase(components_, nullptr);
    componentsDirty_ = false;
  }
}
