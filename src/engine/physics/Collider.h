#pragma once
// Base of the shapes a game object collides with. A collider is solid or a trigger; it belongs to the
// Rigidbody on its object or its nearest parent, else it is static (and becomes kinematic-like the
// first time its transform is written, so objects moved by code still raise trigger events).
#include <cstdint>

#include "core/Component.h"
#include "core/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct PhysicsObject;
class ContactTracker;
class SweptBodies;
}  // namespace detail

/// A collider's shape in its object's local space, before the transform's scale.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  Vector3 center{0};
  Vector3 extent{0};  // box: size; sphere: radius in x; capsule: radius, height in x, y; mesh: vertex, index counts
  int direction = 1;  // capsule axis: 0 X, 1 Y, 2 Z
  bool operator==(const ColliderShape&) const = default;
};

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

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class CharacterController;
  friend class detail::ContactTracker;
  friend class detail::SweptBodies;
  detail::PhysicsObject* object_ = nullptr;  // the Bullet object holding this shape; null when not simulated
  int part_ = -1;                            // child index within a rigidbody's compound
  ColliderShape built_{};                    // the shape as last given to Bullet
  bool builtTrigger_ = false;
  Vector3 builtScale_{1};
  const Transform* builtParent_ = nullptr;   // re-parenting can change the body it belongs to
  uint32_t serial_ = 0;                      // first-enable order in its PhysicsWorld; 0 before
  bool offline_ = false;                     // between OnDisable and the next OnEnable
  bool moved_ = false;                       // its transform was written while static: simulated as kinematic
  uint32_t touches_ = 0;                     // touching pairs it is part of (see ContactTracker)
};

}  // namespace engine
