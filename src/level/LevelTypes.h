#pragma once
namespace engine {
class TypeRegistry;
}

namespace level {
/// Registers the level's behaviours by name with their public fields and bindable operations (idempotent).
void RegisterLevelTypes(engine::TypeRegistry& registry);
}  // namespace level
