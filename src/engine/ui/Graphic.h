#pragma once
// Base of the widgets that draw something (texts, images). Its colour is the one set in data or code;
// a selectable that targets it adds a tint (its look for normal, pressed, disabled, ...), and the
// window draws color × tint. The component's own enabled switch hides it.
#include "core/Component.h"
#include "core/Math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Whether taps on it reach the widgets it covers (false lets them through).
  bool raycastTarget = true;

  /// The multiplier a selectable applies for its current look; white when none.
  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  /// The colour as drawn: color × tint, channel by channel.
  Color displayColor() const;
  /// The RectTransform on this object; null when none.
  RectTransform* rectTransform() const;

 private:
  Color tint_ = Color::White();
};

}  // namespace engine
