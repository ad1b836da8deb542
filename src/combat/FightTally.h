#pragma once
// How the enemies and hazards add to the World's fight statistics (level::FightStats) as they fire, deal
// and take hits and die: which kind an object fights as, and the health one hit takes from the player.
#include <optional>

#include "core/ObjectRef.h"
#include "level/FightKind.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace shooter {
class CharacterHealth;
struct HitRecord;
}  // namespace shooter

namespace combat {

/// The kind an object fights as, by the behaviour on the object itself (a gun part fights for its big
/// robot); none for any other object.
std::optional<level::FightKind> KindOf(const engine::GameObject& go);

/// The player's health around the dealing of one hit: made just before it, read just after.
class PlayerHurt {
 public:
  /// struck is the player's when it or one of its parents is tagged "Player" and carries a CharacterHealth.
  explicit PlayerHurt(const engine::GameObject* struck);
  bool onPlayer() const { return onPlayer_; }
  /// Health taken from the player since this was made; 0 when struck was not the player's.
  float taken() const;

 private:
  engine::ObjectRef<shooter::CharacterHealth> health_;
  bool onPlayer_ = false;
  float before_ = 0;
};

/// kind fired a bullet, set off a blast or switched its beams on.
void TallyShot(engine::World& world, level::FightKind kind);
/// A bullet, blast or beam of kind struck the player and took health.
void TallyPlayerHit(engine::World& world, level::FightKind kind, float health);
/// An enemy's bullet or blast struck an enemy or a mine, carrying damage.
void TallyFriendlyFire(engine::World& world, float damage);
/// An enemy or mine of kind took a hit (called from its OnHit): counted when the player dealt it, as a
/// shot that struck or, for an explosion, as a grenade's hit.
void TallyHitTaken(engine::World& world, level::FightKind kind, const shooter::HitRecord& hit);
/// An enemy or mine of kind died.
void TallyDeath(engine::World& world, level::FightKind kind);

}  // namespace combat
