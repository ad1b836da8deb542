#pragma once
namespace engine {
class TypeRegistry;
}

namespace combat {
/// Registers bullets, hazards and enemies by name.
void RegisterCombatTypes(engine::TypeRegistry& registry);
}  // namespace combat
