#pragma once
// Registers the widget components by name with their public fields, so scene data binds them.
namespace engine {

class TypeRegistry;

/// Registers Canvas, RectTransform, Text, Image, RawImage, Button, Toggle, EventSystem and the
/// ColorBlock value (idempotent).
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
