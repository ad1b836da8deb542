/*
 * Builds one Bullet shape for a body by taking over the built shapes of its parts, and passes on
 * their meshes so these live as long as the shapes that read them.
 */
#include "physics/detail/BodyShape.h"

#include <algorithm>
#include <limits>

#include "physics/Collider.h"
#include "physics/detail/BulletMath.h"

namespace engine::detail {

BodyShape ComposeBodyShape(const btTransform& bodyPose, const std::vector<Collider*>& parts,
                           std::vector<BuiltShape>& built) {
  BodyShape out;
  const btTransform bodyInverse = bodyPose.inverse();
  auto localPose = [&](size_t i) {
    // For an unrotated body at x = 10, a part at x = 12 with centre (0, 1, 0) lands at (2, 1, 0).
    return bodyInverse * PoseOf(parts[i]->transform()) * btTransform(btQuaternion::getIdentity(), built[i].center);
  };
  if (parts.empty()) {
    out.shape = std::make_unique<btEmptyShape>();
    return out;
  }
  if (parts.size() == 1 && built[0].convex) {
    out.offset = localPose(0);
    out.innerRadius = built[0].innerRadius;
    out.shape = std::move(built[0].shape);
    if (built[0].mesh) out.meshes.push_back(std::move(built[0].mesh));
    return out;
  }
  out.compound = true;
  auto compound = std::make_unique<btCompoundShape>(true, int(parts.size()));
  float inner = std::numeric_limits<float>::max();
  for (size_t i = 0; i < parts.size(); ++i) {
    // The compound keeps the raw pointer, which stays valid when ownership moves to children
    // below.
    compound->addChildShape(localPose(i), built[i].shape.get());
    if (built[i].convex) inner = std::min(inner, built[i].innerRadius);
    out.children.push_back(std::move(built[i].shape));
    if (built[i].mesh) out.meshes.push_back(std::move(built[i].mesh));
  }
  // No convex part lowered the starting value, so no radius fits.
  out.innerRadius = inner == std::numeric_limits<float>::max() ? 0 : inner;
  out.shape = std::move(compound);
  return out;
}

}  // namespace engine::detail
