#pragma once
// Position, rotation and scale of a game object, with its parent and ordered children.
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = glm::normalize(q);
    Touch();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }

  /// World-space position.
  Vector3 position() const {
    Refresh();
    return worldPosition_;
  }
  Quaternion rotation() const {
    Refresh();
    return worldRotation_;
  }
  /// Product of the scales up the hierarchy (rotation skew ignored).
  Vector3 lossyScale() const {
    Refresh();
    return worldScale_;
  }
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  /// World rotation as Euler angles in degrees.
  Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(math::Euler(degrees)); }

  Vector3 forward() const { return rotation() * math::kForward; }
  Vector3 right() const { return rotation() * math::kRight; }
  Vector3 up() const { return rotation() * math::kUp; }

  /// Local point to world space.
  Vector3 TransformPoint(Vector3 local) const;
  /// World point to local space.
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  /// Turns +Z towards a world point.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = math::kUp);
  /// Rotates by Euler angles in degrees, in local space.
  void Rotate(Vector3 eulerDegrees);
  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world pose is kept. A cycle is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  /// Child by position; null when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  /// Child by name or slash-separated path below this transform; null when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& other) const;
  /// A number that grows with every write to this transform or an ancestor's, re-parenting included
  /// (physics reads it to teleport bodies): the latest write stamp up the chain.
  uint64_t version() const;

 private:
  friend class World;
  friend class GameObject;
  Transform* FindPath(std::string_view path, bool activeOnly) const;
  // Every write takes a stamp later than all before it, so a cached world pose is current while no
  // stamp up the chain is later than the moment it was worked out.
  void Touch();
  /// Works the world pose out again when a write up the chain came after the cached one.
  void Refresh() const {
    if (!cached_ || version() > cachedAt_) Recompute();
  }
  void Recompute() const;
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{0};
  Quaternion localRotation_{1, 0, 0, 0};
  Vector3 localScale_{1};
  uint64_t version_ = 0;
  mutable bool cached_ = false;
  mutable uint64_t cachedAt_ = 0;  // the latest stamp when it was worked out
  mutable Vector3 worldPosition_{0};
  mutable Quaternion worldRotation_{1, 0, 0, 0};
  mutable Vector3 worldScale_{1};
};

}  // namespace engine
