/*
 * Multiplies the graphic's own colour by its tint, so 0.5 under a tint of 0.78 draws as 0.39.
 */
#include "ui/Graphic.h"

#include "core/GameObject.h"
#include "ui/RectTransform.h"

namespace engine {

Color Graphic::displayColor() const {
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

}  // namespace engine
