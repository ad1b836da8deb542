#pragma once
// Base of the shapes a game object collides with. A collider is solid or a trigger; it belongs to the
// Rigidbody on its object or its nearest parent, else it is static (and becomes kinematic-like the
// first time its transform is written, so objects moved by code still raise trigger events).
#include "core/Component.h"
#include "physics/ColliderShape.h"
#include "physics/detail/ColliderLink.h"

namespace engine {

class Rigidbody;

class Collider : public Component {
 public:
  /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) and blocks nothing.
  bool isTrigger = false;
  /// Navigation bakes this collider when it is static and solid.
  bool Walkable = true;

  /// The Rigidbody that carries this collider (on its object or the nearest parent); null when static.
  Rigidbody* attachedRigidbody() const;
  /// The shape in local space.
  virtual ColliderShape shape() const = 0;

  /// The physics world's bookkeeping of this collider; for the physics layer only.
  detail::ColliderLink& physicsLink() { return link_; }
  const detail::ColliderLink& physicsLink() const { return link_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  detail::ColliderLink link_;
};

}  // namespace engine
