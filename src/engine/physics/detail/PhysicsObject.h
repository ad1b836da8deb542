#pragma once
// One Bullet collision object and what it stands for: a rigidbody with its solid colliders, a
// standalone collider (static, kinematic-like, or a trigger following a rigidbody), or a character
// controller's capsule. Bullet objects point back here through their user pointer; components hold
// its handle. The owners are plain pointers: the PhysicsWorld hears of every component's removal and
// drops the record, or the part, before the component is freed.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "core/Math.h"
#include "physics/detail/BodyHandle.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace engine::detail {

enum class ObjectKind : uint8_t { Body, Part, Character };
/// How the object moves, which decides the pairs it takes part in.
enum class Motion : uint8_t { Static, Kinematic, Dynamic };

struct PhysicsObject {
  ObjectKind kind = ObjectKind::Part;
  Motion motion = Motion::Static;
  bool trigger = false;
  bool leaving = false;          // left the scene bounds; its object's removal was asked
  int layer = 0;
  Rigidbody* rigidbody = nullptr;  // Body: its owner; Part: the body a trigger follows, if any
  Collider* collider = nullptr;    // Part, Character: the collider
  std::vector<Collider*> parts;    // Body: solid colliders, in child-shape order
  bool compound = false;           // Body: contact and ray indices are child-shape indices
  std::unique_ptr<btCollisionObject> object;
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  btTransform offset = btTransform::getIdentity();  // Bullet pose = transform pose * offset
  btTransform offsetInverse = btTransform::getIdentity();
  uint64_t version = 0;            // transform version last given to Bullet
  btVector3 velocityBefore{0, 0, 0};
  float innerRadius = 0;           // of a sphere inside the shape, for continuous detection
  BodyHandle handle;               // its own, in the BodyStore
  size_t index = 0;                // in the BodyStore's order

  btRigidBody* body() const { return static_cast<btRigidBody*>(object.get()); }
  /// The collider a contact or ray index names; null when there is none.
  Collider* ColliderAt(int shapeIndex) const {
    if (kind != ObjectKind::Body) return collider;
    if (parts.empty()) return nullptr;
    if (!compound) return parts.front();
    return shapeIndex >= 0 && size_t(shapeIndex) < parts.size() ? parts[size_t(shapeIndex)] : nullptr;
  }
  static PhysicsObject* Of(const btCollisionObject* o) {
    return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
  }
};

/// The collider a contact test's probe touched: the other side of the contact, at its shape index; null
/// for an object of no collider.
inline Collider* ProbedCollider(const btCollisionObject* probe, const btCollisionObjectWrapper* w0, int index0,
                                const btCollisionObjectWrapper* w1, int index1) {
  const bool probeFirst = w0->getCollisionObject() == probe;
  const PhysicsObject* o = PhysicsObject::Of((probeFirst ? w1 : w0)->getCollisionObject());
  return o ? o->ColliderAt(probeFirst ? index1 : index0) : nullptr;
}

}  // namespace engine::detail
