/*
 * Holds an on/off value, mirrors it in the graphic's enabled switch and notifies listeners of real
 * changes.
 */
#include "ui/Toggle.h"

#include <memory>

namespace engine {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  // Value and graphic are updated before the handlers run, so a handler that reads isOn() sees the
  // new value, and one that sets the same value again stops at the check above.
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

bool Toggle::Press() {
  if (!AcceptsInput()) return false;
  Select();
  SetIsOn(!isOn_);
  return true;
}

template <>
Toggle* GameObject::AddComponent<Toggle>() {
  if (Toggle* existing = GetComponent<Toggle>()) return existing;
  auto toggle = std::make_unique<Toggle>();
  Toggle* raw = toggle.get();
  Attach(std::move(toggle));
  return raw;
}

}  // namespace engine
