#pragma once
// A thrown grenade: after its fuse it hits every object within its radius with an explosion and leaves
// a blast effect.
#include "core/Component.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"
#include "scene/Prefab.h"

namespace shooter {

class Grenade : public engine::Component {
 public:
  /// Seconds of game time from the copy's start to the blast. [Limit: >= 0]
  float Fuse = 2.5f;
  /// Metres the blast reaches. [Limit: > 0]
  float Radius = 5;
  /// Damage of the blast to each object it reaches.
  float Damage = 100;
  /// Copied at the blast; optional.
  engine::Prefab BlastEffect;

  /// Who threw it: named as the attacker of its hits, and spared by them.
  void SetThrower(engine::GameObject* thrower) { thrower_ = thrower; }
  /// Blows up now (once).
  void Explode();
  bool exploded() const { return exploded_; }

 protected:
  void Start() override;

 private:
  engine::Routine Countdown();
  engine::ObjectRef<engine::GameObject> thrower_;
  bool exploded_ = false;
};

}  // namespace shooter
