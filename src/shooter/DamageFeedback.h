#pragma once
// What tells the player they were hit: a red flash at the screen's border, stronger for a harder hit,
// and a marker at the screen's edge on the side the hit came from (ahead at the top, behind at the
// bottom, as seen from the camera), each fading out on real time so a pause does not freeze them.
#include <vector>

#include "core/Component.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace engine {
class Image;
}

namespace shooter {

class DamageFeedback : public engine::Component {
 public:
  /// The character whose hits are shown; the object tagged "Player" when unset.
  engine::ObjectRef<engine::GameObject> Target;
  /// The border image flashed, drawn over the whole screen (it takes no taps).
  engine::ObjectRef<engine::Image> Flash;
  /// Direction markers, used in turn; children of this object, whose rectangle spans the screen.
  std::vector<engine::ObjectRef<engine::Image>> Markers;
  /// Real seconds a flash and a marker take to fade [Limit: > 0].
  float FlashSeconds = 0.5f;
  float MarkerSeconds = 1.2f;

  /// The flash's opacity for a hit that took `amount` of a `maximum` health: 0.2 to 0.8.
  static float FlashAlpha(float amount, float maximum);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void ShowMarker(engine::Vector3 from);

  int seen_ = -1;  // the count of the last hurt shown
  float flashAlpha_ = 0;
  double flashAt_ = -1e9;
  std::vector<double> markerAt_;
  size_t nextMarker_ = 0;
};

}  // namespace shooter
