/*
 * Checks scene data and hands each problem to the Validator as an error, carrying on with the
 * other checks. The field checks each judge one value passed in by the caller. The surroundings
 * check instead walks whole object trees: Roots gives the starting points, Visit does the walk,
 * and FirstEnemy picks the object that speaks for a tree. Its search for enemies is shared between
 * callers through the load context, and only the first enemy found goes on to check the tags.
 */
#include "combat/EnemyChecks.h"

#include <fmt/format.h>

#include <functional>

#include "combat/BarrierDamageController.h"
#include "combat/BigRobotAI.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/DroneAI.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/LazerHandler.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "level/GameManager.h"
#include "physics/Rigidbody.h"
#include "presentation/Animator.h"
#include "presentation/Material.h"
#include "scene/LoadContext.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterMotor.h"

namespace combat {

namespace {

// Hazards such as mines, lasers and barriers count as enemies here. A behaviour missing from this
// list can neither be the first enemy nor stand for a level root, so the surroundings check would
// stay silent for a scene holding only that kind.
bool IsEnemy(const engine::GameObject& go) {
  return go.GetComponent<DroneAI>() || go.GetComponent<BigRobotAI>() || go.GetComponent<InvisibleEnemyAI>() ||
         go.GetComponent<SuicideBomberAI>() || go.GetComponent<MinesController>() || go.GetComponent<GunController>() ||
         go.GetComponent<CenteralizedEnemyController>() || go.GetComponent<LazerHandler>() ||
         go.GetComponent<BarrierDamageController>();
}

/// Depth-first, inactive objects included; stops when f returns false.
bool Visit(const engine::GameObject& go, const std::function<bool(const engine::GameObject&)>& f) {
  // A parent is seen before its children, which gives the hierarchy order that "first enemy"
  // relies on. A false result is passed up through each level of the recursion, so it ends the
  // whole walk and not just this branch.
  if (!f(go)) return false;
  for (const engine::Transform* child : go.transform().children())
    if (!Visit(child->gameObject(), f)) return false;
  return true;
}

// The callback returns false as soon as found is set, so a later enemy cannot overwrite the first.
// The object passed in is tested too; null means the tree holds no enemy.
const engine::GameObject* FirstEnemy(const engine::GameObject& under) {
  const engine::GameObject* found = nullptr;
  Visit(under, [&](const engine::GameObject& go) {
    if (IsEnemy(go)) found = &go;
    return found == nullptr;
  });
  return found;
}

std::vector<const engine::GameObject*> Roots(engine::Validator& v) {
  std::vector<const engine::GameObject*> roots;
  // A scene with an empty root list gives an empty result, which callers must allow for; only a
  // missing list leads to the climb from the object to its topmost parent.
  if (const auto* scene = v.context().sceneRoots) {
    for (const engine::GameObject* r : *scene) roots.push_back(r);
  } else {
    // A template built alone: its own tree is all there is.
    const engine::Transform* top = &v.object().transform();
    while (top->parent()) top = top->parent();
    roots.push_back(&top->gameObject());
  }
  return roots;
}

}  // namespace

void CheckChildren(engine::Validator& v, std::string_view field, const engine::GameObject* object, int minChildren,
                   std::string_view what) {
  // The null case comes first because the other branch reads the object. Exactly minChildren is
  // enough: with a minimum of 1, an object with 0 children is reported and one with 1 passes.
  if (!object)
    v.Error(field, fmt::format("needs the object whose children are {}", what));
  else if (object->transform().childCount() < minChildren)
    v.Error(field, fmt::format("'{}' has {} children; needs at least {} ({})", object->name(),
                               object->transform().childCount(), minChildren, what));
}

void CheckAnimatorParameter(engine::Validator& v, std::string_view field, const engine::GameObject* object,
                            std::string_view parameter) {
  // Returns at once, since the Animator lookup below needs the object; one missing reference thus
  // gives one error.
  if (!object) {
    v.Error(field, "needs the object that plays the animation");
    return;
  }
  const auto* animator = object->GetComponent<engine::Animator>();
  if (!animator)
    v.Error(field, fmt::format("'{}' has no Animator", object->name()));
  else if (!animator->HasParameter(parameter))
    v.Error(field, fmt::format("the Animator of '{}' has no boolean parameter \"{}\"", object->name(), parameter));
}

void CheckMaterialColor(engine::Validator& v, std::string_view field, const std::shared_ptr<engine::Material>& material,
                        std::string_view property) {
  if (!material)
    v.Error(field, "needs the material the blinking copy starts from");
  else if (!material->HasProperty(property))
    v.Error(field, fmt::format("material '{}' has no \"{}\" colour; the blink sets it", material->name(), property));
}

void CheckBodies(engine::Validator& v, std::string_view field, const std::vector<engine::ObjectRef<engine::GameObject>>& list,
                 size_t count) {
  if (list.size() < count) v.Error(field, fmt::format("has {} entries; needs {}", list.size(), count));
  // Both bounds are needed: a short list is still checked as far as it goes, and entries past
  // count are ignored. With 2 entries and a count of 3, the length error is followed by checks of
  // entries 0 and 1.
  for (size_t i = 0; i < list.size() && i < count; ++i) {
    const std::string item = fmt::format("{}[{}]", field, i);
    if (!list[i])
      v.Error(item, "needs a reference");
    else if (!list[i]->GetComponent<engine::Rigidbody>())
      v.Error(item, fmt::format("'{}' has no Rigidbody; breaking it off pushes one", list[i]->name()));
  }
}

// The scene's enemies as its surroundings checks see them, found in one walk per pass: the first
// enemy, and the first enemy of each level root saved switched on.
struct SceneEnemies {
  const engine::GameObject* first = nullptr;
  // One enemy stands for its whole level root, so a level with many enemies does not repeat the
  // same error for each of them.
  std::vector<std::pair<const engine::GameObject*, const engine::GameObject*>> firstOfSwitchedOnLevels;  // enemy, level
};

SceneEnemies FindSceneEnemies(const std::vector<const engine::GameObject*>& roots) {
  SceneEnemies found;
  // The assignment inside the condition is intended: the search ends at the first root that holds
  // an enemy, so the order of the roots decides which enemy is first.
  for (const engine::GameObject* r : roots)
    if ((found.first = FirstEnemy(*r))) break;
  for (const engine::GameObject* r : roots)
    for (const level::GameManager* manager : r->GetComponentsInChildren<level::GameManager>(true)) {
      const engine::GameObject* levels = manager->Levels.get();
      if (!levels) continue;
      for (const engine::Transform* level : levels->transform().children())
        if (level->gameObject().activeSelf())
          if (const engine::GameObject* enemy = FirstEnemy(level->gameObject()))
            found.firstOfSwitchedOnLevels.emplace_back(enemy, &level->gameObject());
    }
  return found;
}

// Meant to be called for each enemy, yet reports each problem through one of them. If A and B
// stand under a level root saved on and C under one saved off, A reports the level and B and C add
// nothing; A, being first in the scene, also checks the tags.
void CheckEnemySurroundings(engine::Validator& v) {
  const engine::GameObject& self = v.object();
  const std::vector<const engine::GameObject*> roots = Roots(v);
  // The first root serves as the key of the shared result. The test for an empty list is needed
  // because front() on an empty vector is undefined.
  const SceneEnemies& enemies =
      v.context().Shared<SceneEnemies>(roots.empty() ? nullptr : roots.front(), [&] { return FindSceneEnemies(roots); });
  const engine::GameObject* first = enemies.first;
  // Runs before the return below, because the enemy standing for a second or later level is not
  // the first of the scene.
  for (const auto& [enemy, level] : enemies.firstOfSwitchedOnLevels)
    if (enemy == &self)
      v.Error("", fmt::format("level root '{}' is saved switched on; the level manager switches on only the level "
                              "played, so every level root must be saved off",
                              level->path()));

  if (first != &self) return;
  for (const engine::GameObject* r : roots)
    Visit(*r, [&](const engine::GameObject& go) {
      if (go.CompareTag("Player") && !go.GetComponent<shooter::CharacterMotor>())
        v.Error("", fmt::format("'{}' is tagged \"Player\" but has no CharacterMotor; enemies take the \"Player\" object "
                                "for the player character",
                                go.path()));
      // Keeps the walk going, so that every wrongly tagged object is reported and not just the
      // first.
      return true;
    });
}

}  // namespace combat
