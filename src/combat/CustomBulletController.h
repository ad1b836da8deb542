#pragma once
// An enemy bullet: on its first solid contact it leaves its impact effect, hits whatever it touched and
// goes. It does nothing every frame and has no lifetime of its own.
#include "core/Component.h"
#include "scene/Prefab.h"

namespace combat {

class CustomBulletController : public engine::Component {
 public:
  /// Copied at the bullet's pose where it strikes.
  engine::Prefab HitEffect;
  /// Damage of one bullet.
  float Damage = 0;

  /// True once the bullet has struck (it is removed at the end of that frame).
  bool struck() const { return struck_; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool struck_ = false;
};

}  // namespace combat
