#pragma once
// Switching scene objects the level's data names: a reference whose object was removed reads as null
// and is skipped.
#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"

namespace level {

/// Switches the object on or off; nothing for null.
inline void SwitchObject(engine::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
/// Switches a component's object on or off; nothing for null.
inline void SwitchObjectOf(engine::Component* component, bool on) {
  if (component) component->gameObject().SetActive(on);
}

}  // namespace level
