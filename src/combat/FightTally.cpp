/*
 * Adds fight events to the World's FightStats, some under the kind of enemy concerned and some
 * under the totals for the player or friendly fire. The tally functions keep no state of their own
 * and look the statistics up on each call. PlayerHurt measures a hit by difference, from a reading
 * taken before it is dealt and another after.
 */
#include "combat/FightTally.h"

#include "combat/BigRobotAI.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/CustomDamageController.h"
#include "combat/DroneAI.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "core/GameObject.h"
#include "level/FightStats.h"
#include "shooter/CharacterHealth.h"
#include "shooter/HitRecord.h"

namespace combat {

using level::FightKind;
using level::FightStats;

// The order decides for an object with several of these behaviours: the first match wins.
std::optional<FightKind> KindOf(const engine::GameObject& go) {
  if (go.GetComponent<DroneAI>()) return FightKind::Drone;
  if (go.GetComponent<BigRobotAI>() || go.GetComponent<CustomDamageController>()) return FightKind::BigRobot;
  if (go.GetComponent<InvisibleEnemyAI>()) return FightKind::InvisibleGunner;
  if (go.GetComponent<SuicideBomberAI>()) return FightKind::SuicideBomber;
  if (go.GetComponent<GunController>()) return FightKind::Turret;
  if (go.GetComponent<CenteralizedEnemyController>()) return FightKind::CentralController;
  if (go.GetComponent<MinesController>()) return FightKind::Mine;
  return std::nullopt;
}

PlayerHurt::PlayerHurt(const engine::GameObject* struck) {
  for (const engine::Transform* at = struck ? &struck->transform() : nullptr; at; at = at->parent()) {
    const engine::GameObject& go = at->gameObject();
    // The nearest object tagged "Player" ends the climb, even when it carries no health; parents
    // above it are not tried.
    if (!go.CompareTag("Player")) continue;
    if (auto* health = go.GetComponent<shooter::CharacterHealth>()) {
      health_ = health;
      onPlayer_ = true;
      // The total so far is the baseline: 30 here and 45 after the hit make taken() return 15.
      before_ = health->healthTaken();
    }
    return;
  }
}

float PlayerHurt::taken() const {
  const shooter::CharacterHealth* health = health_.get();
  // The player's health may be gone by the time of reading, which counts as 0 taken.
  return health ? health->healthTaken() - before_ : 0;
}

void TallyShot(engine::World& world, FightKind kind) { ++FightStats::Of(world).of(kind).shots; }

void TallyPlayerHit(engine::World& world, FightKind kind, float health) {
  FightStats::Kind& k = FightStats::Of(world).of(kind);
  ++k.hits;
  k.damage += health;
}

void TallyFriendlyFire(engine::World& world, float damage) {
  FightStats::FriendlyFire& f = FightStats::Of(world).friendlyFire;
  ++f.hits;
  f.damage += damage;
}

void TallyHitTaken(engine::World& world, FightKind kind, const shooter::HitRecord& hit) {
  const engine::GameObject* attacker = hit.attacker.get();
  if (!attacker || !attacker->CompareTag("Player")) return;
  FightStats& stats = FightStats::Of(world);
  // Explosions leave before the shot counters, so hits and the kind's struck count rise together,
  // for shots alone.
  if (hit.hitType == shooter::HitType::Explosion) {
    ++stats.player.grenadeHits;
    return;
  }
  ++stats.player.hits;
  ++stats.of(kind).struck;
}

void TallyDeath(engine::World& world, FightKind kind) { ++FightStats::Of(world).of(kind).killed; }

}  // namespace combat
