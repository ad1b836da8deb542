#pragma once
// A rotating promotion icon that opens its link when tapped, without the mediation. On each activation it
// shows the first picture, then every time_to_change seconds of real time (also while the game is
// paused) a picture chosen at random, the same one possibly again. Data with no pictures, or fewer links
// than pictures, is a load error.
#include <string>
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "ui/Image.h"

namespace Korvane {

class IconPromotions : public engine::Component {
 public:
  /// Real seconds between changes [Limit: >= 0; 0 changes every frame].
  float time_to_change = 5;
  /// The image that shows the picture.
  engine::ObjectRef<engine::Image> icon_sprite;
  /// Sprite names of the pictures [Limit: at least one].
  std::vector<std::string> icons;
  /// One link per picture, in the same order [Limit: at least as many as icons].
  std::vector<std::string> urls;

  /// The link of the picture shown; empty before the first activation.
  const std::string& current_url() const { return current_url_; }
  /// Opens the link of the picture shown (bound to the icon's button).
  void urls_btn_clicked();

 protected:
  void OnEnable() override;

 private:
  void ShowIcon(size_t index);
  engine::Routine change_urls();

  std::string current_url_;
};

}  // namespace Korvane
