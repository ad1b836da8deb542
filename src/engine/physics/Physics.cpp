/*
 * Forwards static physics calls to the PhysicsWorld of the current World. Arguments and results
 * pass through unchanged, so limits, masks and edge cases are decided in PhysicsWorld. No state is
 * kept here: two calls in a row can reach different worlds if the current World changes between
 * them.
 */
#include "physics/Physics.h"

#include "core/World.h"

namespace engine {
namespace {
// Looked up again on each call rather than stored, because a kept reference would go on naming the
// old world after a switch, or outlive it.
PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                           bool ignoreTriggers, const QueryIgnore& ignore) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, ignoreTriggers, ignore);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t layerMask,
                                            bool ignoreTriggers, const QueryIgnore& ignore) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, ignoreTriggers, ignore);
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                              uint32_t layerMask, bool ignoreTriggers, const QueryIgnore& ignore) {
  return Current().SphereCast(origin, radius, direction, maxDistance, layerMask, ignoreTriggers, ignore);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, uint32_t layerMask, bool includeTriggers) {
  return Current().OverlapSphere(centre, radius, layerMask, includeTriggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) { Current().IgnoreLayerCollision(layerA, layerB, ignore); }

Vector3 Physics::gravity() { return Current().gravity(); }

void Physics::SetGravity(Vector3 g) { Current().SetGravity(g); }

}  // namespace engine
