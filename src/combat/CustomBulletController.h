#pragma once
// An enemy bullet: on its first solid contact it leaves its impact effect, hits whatever it touched and
// goes. It does nothing every frame and has no lifetime of its own. Its strike on the player counts for
// the kind that fired it, one on an enemy as friendly fire.
#include <optional>

#include "core/Component.h"
#include "level/FightKind.h"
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
  /// The kind that fired it, given at launch; none for a bullet made otherwise.
  std::optional<level::FightKind> firedBy() const { return firedBy_; }
  void SetFiredBy(level::FightKind kind) { firedBy_ = kind; }

  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  bool struck_ = false;
  std::optional<level::FightKind> firedBy_;
};

}  // namespace combat
