/*
 * Chooses the stored tint for a selection state and applies the multiplier.
 */
#include "ui/ColorBlock.h"

#include <algorithm>

namespace engine {

Color ColorBlock::ForState(SelectionState state) const {
  Color c = normalColor;
  switch (state) {
    case SelectionState::Normal: c = normalColor; break;
    case SelectionState::Highlighted: c = highlightedColor; break;
    case SelectionState::Pressed: c = pressedColor; break;
    case SelectionState::Selected: c = selectedColor; break;
    case SelectionState::Disabled: c = disabledColor; break;
  }
  // Only the top is capped: with a multiplier of 1.5, 0.78 gives 1 rather than 1.17, and an alpha
  // of 0.5 becomes 0.75.
  auto scaled = [&](float v) { return std::min(1.0f, v * colorMultiplier); };
  return {scaled(c.r), scaled(c.g), scaled(c.b), scaled(c.a)};
}

}  // namespace engine
