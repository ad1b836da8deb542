#pragma once
// A widget that runs its click list when tapped: the calls bound in scene data, then the listeners
// added at run time.
//
// A Button is at most one per object. AddComponent<Button>() on an object that already has one returns
// that one instead of adding a second, so a handler the code adds once runs once per tap; two Buttons
// on one object in scene data are a load error.
#include "core/GameObject.h"
#include "scene/Event.h"
#include "ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  ActionList onClick;

  /// Taps the button as a player would: when it accepts input it becomes the selection and onClick runs.
  /// Returns whether it ran.
  bool Press();
};

/// The object's Button, made when it has none (see the file comment).
template <>
Button* GameObject::AddComponent<Button>();

}  // namespace engine
