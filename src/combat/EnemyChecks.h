#pragma once
// Load checks of the enemies other than the gun robots: what their scene data must hold for the indices
// and divisions they make without a check at run time, and two checks of the scene around them.
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameObject.h"
#include "core/ObjectRef.h"

namespace engine {
class Material;
class Validator;
}  // namespace engine

namespace combat {

/// The object must be set and have at least minChildren children; what names what they are for.
void CheckChildren(engine::Validator& v, std::string_view field, const engine::GameObject* object, int minChildren,
                   std::string_view what);
/// The object must be set and carry an Animator whose controller has the boolean parameter.
void CheckAnimatorParameter(engine::Validator& v, std::string_view field, const engine::GameObject* object,
                            std::string_view parameter);
/// The material must be set and carry the colour property.
void CheckMaterialColor(engine::Validator& v, std::string_view field, const std::shared_ptr<engine::Material>& material,
                        std::string_view property);
/// At least count entries, the first count of them set and carrying a Rigidbody.
void CheckBodies(engine::Validator& v, std::string_view field, const std::vector<engine::ObjectRef<engine::GameObject>>& list,
                 size_t count);
// The level manager switches on only the level played, and enemies, mines and blasts take the "Player"
// object for the player character; each problem is reported once, by the first enemy in hierarchy order.
/// Scene checks: level roots holding enemies saved off, "Player" tags only on objects with a CharacterMotor.
void CheckEnemySurroundings(engine::Validator& v);

}  // namespace combat
