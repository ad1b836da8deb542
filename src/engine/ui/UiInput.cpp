/*
 * Finds widgets by object path and passes taps to their own Press, so the rules for accepting
 * input stay in the widgets.
 */
#include "ui/UiInput.h"

#include "core/World.h"
#include "ui/Button.h"
#include "ui/Toggle.h"

namespace engine {
namespace {
template <class T>
T* At(World& world, std::string_view path) {
  GameObject* go = world.FindByPath(path);
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace

bool UiInput::Click(World& world, std::string_view path) {
  Button* b = At<Button>(world, path);
  return b && Click(*b);
}

bool UiInput::Click(Button& button) { return button.Press(); }

bool UiInput::ClickToggle(World& world, std::string_view path) {
  Toggle* t = At<Toggle>(world, path);
  return t && t->Press();
}

bool UiInput::SetToggle(World& world, std::string_view path, bool on) {
  Toggle* t = At<Toggle>(world, path);
  // Checked before the value is compared, so a toggle that takes no taps gives false even when it
  // already has the wanted value.
  if (!t || !t->AcceptsInput()) return false;
  // When the value already matches there is no tap, so the selection stays and no handler runs;
  // otherwise one flip reaches it.
  return t->isOn() == on || t->Press();
}

std::vector<Button*> UiInput::ClickableButtons(World& world) {
  std::vector<Button*> out;
  for (Button* b : world.FindObjectsOfType<Button>())
    if (b->AcceptsInput()) out.push_back(b);
  return out;
}

}  // namespace engine
