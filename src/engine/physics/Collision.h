#pragma once
// What a behaviour's OnCollisionEnter receives: the other side of a new contact, seen from the receiver.
#include <vector>

#include "core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point{0};            // world metres, on the other collider's surface
  Vector3 normal{0};           // unit, from the other collider towards this one
  float separation = 0;        // metres; negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

/// Valid for the duration of the call that receives it.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the struck object: the other rigidbody's object, else the other collider's
  Rigidbody* rigidbody = nullptr;    // the other rigidbody; null for a static collider
  std::vector<ContactPoint> contacts;
  Vector3 relativeVelocity{0};       // m/s, the other side's velocity minus this side's, before the step

  int contactCount() const { return int(contacts.size()); }
  /// The struck object's transform.
  Transform* transform() const;
};

}  // namespace engine
