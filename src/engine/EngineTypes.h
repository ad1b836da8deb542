#pragma once
namespace engine {
class TypeRegistry;
/// Registers every engine component (physics, navigation, presentation, widgets) by name.
void RegisterEngineTypes(TypeRegistry& registry);
}  // namespace engine
