/*
 * Finds what lies under the pointer and turns finger movements into button presses or world
 * presses. Raycast walks the canvases from the top down, HitInTree picks a graphic within one, and
 * the graphic leads to its button. PointerDown starts a press on a button, or on the world when no
 * graphic was hit, and PointerUp ends it. BeginFrame must come before the frame's pointer calls,
 * since it clears the began and ended flags they set.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

EventSystem* EventSystem::current = nullptr;

namespace {

// A mask clips presses as it clips drawing: outside its rectangle nothing of it or below it is hit.
bool InsideMask(const GameObject& obj, Vector2 p) {
  const auto* rt = obj.GetComponent<RectTransform>();
  return !rt || rt->ContainsCanvasPoint(p);
}

// The top-most graphic of obj's subtree that takes a press at p. `live` tells whether the
// nearest raycaster above obj is enabled (false also when there is none).
Graphic* HitInTree(const GameObject& obj, Vector2 p, bool live) {
  if (!obj.activeInHierarchy()) return nullptr;
  // These checks cover the whole subtree, so they run before any child is visited. A raycaster
  // here replaces the inherited live value for everything below.
  for (auto& c : obj.components()) {
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->blocksRaycasts) return nullptr;
    if (auto* raycaster = dynamic_cast<const GraphicRaycaster*>(c.get())) live = raycaster->enabled();
    if (dynamic_cast<const RectMask2D*>(c.get()) && !InsideMask(obj, p)) return nullptr;
  }
  const auto& children = obj.transform().children();
  // Children go before their parent and the last child goes first, so the first hit found is the
  // top-most one.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    const GameObject& child = (*it)->gameObject();
    if (child.GetComponent<Canvas>()) continue;  // a nested canvas is tested on its own
    if (Graphic* hit = HitInTree(child, p, live)) return hit;
  }
  if (!live) return nullptr;
  const auto& comps = obj.components();
  for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
    auto* g = dynamic_cast<Graphic*>(it->get());
    if (!g || !g->enabled() || !g->raycastTarget) continue;
    auto* rt = obj.GetComponent<RectTransform>();
    if (rt && rt->ContainsCanvasPoint(p)) return g;
  }
  return nullptr;
}

Button* EnclosingButton(const Graphic& g) {
  // An explicit targetGraphic wins over the hierarchy; otherwise the nearest ancestor with a
  // Button, starting at the graphic's own object, takes the press.
  for (Button* b : Button::All())
    if (b->targetGraphic && static_cast<const Graphic*>(b->targetGraphic) == &g) return b;
  for (const Transform* t = &g.transform(); t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<Button>()) return b;
  return nullptr;
}

// One non-interactable group anywhere up the parent chain is enough to refuse the press.
bool Pressable(const Button& b) {
  if (!b.isActiveAndEnabled() || !b.interactable) return false;
  for (const Transform* t = &b.transform(); t; t = t->parent())
    for (auto& c : t->gameObject().components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->interactable) return false;
  return true;
}

// Compares addresses only and never reads through b, because a button destroyed while held has
// already left All().
bool Alive(const Button* b) {
  const auto& all = Button::All();
  return b && std::find(all.begin(), all.end(), b) != all.end();
}

}  // namespace

// Systems stack: the newest becomes current, and destroying it hands the role back to the one
// before.
EventSystem::EventSystem() : previous_(current) { current = this; }

EventSystem::~EventSystem() {
  if (current == this) current = previous_;
}

EventSystem::RaycastResult EventSystem::Raycast(Vector2 p) const {
  const auto& all = Canvas::All();
  // Canvases created as A(0), B(5), C(0) reverse to C, B, A and then sort to B, C, A.
  order_.assign(all.begin(), all.end());
  // Top first: higher sortingOrder, then the later-created canvas (creation order is All()'s).
  std::reverse(order_.begin(), order_.end());
  // A stable insertion sort: std::stable_sort takes a heap buffer, and this runs every frame.
  for (size_t i = 1; i < order_.size(); ++i)
    for (size_t j = i; j > 0 && order_[j - 1]->sortingOrder < order_[j]->sortingOrder; --j)
      std::swap(order_[j - 1], order_[j]);
  RaycastResult result;
  for (const Canvas* canvas : order_) {
    if (!canvas->isActiveAndEnabled()) continue;
    const GameObject& root = canvas->gameObject();
    // A nested canvas takes the groups and the nearest raycaster above it from its parents.
    bool live = false, raycasterFound = false, blocked = false;
    for (const Transform* t = root.transform().parent(); t && !blocked; t = t->parent())
      for (auto& c : t->gameObject().components()) {
        if (auto* group = dynamic_cast<const CanvasGroup*>(c.get()); group && !group->blocksRaycasts) blocked = true;
        if (dynamic_cast<const RectMask2D*>(c.get()) && !InsideMask(t->gameObject(), p)) blocked = true;
        // The walk goes upwards, so the first raycaster met is the nearest one and later ones must
        // not override it.
        if (auto* raycaster = dynamic_cast<const GraphicRaycaster*>(c.get()); raycaster && !raycasterFound) {
          live = raycaster->enabled();
          raycasterFound = true;
        }
      }
    if (blocked) continue;
    result.graphic = HitInTree(root, p, live);
    if (result.graphic) break;
  }
  // The graphic stays in the result even without a pressable button, so a plain panel or disabled
  // button still covers the world behind it.
  if (result.graphic) {
    Button* b = EnclosingButton(*result.graphic);
    if (b && Pressable(*b)) result.button = b;
  }
  return result;
}

// worldPressHeld_ is left alone, since a press can last over many frames.
void EventSystem::BeginFrame(Vector2 pointer) {
  worldPressBegan_ = false;
  worldPressEnded_ = false;
  pointer_ = pointer;
  pointerOverUIKnown_ = false;
}

// Raycasts at most once per frame, on the first question; UI changes after that show up in the
// next frame.
bool EventSystem::pointerOverUI() const {
  if (!pointerOverUIKnown_) {
    pointerOverUI_ = Raycast(pointer_).graphic != nullptr;
    pointerOverUIKnown_ = true;
  }
  return pointerOverUI_;
}

// A second press without a PointerUp first ends the old one: a held button is released without a
// click, and a held world press is marked as ended.
void EventSystem::PointerDown(Vector2 p) {
  if (Button* old = pressedButton()) old->Release(false);
  pressed_ = nullptr;
  if (worldPressHeld_) {
    worldPressHeld_ = false;
    worldPressEnded_ = true;
  }
  RaycastResult hit = Raycast(p);
  if (hit.button) {
    // Set before Press(), so its callbacks already see this button as pressedButton().
    pressed_ = hit.button;
    hit.button->Press();
  } else if (!hit.graphic) {
    worldPressBegan_ = true;
    worldPressHeld_ = true;
    worldPressStart_ = p;
  }
}

void EventSystem::PointerUp(Vector2 p) {
  if (Button* b = pressedButton()) {
    pressed_ = nullptr;
    // It counts as a click only if the finger is over the same button and that button is still
    // pressable; the raycast runs before any release callback can change the UI.
    b->Release(Raycast(p).button == b);
  }
  pressed_ = nullptr;
  if (worldPressHeld_) {
    worldPressHeld_ = false;
    worldPressEnded_ = true;
  }
}

Button* EventSystem::pressedButton() const { return Alive(pressed_) ? pressed_ : nullptr; }
