#pragma once
// An on/off widget. A tap flips it; a change of value runs onValueChanged with the new value (calls
// bound in data first, a bool method bound without "arg" getting the value). Its graphic is shown
// (enabled) while on and hidden while off. Like a Button, a Toggle is at most one per object:
// AddComponent<Toggle>() returns the one there.
#include "core/GameObject.h"
#include "scene/Event.h"
#include "ui/Selectable.h"

namespace engine {

class TypeRegistry;

class Toggle : public Selectable {
 public:
  /// Shown while on.
  ObjectRef<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  /// Sets the value; onValueChanged runs when it changes.
  void SetIsOn(bool on);
  /// Sets the value without running onValueChanged (restoring saved settings).
  void SetIsOnWithoutNotify(bool on);
  /// Taps the toggle as a player would: when it accepts input it becomes the selection and flips.
  /// Returns whether it took the tap.
  bool Press();

 protected:
  void Awake() override;

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);
  void ShowGraphic();
  bool isOn_ = true;
};

/// The object's Toggle, made when it has none.
template <>
Toggle* GameObject::AddComponent<Toggle>();

}  // namespace engine
