/*
 * Gives each collider a slot and a handle made of slot and generation, and keeps plain lists of
 * live components for the physics code to walk. Removing a collider raises its slot's generation
 * before the slot is reused, so old handles find nothing instead of the new occupant.
 */
#include "platform/physics/internal/physics_registry.h"

#include <algorithm>

namespace physics_registry {
namespace {

struct Slot {
  Collider2D* collider = nullptr;
  std::uint32_t generation = 1;
  std::uint64_t order = 0;
};

struct Registry {
  std::vector<Slot> slots;
  std::vector<std::uint32_t> freeSlots;
  std::vector<Collider2D*> colliders;
  std::vector<Rigidbody2D*> rigidbodies;
  unsigned epoch = 1;
  std::uint64_t made = 0;
};

// Built on first use, so it works whatever order static objects are initialised in.
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

Handle AddCollider(Collider2D* collider) {
  Registry& r = registry();
  std::uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  r.slots[index].collider = collider;
  r.slots[index].order = ++r.made;
  r.colliders.push_back(collider);
  // The first collider gets generation 1 and slot 0, so its low half is 1. If it is removed and
  // the slot reused, the next handle has generation 2 with the same low half.
  return (static_cast<Handle>(r.slots[index].generation) << 32) | (index + 1);
}

void RemoveCollider(Handle handle) {
  Registry& r = registry();
  Collider2D* c = FindCollider(handle);
  // A stale or zero handle stops here, so removing twice cannot put a slot on the free list twice.
  if (!c) return;
  auto index = static_cast<std::uint32_t>(handle & 0xffffffffu) - 1;
  r.slots[index].collider = nullptr;
  ++r.slots[index].generation;  // old ids stop matching
  r.freeSlots.push_back(index);
  std::erase(r.colliders, c);
}

Collider2D* FindCollider(Handle handle) {
  Registry& r = registry();
  auto low = static_cast<std::uint32_t>(handle & 0xffffffffu);
  // The low half is slot + 1, so a value equal to the slot count is still valid.
  if (low == 0 || low > r.slots.size()) return nullptr;
  const Slot& s = r.slots[low - 1];
  return s.generation == static_cast<std::uint32_t>(handle >> 32) ? s.collider : nullptr;
}

std::uint64_t CreationOrder(Handle handle) {
  if (!FindCollider(handle)) return 0;
  return registry().slots[(handle & 0xffffffffu) - 1].order;
}

const std::vector<Collider2D*>& Colliders() { return registry().colliders; }

void AddRigidbody(Rigidbody2D* body) {
  registry().rigidbodies.push_back(body);
  ++registry().epoch;
}

void RemoveRigidbody(Rigidbody2D* body) {
  std::erase(registry().rigidbodies, body);
  ++registry().epoch;
}

const std::vector<Rigidbody2D*>& Rigidbodies() { return registry().rigidbodies; }

unsigned Epoch() { return registry().epoch; }

}  // namespace physics_registry
