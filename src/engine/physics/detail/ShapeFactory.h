#pragma once
// Bullet shapes for colliders, sized by the transform's scale.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "core/Math.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;  // null when the collider has nothing to give (an empty mesh)
  std::unique_ptr<btTriangleMesh> mesh;     // the triangles a mesh shape reads
  btVector3 center{0, 0, 0};                // shape origin in the object's rotated frame, metres
  float innerRadius = 0;                    // radius of a sphere inside the shape (continuous detection)
  bool convex = true;
};

/// The Bullet shape of a collider at the given lossy scale.
BuiltShape BuildShape(const Collider& collider, Vector3 lossyScale);

}  // namespace engine::detail
