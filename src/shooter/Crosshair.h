#pragma once
// The aiming cross: white while the player may aim, fully transparent while not, and red whenever the
// camera's aim rests on an enemy, whatever the aim flag.
#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace engine {
class Image;
}

namespace shooter {

class ThirdPersonCamera;

class Crosshair : public engine::Component {
 public:
  /// The camera whose enemy mark turns the cross red; the current kit camera when unset.
  engine::ObjectRef<ThirdPersonCamera> Camera;
  /// The cross drawn; the image on this object when unset.
  engine::ObjectRef<engine::Image> Cross;
  /// The cross's opacity, 0 to 1.
  float Opacity = 1;

  /// The colour drawn this frame.
  engine::Color color() const { return color_; }

 protected:
  void LateUpdate() override;

 private:
  engine::Color color_ = engine::Color::Clear();
};

}  // namespace shooter
