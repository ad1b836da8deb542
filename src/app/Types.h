#pragma once
namespace engine {
class TypeRegistry;
}

namespace app {
/// Registers every behaviour the game's scenes may name, and the checks of the data files (idempotent).
void RegisterAllTypes(engine::TypeRegistry& registry);
}  // namespace app
