#pragma once
// The sky behind the scene: the horizon's colour (DrawList::clearColor) turning to the zenith's with the
// view's height, the sun or moon as a soft disc where the light comes from, and stars when the list has
// some. A sky that would show one flat colour is a plain clear instead. Needs a current context from
// Init to its destruction.
#include <string>

#include "app/window/DrawList.h"
#include "app/window/GlProgram.h"

namespace app {

class Sky {
 public:
  Sky() = default;
  ~Sky();
  Sky(const Sky&) = delete;
  Sky& operator=(const Sky&) = delete;

  /// Builds the sky's shader; false with the reason in error when it cannot.
  bool Init(std::string* error);
  /// Paints the sky over the current viewport (the view), or clears it to the horizon's colour when the
  /// list's sky is flat.
  void Draw(const DrawList& list);
  /// True when the list's camera would see more than the horizon's colour: a zenith of another
  /// colour, stars, or the sun's disc or glow inside the view.
  static bool ShowsMoreThanHorizon(const DrawList& list);

 private:
  GlProgram program_;
  unsigned vao_ = 0;
};

}  // namespace app
