/*
 * Reports unusable scene data to the validator while it loads: errors for what a robot cannot work
 * without, a warning for a patrol that would stall. The checks share no state and say nothing when
 * the data is good, so they can be called in any order. RootHasComponent serves the bullet check
 * by searching the template's JSON, without making an object from it.
 */
#include "combat/RobotChecks.h"

#include <fmt/format.h>

#include <cmath>

#include "navigation/NavMeshAgent.h"
#include "scene/LoadContext.h"
#include "scene/Prefab.h"
#include "scene/TypeRegistry.h"

namespace combat {

namespace {

// Whether a template's root object lists a component of the type, following a root that is itself an
// instance of another template (at most a few levels: a deeper chain would be a loop).
bool RootHasComponent(const engine::Json& root, std::string_view type, const engine::LoadContext& ctx, int depth) {
  // The first template is depth 0 and depth 8 is still searched, so nine levels are read before
  // the answer is false.
  if (!root.is_object() || depth > 8) return false;
  if (auto it = root.find("components"); it != root.end() && it->is_array())
    for (const engine::Json& c : *it)
      if (auto t = c.is_object() ? c.find("type") : c.end(); t != c.end() && t->is_string() && *t == type) return true;
  // Reached only when the root's own list has no match. An inner template that cannot be found
  // also ends in false, so the caller reports the component as lacking.
  if (auto it = root.find("template"); it != root.end() && it->is_string() && ctx.findTemplate)
    if (auto inner = ctx.findTemplate(it->get<std::string>(), nullptr))
      return RootHasComponent(inner->root, type, ctx, depth + 1);
  return false;
}

}  // namespace

void CheckWaypoints(engine::Validator& v, std::string_view field, const engine::GameObject* waypoints) {
  if (!waypoints)
    v.Error(field, "needs the object whose children are the patrol points");
  else if (waypoints->transform().childCount() == 0)
    v.Error(field, fmt::format("'{}' has no children; a patrol needs at least one waypoint", waypoints->name()));
}

void CheckSet(engine::Validator& v, std::string_view field, const engine::GameObject* object, std::string_view what) {
  if (!object) v.Error(field, fmt::format("needs {}", what));
}

void CheckEntries(engine::Validator& v, std::string_view field,
                  const std::vector<engine::ObjectRef<engine::GameObject>>& list, size_t minCount, std::string_view what) {
  // Both checks run: with minCount 3, two entries of which the second is unset give one error on
  // the field and another on its [1].
  if (list.size() < minCount)
    v.Error(field, fmt::format("has {} entries; needs at least {} ({})", list.size(), minCount, what));
  for (size_t i = 0; i < list.size(); ++i)
    if (!list[i]) v.Error(fmt::format("{}[{}]", field, i), "needs a reference");
}

void CheckBulletTemplate(engine::Validator& v, std::string_view field, const engine::Prefab& bullet) {
  if (!bullet)
    v.Error(field, "needs the bullet template");
  else if (!RootHasComponent(bullet.asset()->root, "Rigidbody", v.context(), 0))
    v.Error(field, fmt::format("template '{}' has no Rigidbody on its root; the shot's impulse needs one", bullet.name()));
}

void CheckAgent(engine::Validator& v) {
  if (!v.object().GetComponent<engine::NavMeshAgent>()) v.Error("thisAgent", "the object needs a NavMeshAgent (it moves the robot)");
}

void CheckPatrolReach(engine::Validator& v, std::string_view field, float reachMetres) {
  const auto* agent = v.object().GetComponent<engine::NavMeshAgent>();
  if (!agent) return;
  // Height and stopping distance are taken at right angles, so an offset of 1.5 m and a stop of 2
  // m leave 2.5 m. A reach of exactly 2.5 m is warned about too, because PatrolStep advances only
  // when strictly closer.
  const float closest = std::hypot(agent->baseOffset, agent->stoppingDistance);
  if (closest >= reachMetres)
    v.Warning(field, fmt::format("a patrol that cannot advance: the agent comes no closer than {:.2f} m to a waypoint "
                                 "({:g} m above it, stopping {:g} m short), outside the {:g} m reach",
                                 closest, agent->baseOffset, agent->stoppingDistance, reachMetres));
}

void CheckAtLeast(engine::Validator& v, std::string_view field, float value, float min, bool strict, std::string_view unit) {
  // With min 0, a value of 0 passes unless strict is set; NaN fails either way.
  const bool ok = strict ? value > min : value >= min;
  if (!ok) v.Error(field, fmt::format("must be {} {} {}", strict ? "above" : "at least", min, unit));
}

}  // namespace combat
