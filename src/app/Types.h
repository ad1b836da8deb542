#pragma once
namespace engine {
class TypeRegistry;
}

namespace app {
/// Registers every behaviour the game's scenes may name (idempotent).
void RegisterAllTypes(engine::TypeRegistry& registry);
}  // namespace app
