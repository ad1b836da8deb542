#pragma once
// A sphere; the largest axis of the object's scale scales its radius.
#include "physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  Vector3 center{0};    // local metres
  float radius = 0.5f;  // metres [Limit: >= 0]

  ColliderShape shape() const override;
};

}  // namespace engine
