#pragma once
// An on-screen marker pointing at the level's current checkpoint: where it sits in the view (kept inside
// the screen's edges, so a checkpoint behind or beside the camera shows at the nearest edge), the
// direction and distance to it, and whether it is shown at all.
#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace engine {
class Camera;
class Graphic;
}  // namespace engine

namespace shooter {

class NavigationMarker : public engine::Component {
 public:
  /// The camera the marker is placed for; the current camera when unset.
  engine::ObjectRef<engine::Camera> Camera;
  /// Optional widget shown while the marker is visible.
  engine::ObjectRef<engine::Graphic> Icon;
  /// Viewport units kept between the marker and the screen's edges. [Limit: 0 to 0.5]
  float EdgeMargin = 0.05f;
  /// Canvas units above the bottom edge the marker keeps out of (the band a banner covers), when more
  /// than the edge margin. [Limit: >= 0]
  float BottomClear = 0;

  /// True while there is a checkpoint and a camera to place it for.
  bool visible() const { return visible_; }
  /// True while the checkpoint itself is inside the view (not pinned to an edge).
  bool onScreen() const { return onScreen_; }
  /// The marker's place in viewport units, (0, 0) lower left to (1, 1) upper right.
  engine::Vector2 viewportPosition() const { return viewport_; }
  /// Unit world direction from the camera to the checkpoint.
  engine::Vector3 direction() const { return direction_; }
  /// Metres from the camera to the checkpoint.
  float distance() const { return distance_; }

 protected:
  void LateUpdate() override;

 private:
  /// BottomClear as a share of the icon's canvas height; 0 without one.
  float BottomClearShare() const;
  bool visible_ = false;
  bool onScreen_ = false;
  engine::Vector2 viewport_{0.5f};
  engine::Vector3 direction_{0, 0, 1};
  float distance_ = 0;
};

}  // namespace shooter
