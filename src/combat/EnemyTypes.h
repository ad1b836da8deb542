#pragma once
namespace engine {
class TypeRegistry;
}

namespace combat {
/// Registers the invisible enemy, bombers and mines, turrets, lasers, barriers, dead bodies and central
/// controllers by name, with their load checks.
void RegisterEnemyTypes(engine::TypeRegistry& registry);
}  // namespace combat
