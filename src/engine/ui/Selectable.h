#pragma once
// Base of the widgets a player acts on (buttons, toggles): an interactable switch, a current look
// (normal, highlighted, pressed, selected, disabled) and the tint it gives its target graphic for it.
// The look is worked out from the state whenever asked; the tint reaches the graphic at once on each
// change made through this class, and at the latest by the frame's LateUpdate otherwise.
#include "core/Component.h"
#include "core/ObjectRef.h"
#include "scene/FieldCodec.h"
#include "ui/ColorBlock.h"
#include "ui/Graphic.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };

template <>
struct EnumNames<SelectableTransition> {
  static constexpr std::pair<const char*, SelectableTransition> values[] = {{"None", SelectableTransition::None},
                                                                            {"ColorTint", SelectableTransition::ColorTint}};
};

template <>
struct EnumNames<SelectionState> {
  static constexpr std::pair<const char*, SelectionState> values[] = {
      {"Normal", SelectionState::Normal},     {"Highlighted", SelectionState::Highlighted},
      {"Pressed", SelectionState::Pressed},   {"Selected", SelectionState::Selected},
      {"Disabled", SelectionState::Disabled}};
};

class Selectable : public Component {
 public:
  bool interactable = true;
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  /// The graphic tinted for each look; the Graphic on this object when left null.
  ObjectRef<Graphic> targetGraphic;

  bool IsInteractable() const { return interactable; }
  /// True when it would take a player's tap now: its object active, itself enabled and interactable.
  bool AcceptsInput() const;
  /// Makes this the event system's current selection (nothing when there is no event system).
  void Select();
  /// True while this object is the current event system's selection.
  bool isSelected() const;
  SelectionState currentSelectionState() const;
  /// The tint its look gives the target graphic (white when transition is None).
  Color currentTint() const;

  /// Pointer notifications, from the window (mouse or touch) or tests.
  void OnPointerEnter();
  void OnPointerExit();
  void OnPointerDown();
  void OnPointerUp();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void ApplyTint();

 private:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

}  // namespace engine
