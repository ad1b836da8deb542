#pragma once
namespace engine {

class TypeRegistry;

/// Registers the device layer's scene components; it has none today (its services are reached
/// through World::device()), so scene data naming one is still an unknown-type load error.
void RegisterDeviceTypes(TypeRegistry& registry);

}  // namespace engine
