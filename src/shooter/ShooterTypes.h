#pragma once
namespace engine {
class TypeRegistry;
}

namespace shooter {
/// Registers the character kit's behaviours by name.
void RegisterShooterTypes(engine::TypeRegistry& registry);
}  // namespace shooter
