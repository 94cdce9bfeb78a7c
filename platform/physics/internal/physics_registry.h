// Private to platform/physics: every live rigidbody and collider, whether or not a world exists,
// and the generation-counted ids that fixtures carry so that a contact can tell whether its
// collider still exists. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

class Collider2D;
class Rigidbody2D;

namespace physics_registry {

using Handle = std::uint64_t;  // slot + 1 in the low half, generation in the high half; 0 = none

Handle AddCollider(Collider2D* collider);
void RemoveCollider(Handle handle);
// The collider with this id, or nullptr once it has been destroyed.
Collider2D* FindCollider(Handle handle);
// A number that grows with each collider made (0 once it is gone): a stable order for the two
// sides of a contact, whatever slots were reused.
std::uint64_t CreationOrder(Handle handle);
// In creation order; iterate by index (a list may grow while it is walked).
const std::vector<Collider2D*>& Colliders();

void AddRigidbody(Rigidbody2D* body);
void RemoveRigidbody(Rigidbody2D* body);
const std::vector<Rigidbody2D*>& Rigidbodies();

// Changes whenever a rigidbody is added or removed: colliders then look for theirs again.
unsigned Epoch();

}  // namespace physics_registry
