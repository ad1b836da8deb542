#pragma once
// A capsule along one local axis; height counts the caps, so a height below 2 * radius is a sphere.
#include "physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  Vector3 center{0};    // local metres
  float radius = 0.5f;  // metres [Limit: >= 0]
  float height = 2.0f;  // metres, end to end [Limit: >= 0]
  int direction = 1;    // axis: 0 X, 1 Y, 2 Z

  ColliderShape shape() const override;
};

}  // namespace engine
