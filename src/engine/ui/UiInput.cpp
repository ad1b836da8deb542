#include "ui/UiInput.h"

#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "ui/Button.h"
#include "ui/Toggle.h"
#include "ui/UiPicker.h"

namespace engine {
namespace {

template <class T>
T* At(World& world, std::string_view path) {
  GameObject* go = world.FindByPath(path);
  return go ? go->GetComponent<T>() : nullptr;
}

// A tap at the widget's centre, as a pointer gives it: the widget takes it only when it is what a
// click there reaches, so a widget under a panel, off the screen or not taking taps is not pressed.
bool Reaches(Selectable& widget) {
  if (!widget.AcceptsInput()) return false;
  World& world = widget.world();
  const Rect& view = UiScreen::Of(world).view;
  Rect rect;
  if (!WidgetRect(widget.gameObject(), view, rect)) {
    Log::Warningf("A click on {} reaches nothing: it is on no canvas", widget.gameObject().path());
    return false;
  }
  const Vector2 centre = rect.center();
  if (!view.Contains(centre)) {
    Log::Warningf("A click on {} reaches nothing: its centre is off the screen", widget.gameObject().path());
    return false;
  }
  const UiPick pick = PickAt(world, view, centre);
  if (pick.widget == &widget) return true;
  if (pick.graphic) {
    Log::Warningf("A click on {} lands on {}, which covers it", widget.gameObject().path(), pick.graphic->path());
  } else {
    Log::Warningf("A click on {} reaches nothing: no graphic of it takes clicks there", widget.gameObject().path());
  }
  return false;
}

}  // namespace

bool UiInput::Click(World& world, std::string_view path) {
  Button* b = At<Button>(world, path);
  return b && Click(*b);
}

bool UiInput::Click(Button& button) { return Reaches(button) && button.Press(); }

bool UiInput::ClickToggle(World& world, std::string_view path) {
  Toggle* t = At<Toggle>(world, path);
  return t && Reaches(*t) && t->Press();
}

bool UiInput::SetToggle(World& world, std::string_view path, bool on) {
  Toggle* t = At<Toggle>(world, path);
  if (!t || !Reaches(*t)) return false;
  return t->isOn() == on || t->Press();
}

std::vector<Button*> UiInput::ClickableButtons(World& world) {
  std::vector<Button*> out;
  for (Button* b : world.FindObjectsOfType<Button>())
    if (b->AcceptsInput()) out.push_back(b);
  return out;
}

}  // namespace engine
