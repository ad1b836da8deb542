#pragma once
// Keeps the current selection of the widgets (the last button tapped or selected by code). One is
// meant per scene: the first enabled one is current; a second one logs a warning and waits until the
// first goes.
#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {

class World;

class EventSystem : public Component {
 public:
  /// Selected when this event system becomes current and nothing is selected yet.
  ObjectRef<GameObject> firstSelectedGameObject;

  /// The current event system of the current World; null when none is enabled.
  static EventSystem* current();
  /// The current event system of a World; null when none is enabled.
  static EventSystem* Current(World& world);

  /// The selected object; null when nothing is selected or it was removed.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  /// Selects an object (null clears the selection).
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  ObjectRef<GameObject> selected_;
};

}  // namespace engine
