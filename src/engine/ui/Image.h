#pragma once
// A sprite drawn in its rectangle, whole or partly filled (health bars, cool-down rings). Without a
// sprite it draws a plain rectangle of its colour. The fill amount is kept within 0 to 1.
#include <string>
#include <string_view>

#include "scene/FieldCodec.h"
#include "ui/Graphic.h"

namespace engine {

class TypeRegistry;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <>
struct EnumNames<ImageType> {
  static constexpr std::pair<const char*, ImageType> values[] = {
      {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled}};
};

template <>
struct EnumNames<FillMethod> {
  static constexpr std::pair<const char*, FillMethod> values[] = {{"Horizontal", FillMethod::Horizontal},
                                                                  {"Vertical", FillMethod::Vertical},
                                                                  {"Radial90", FillMethod::Radial90},
                                                                  {"Radial180", FillMethod::Radial180},
                                                                  {"Radial360", FillMethod::Radial360}};
};

class Image : public Graphic {
 public:
  /// Sprite name; empty for none (a missing sprite is skipped: the plain rectangle is drawn).
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Edge or corner the fill grows from (0 = left / bottom, counting as the fill method does).
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  /// The part shown when type is Filled, 0 to 1.
  float fillAmount() const { return fillAmount_; }
  /// Sets the part shown; values outside 0 to 1 are clamped, NaN counts as 0.
  void SetFillAmount(float amount);
  bool hasSprite() const { return !sprite.empty(); }

 private:
  friend void RegisterUiTypes(TypeRegistry& registry);
  float fillAmount_ = 1;
};

/// True for the sprite names the window draws as shapes of its own (the crosshair, the touch discs),
/// which need no picture.
bool IsShapeSprite(std::string_view sprite);

}  // namespace engine
