// Position, z rotation and scale of a scene object, relative to its parent. The local values
// are plain fields; world values are derived through the parent chain.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/math.h"

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}

  Vector3 localPosition;
  Vector3 localEulerAngles;   // degrees; only z rotates in this 2D world
  Vector3 localScale{1, 1, 1};

  GameObject& gameObject() const { return *gameObject_; }
  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the world position, angle and scale are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  // A descendant by name, or by path "a/b"; nullptr when missing (inactive ones included).
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float angle() const;  // world z angle in degrees
  Vector3 eulerAngles() const { return {0, 0, angle()}; }
  void SetEulerAngles(Vector3 world);
  void SetAngle(float worldDegrees);
  Vector3 lossyScale() const;
  Vector3 up() const;
  Vector3 right() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;  // rotation only

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};
