#pragma once
// A capsule moved by Move(): it slides along static and kinematic colliders, climbs steps up to
// stepOffset and keeps skinWidth from what it touches. Dynamic bodies (bullets) hit it as a solid
// capsule, and it raises trigger events with the triggers it overlaps. It is never carried by a Rigidbody.
#include <cstdint>

#include "physics/Collider.h"

namespace engine {

enum CollisionFlags : uint8_t { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController : public Collider {
 public:
  Vector3 center{0};         // local metres
  float radius = 0.5f;       // metres [Limit: > 0]
  float height = 2.0f;       // metres, end to end [Limit: >= 0]
  float slopeLimit = 45;     // degrees; steeper ground is a wall [Limit: 0 to 90]
  float stepOffset = 0.3f;   // metres of step climbed while walking [Limit: >= 0]
  float skinWidth = 0.08f;   // metres kept from obstacles [Limit: >= 0]
  float minMoveDistance = 0; // metres; shorter moves are skipped [Limit: >= 0]

  /// Moves by delta (world metres), sliding and stepping; returns what it touched on the way.
  CollisionFlags Move(Vector3 delta);
  /// True when the last Move ended on walkable ground.
  bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
  CollisionFlags collisionFlags() const { return CollisionFlags(flags_); }
  /// Displacement of the last Move over that frame's delta time, m/s.
  Vector3 velocity() const { return velocity_; }

  ColliderShape shape() const override;

 private:
  uint8_t flags_ = CollisionNone;
  Vector3 velocity_{0};
};

}  // namespace engine
