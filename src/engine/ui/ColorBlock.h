#pragma once
// The tints a selectable gives its target graphic in each of its looks.
#include "core/Math.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Multiplies every tint's channels, alpha included [Limit: 1 to 5].
  float colorMultiplier = 1;
  /// Seconds the window takes to blend from one look to the next [Limit: >= 0].
  float fadeDuration = 0.1f;

  /// The tint for a look, multiplier applied (each channel at most 1).
  Color ForState(SelectionState state) const;
};

}  // namespace engine
