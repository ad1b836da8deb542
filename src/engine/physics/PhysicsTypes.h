#pragma once
namespace engine {
class TypeRegistry;

/// Registers Rigidbody, the colliders and CharacterController by name with their fields and load checks.
void RegisterPhysicsTypes(TypeRegistry& registry);
}  // namespace engine
