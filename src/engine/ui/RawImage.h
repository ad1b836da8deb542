#pragma once
// A texture drawn in its rectangle through a UV window (a video frame, an ad's picture).
#include <string>

#include "ui/Graphic.h"
#include "ui/Rect.h"

namespace engine {

class RawImage : public Graphic {
 public:
  /// Texture name; empty for none (a missing texture is skipped: the plain rectangle is drawn).
  std::string texture;
  /// Part of the texture shown, in UV units.
  Rect uvRect{0, 0, 1, 1};

  bool hasTexture() const { return !texture.empty(); }
};

}  // namespace engine
