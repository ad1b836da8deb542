#pragma once
// The central enemy of a group of turrets: while the player is within its detection range it lets every
// centrally controlled turret fire (the one shared CanShootNow, last writer winning); it shows its health
// on a filled bar in three colour bands, and its death, the one counted for the group, takes its turrets
// down with it.
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/Math.h"
#include "core/ObjectRef.h"
#include "scene/Prefab.h"
#include "shooter/HitReceiver.h"

namespace engine {
class Image;
class World;
}  // namespace engine

namespace combat {

class GunController;

class CenteralizedEnemyController : public engine::Component, public shooter::HitReceiver {
 public:
  /// Kept in the World's statics: one flag for the whole game, across scene loads.
  struct StaticFields {
    /// Whether centrally controlled turrets may fire; written by every controller's frame step, and left
    /// as it was when the last controller goes.
    bool CanShootNow = false;
  };
  /// The static fields of a World.
  static StaticFields& Statics(engine::World& world);

  /// The health bar's colours: above 75 % left, above 25 %, and the rest.
  static constexpr engine::Color kGreen{0, 1, 0, 1};
  static constexpr engine::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};
  static constexpr engine::Color kRed{1, 0, 0, 1};
  /// The camera shake when it dies: intensity and seconds.
  static constexpr float kShakeIntensity = 0.5f;
  static constexpr float kShakeSeconds = 1;

  /// A filled image: its fill amount shows the health left, its colour the band.
  engine::ObjectRef<engine::Image> HealthBar;
  /// Remaining health. [Limit: > 0 at set-up]
  float Health = 0;
  /// Metres: the group may fire while the player is at this distance or closer.
  float PlayerDetectionRange = 0;
  /// Copied at its pose where it is destroyed.
  engine::Prefab Deadbody;
  /// The group's turrets; empty or destroyed entries are skipped.
  std::vector<engine::ObjectRef<GunController>> Guns;

  /// "OnHit": takes the damage, updates the bar and dies at 0 or below; nothing once dead.
  void OnHit(const shooter::HitRecord& hit) override;
  /// Shake, the counted death and the kill effect, the dead body, every live turret's death, removal.
  void Die();

  bool dead() const { return isDead; }
  float distanceToPlayer() const { return distance; }
  /// The health at set-up, the bar's reference.
  float fullHealth() const { return totalHealth; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::ObjectRef<engine::GameObject> Target;
  float distance = 0;
  float totalHealth = 0;
  bool isDead = false;
  bool died_ = false;
};

}  // namespace combat
