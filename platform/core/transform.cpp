/*
 * Derives world position, angle and scale by walking up the parent chain on each call, with
 * nothing cached, so a write to a local field shows in the object and its descendants at once. The
 * world setters go the other way: they express the wanted value in the parent's space and store it
 * locally. SetParent keeps parent_ and the parent's children_ in step, and the order of children_
 * is the sibling order.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace {
// Counterclockwise about z for positive degrees: (1, 0) turned by 90 becomes (0, 1).
Vector3 Rotate(Vector3 v, float degrees) {
  float r = degrees * Mathf::Deg2Rad;
  float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  // Read before the link changes, since these values come through the old parent.
  Vector3 worldPos = position();
  float worldAngle = angle();
  Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetAngle(worldAngle);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
    // A world scale of 2 under a parent scale of 4 stores 0.5; an axis on which the parent is 0
    // stores 0 instead of dividing by it.
    localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                  ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  gameObject_->RefreshActive(parent_ ? parent_->gameObject_->activeInHierarchy() : true);
}

Transform* Transform::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->gameObject_->name != head) continue;
    if (slash == std::string_view::npos) return c;
    // When the rest of the path fails below this child, a later sibling of the same name is still
    // tried.
    if (Transform* found = c->Find(path.substr(slash + 1))) return found;
  }
  if (slash == std::string_view::npos) {  // not a direct child: search deeper by name
    for (Transform* c : children_)
      if (Transform* found = c->Find(path)) return found;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  std::erase(s, this);
  // Clamped after the removal, so the index counts the other siblings: moving A to 2 in A, B, C
  // gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector3 scaled = Vector3::Scale(local, localScale);
  // Scale, then rotate, then move: (1, 0) with scale 2, angle 90 and position (5, 0) becomes (5,
  // 2).
  Vector3 p = Rotate(scaled, localEulerAngles.z) + localPosition;
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  // Undoes TransformPoint's steps in reverse, after the ancestors have undone theirs.
  p = Rotate(p - localPosition, -localEulerAngles.z);
  return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0,
          localScale.z != 0 ? p.z / localScale.z : 0};
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotate(local, angle()); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
  localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::angle() const { return localEulerAngles.z + (parent_ ? parent_->angle() : 0.0f); }

void Transform::SetAngle(float worldDegrees) {
  localEulerAngles.z = worldDegrees - (parent_ ? parent_->angle() : 0.0f);
}

void Transform::SetEulerAngles(Vector3 world) {
  localEulerAngles.x = world.x;
  localEulerAngles.y = world.y;
  SetAngle(world.z);
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Vector3 Transform::up() const { return Rotate({0, 1, 0}, angle()); }
Vector3 Transform::right() const { return Rotate({1, 0, 0}, angle()); }
