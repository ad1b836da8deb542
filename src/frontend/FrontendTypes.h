#pragma once
namespace engine {
class TypeRegistry;
}

namespace frontend {
/// Registers the launch screen's and the menus' behaviours by name with their fields and bindable operations.
void RegisterFrontendTypes(engine::TypeRegistry& registry);
}  // namespace frontend
