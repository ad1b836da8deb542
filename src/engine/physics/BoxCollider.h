#pragma once
// An axis-aligned box in its object's local space.
#include "physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  Vector3 center{0};  // local metres
  Vector3 size{1};    // local metres [Limit: >= 0]

  ColliderShape shape() const override;
};

}  // namespace engine
