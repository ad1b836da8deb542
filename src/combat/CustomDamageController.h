#pragma once
// A destructible gun part of a big robot, on an object with its own collider so that shots at it damage
// the part and not the robot. Destroyed at 0 health: while tagged "Enemy" it raises its robot's count,
// turns "Untagged", leaves its effect and switches itself off; without the tag it dies unseen.
#include "core/Component.h"
#include "core/ObjectRef.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace combat {

class BigRobotAI;

class CustomDamageController : public engine::Component, public shooter::HitReceiver {
 public:
  /// The part's health; destroyed when a hit takes it to 0 or below.
  float Health = 0;
  /// The robot the part belongs to; its GunsDestroyedCount rises when the part is destroyed.
  engine::ObjectRef<BigRobotAI> ParentRobot;
  /// Copied at the part's position, unrotated, when it is destroyed (optional).
  engine::Prefab DestroyEffect;

  /// "OnHit": takes the damage unless already destroyed.
  void OnHit(const shooter::HitRecord& hit) override;

  /// True once the part has been destroyed.
  bool dead() const { return isDead; }

 private:
  bool isDead = false;
};

}  // namespace combat
