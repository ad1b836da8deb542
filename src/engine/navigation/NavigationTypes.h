#pragma once
namespace engine {

class TypeRegistry;

/// Registers the navigation components (NavMeshAgent) with their public fields and load checks.
void RegisterNavigationTypes(TypeRegistry& registry);

}  // namespace engine
