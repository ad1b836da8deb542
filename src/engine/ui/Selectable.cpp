/*
 * Derives a widget's look from its interactable switch, two pointer flags and the current event
 * system's selection, then pushes the matching tint to the target graphic. Pointer calls change
 * the flags and retint at once; nothing caches the look itself.
 */
#include "ui/Selectable.h"

#include "core/GameObject.h"
#include "ui/EventSystem.h"

namespace engine {

bool Selectable::AcceptsInput() const { return !removed() && isActiveAndEnabled() && IsInteractable(); }

void Selectable::Select() {
  EventSystem* es = EventSystem::Current(world());
  if (!es) return;
  es->SetSelectedGameObject(&gameObject());
  ApplyTint();
}

bool Selectable::isSelected() const {
  EventSystem* es = EventSystem::Current(world());
  return es && es->currentSelectedGameObject() == &gameObject();
}

SelectionState Selectable::currentSelectionState() const {
  // The order is the priority: a disabled widget never looks pressed, and a selected one under the
  // pointer shows Selected, not Highlighted.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (isSelected()) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::currentTint() const {
  if (transition == SelectableTransition::None) return Color::White();
  return colors.ForState(currentSelectionState());
}

void Selectable::ApplyTint() {
  if (Graphic* g = targetGraphic.get()) g->SetTint(currentTint());
}

void Selectable::OnPointerEnter() {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit() {
  pointerInside_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown() {
  if (!AcceptsInput()) return;
  pointerDown_ = true;
  Select();
  // Select returns before tinting when there is no event system, so the pressed tint is applied
  // here too.
  ApplyTint();
}

void Selectable::OnPointerUp() {
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  // A widget switched off mid-press must not come back looking pressed.
  pointerInside_ = false;
  pointerDown_ = false;
}

// Catches changes that bypass these methods, such as interactable written directly or the
// selection moving to another object.
void Selectable::LateUpdate() { ApplyTint(); }

}  // namespace engine
