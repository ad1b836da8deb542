/*
 * Makes the agent component known to the type registry: its fields by name, the spellings of its
 * avoidance enum, and a check run on loaded values. The check reports each problem to the
 * validator and carries on, so one pass can list several. It also looks through the scene for a
 * collider that a bake could use, since an agent without a mesh cannot move.
 */
#include "navigation/NavigationTypes.h"

#include <cmath>
#include <vector>

#include "core/GameObject.h"
#include "navigation/NavMeshAgent.h"
#include "physics/CharacterController.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "scene/TypeRegistry.h"

namespace engine {

// Ties each enum value to its text form; renaming a string here changes which spelling is matched.
template <>
struct EnumNames<ObstacleAvoidanceType> {
  static constexpr std::pair<const char*, ObstacleAvoidanceType> values[] = {
      {"NoObstacleAvoidance", ObstacleAvoidanceType::NoObstacleAvoidance},
      {"LowQualityObstacleAvoidance", ObstacleAvoidanceType::LowQualityObstacleAvoidance},
      {"MedQualityObstacleAvoidance", ObstacleAvoidanceType::MedQualityObstacleAvoidance},
      {"GoodQualityObstacleAvoidance", ObstacleAvoidanceType::GoodQualityObstacleAvoidance},
      {"HighQualityObstacleAvoidance", ObstacleAvoidanceType::HighQualityObstacleAvoidance}};
};

namespace {

// The finiteness test is needed because NaN < least is false and would pass as valid.
void AtLeast(Validator& v, const char* field, float value, float least) {
  if (!std::isfinite(value) || value < least)
    v.Error(field, fmt::format("must be a number >= {}, got {}", least, value));
}

// What the bake takes (CollectWalkableGeometry): an enabled, solid collider marked walkable that no
// rigidbody carries and that is not a character's, on an object switched on or not.
bool HasWalkableCollider(const GameObject& go) {
  // The rigidbody is looked up through the parents, so one on an ancestor rules out the colliders
  // beneath it.
  for (Collider* c : go.GetComponents<Collider>())
    if (c->enabled() && !c->isTrigger && c->Walkable && !dynamic_cast<CharacterController*>(c) &&
        !go.GetComponentInParent<Rigidbody>())
      return true;
  // Depth first, stopping at the first match anywhere below.
  for (Transform* child : go.transform().children())
    if (HasWalkableCollider(child->gameObject())) return true;
  return false;
}

void CheckAgent(const NavMeshAgent& a, Validator& v) {
  // Only a scene knows its floors; a template's agent walks on whatever scene it is copied into.
  if (const std::vector<GameObject*>* roots = v.context().sceneRoots) {
    bool any = false;
    // Once any is true the short circuit skips the remaining roots.
    for (const GameObject* root : *roots) any = any || HasWalkableCollider(*root);
    if (!any) v.Error("NavMeshAgent", "the scene has no walkable static collider to bake a navigation mesh from");
  }
  AtLeast(v, "speed", a.speed, 0);
  AtLeast(v, "angularSpeed", a.angularSpeed, 0);
  AtLeast(v, "acceleration", a.acceleration, 0);
  AtLeast(v, "stoppingDistance", a.stoppingDistance, 0);
  // Written as a negated range so that NaN fails too. The limits equal the clamp in the crowd
  // parameters, so an accepted radius is used unchanged.
  if (!(a.radius >= 0.05f && a.radius <= 2.0f)) v.Error("radius", fmt::format("must be 0.05 to 2 m, got {}", a.radius));
  if (!(a.height > 0) || !std::isfinite(a.height))
    v.Error("height", fmt::format("must be above 0 m, got {}", a.height));
  if (!std::isfinite(a.baseOffset)) v.Error("baseOffset", "must be a finite number");
}

}  // namespace

// The names must match the ones CheckAgent reports, so that an error points at the field as it is
// registered.
void RegisterNavigationTypes(TypeRegistry& registry) {
  registry.Register<NavMeshAgent>("NavMeshAgent")
      .Field("speed", &NavMeshAgent::speed)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .Validate(CheckAgent);
}

}  // namespace engine
