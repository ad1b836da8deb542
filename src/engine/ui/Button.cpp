/*
 * Runs a button's click list when it accepts input, and returns an object's existing Button
 * instead of attaching a second one.
 */
#include "ui/Button.h"

#include <memory>

namespace engine {

bool Button::Press() {
  if (!AcceptsInput()) return false;
  Select();
  onClick.Invoke();
  return true;
}

template <>
Button* GameObject::AddComponent<Button>() {
  if (Button* existing = GetComponent<Button>()) return existing;
  auto button = std::make_unique<Button>();
  Button* raw = button.get();
  Attach(std::move(button));
  return raw;
}

}  // namespace engine
