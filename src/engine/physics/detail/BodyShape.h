#pragma once
// The Bullet shape of a rigidbody: its solid colliders' shapes placed relative to the body's pose.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "physics/detail/ShapeFactory.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct BodyShape {
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> children;  // a compound's, which it only points at
  std::vector<std::unique_ptr<btTriangleMesh>> meshes;
  btTransform offset = btTransform::getIdentity();  // Bullet pose = transform pose * offset
  float innerRadius = 0;                             // for continuous detection; 0 when none fits
  bool compound = false;                             // contact and ray indices are child-shape indices
};

/// The shape of a body at bodyPose from its parts and their built shapes (taken), one for each part:
/// nothing for none, one convex shape bare (Bullet's continuous detection sweeps only convex shapes),
/// else a compound with the parts' shapes as children in the parts' order.
BodyShape ComposeBodyShape(const btTransform& bodyPose, const std::vector<Collider*>& parts,
                           std::vector<BuiltShape>& built);

}  // namespace engine::detail
