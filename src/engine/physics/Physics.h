/*
 * Offers PhysicsWorld's queries, layer switches and gravity as static calls, each acting on the
 * World that is current at that moment. By default the ray and sphere casts leave out triggers and
 * the IgnoreRaycast layer, while OverlapSphere takes in both.
 */
#pragma once
// Queries and settings of the current World's physics, for game code that has no World at hand.
#include <optional>
#include <vector>

#include "physics/PhysicsWorld.h"

namespace engine {

class Physics {
 public:
  // Taken from PhysicsWorld, so the default distance here cannot drift from the world's own
  // constant.
  static constexpr float kInfinity = PhysicsWorld::kInfinity;
  /// See PhysicsWorld::Raycast.
  static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                           uint32_t layerMask = Layers::kDefaultRaycast, bool ignoreTriggers = true,
                                           const QueryIgnore& ignore = {});
  /// See PhysicsWorld::RaycastAll.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
                                            uint32_t layerMask = Layers::kDefaultRaycast, bool ignoreTriggers = true,
                                            const QueryIgnore& ignore = {});
  /// See PhysicsWorld::SphereCast.
  static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance = kInfinity,
                                              uint32_t layerMask = Layers::kDefaultRaycast, bool ignoreTriggers = true,
                                              const QueryIgnore& ignore = {});
  /// See PhysicsWorld::OverlapSphere.
  static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius, uint32_t layerMask = Layers::kAll,
                                              bool includeTriggers = true);
  /// See PhysicsWorld::IgnoreLayerCollision.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static Vector3 gravity();
  // The value belongs to the World that is current now; once another is current, gravity() reads
  // that one's. Dynamic bodies that use gravity are woken to feel the change.
  static void SetGravity(Vector3 metresPerSecondSquared);
};

}  // namespace engine
