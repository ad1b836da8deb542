#pragma once
// Rays through Bullet's broadphase with exact tests of our own for boxes, spheres and capsules, alone or
// as the parts of a compound body. Bullet's GJK cast, which every other shape keeps, stops about a
// millimetre off the surface and costs many times more.
#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// What the exact test says of a ray against one shape, in the shape's own space.
struct ShapeRay {
  enum class Result { Miss, Hit, Unknown } result = Result::Unknown;  ///< Unknown: Bullet decides
  double fraction = 1;   ///< along the ray, 0 at its start and 1 at its end
  btVector3 normal{0, 0, 0};  ///< outward, in the shape's space
};

/// The ray from `from` to `to` (the shape's coordinates) against a box, sphere or capsule with no
/// scaling: its first hit within the ray, or a miss. Unknown for other shapes and for a ray starting
/// inside the shape, which are left to Bullet.
ShapeRay ExactRay(const btCollisionShape& shape, const btVector3& from, const btVector3& to);

/// btCollisionWorld::rayTest, with the exact tests wherever every shape of an object has one.
void ExactRayTest(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& result);

}  // namespace engine::detail
