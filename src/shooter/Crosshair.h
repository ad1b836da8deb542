#pragma once
// The aiming cross: white while the player may aim, fully transparent while not, and red whenever the
// camera's aim rests on an enemy, whatever the aim flag; its hit marker shows for a moment after each
// shot of the player's that lands on an enemy.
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
  /// Optional: the hit marker, shown for HitMarkerSeconds of real time after a landed shot.
  engine::ObjectRef<engine::Image> HitMarker;
  float HitMarkerSeconds = 0.25f;

  /// Tells the crosshairs of a World that a shot of the player's landed on an enemy (guns call it).
  static void ShotLanded(engine::World& world);

  /// The colour drawn this frame.
  engine::Color color() const { return color_; }

 protected:
  void LateUpdate() override;

 private:
  engine::Color color_ = engine::Color::Clear();
  int landedSeen_ = -1;
  double landedAt_ = -1e9;
};

}  // namespace shooter
