/*
 * Counts the enemies and hazards under the level's root once, then compares the player's body with
 * each hazard's reach at every look, and finally merges both with the World's own fight
 * statistics. Observe drives the first two steps and fills placed_, zones_ and chances_; Report
 * only reads them. Both arrays are indexed by the FightKind value itself, so those values must
 * stay below the size of kFightKinds. One watcher scans once, so it serves a single level.
 */
#include "app/autoplay/FightWatcher.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay/LevelWatcher.h"
#include "combat/BigRobotAI.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/DroneAI.h"
#include "combat/GunController.h"
#include "combat/InvisibleEnemyAI.h"
#include "combat/LazerHandler.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "core/World.h"
#include "level/FightStats.h"
#include "level/GameManager.h"
#include "physics/BoxCollider.h"
#include "physics/CharacterController.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/GrenadeThrower.h"
#include "shooter/Gun.h"

namespace app {

namespace {

using engine::Vector3;
using level::FightKind;

engine::GameObject* LevelRoot(const level::GameManager& m, engine::World& world) {
  engine::Transform* t = m.Levels ? m.Levels->transform().GetChild(level::GameManager::Statics(world).levelNo) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

/// The player's body as the hazards meet it: the axis of its capsule and its radius (a point without one).
struct Body {
  Vector3 bottom{0}, top{0};
  float radius = 0;
};

Body BodyOf(const engine::GameObject& player) {
  const Vector3 at = player.transform().position();
  Body b{at, at, 0};
  if (const auto* capsule = player.GetComponent<engine::CharacterController>()) {
    const float half = std::max(0.0f, capsule->height / 2 - capsule->radius);
    const Vector3 centre = player.transform().TransformPoint(capsule->center);
    b = {centre - Vector3(0, half, 0), centre + Vector3(0, half, 0), capsule->radius};
  }
  return b;
}

// Projects p on the axis and clamps to its ends: with bottom at y 0.5, top at y 1.5 and p 1.2 to
// the side at y 0, t goes from -0.5 to 0 and the distance is 1.3. An axis of no length keeps t at
// 0, which avoids dividing by zero.
float DistanceToAxis(const Body& body, Vector3 p) {
  const Vector3 axis = body.top - body.bottom;
  const float length2 = glm::dot(axis, axis);
  const float t = length2 > 0 ? std::clamp(glm::dot(p - body.bottom, axis) / length2, 0.0f, 1.0f) : 0.0f;
  return glm::length(p - (body.bottom + t * axis));
}

// The box grown by the body's radius; points along the axis stand for the body (the beams are thinner
// than a step but not than a capsule's axis sampled this finely).
bool InBox(const Body& body, const engine::BoxCollider& box) {
  const engine::Transform& t = box.transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  for (int i = 0; i <= 4; ++i) {
    const Vector3 p = body.bottom + (body.top - body.bottom) * (float(i) / 4);
    const Vector3 local = t.InverseTransformPoint(p) - box.center;
    bool inside = true;
    for (int a = 0; a < 3 && inside; ++a) {
      // The radius is in world metres but the box is compared in its own units, hence the
      // division: 0.4 on an axis scaled by 2 grows each side by 0.2. A zero scale gets no growth,
      // as it cannot be divided by.
      const float grow = scale[a] > 0 ? body.radius / scale[a] : 0;
      inside = std::abs(local[a]) <= box.size[a] / 2 + grow;
    }
    if (inside) return true;
  }
  return false;
}

template <class T>
int CountIn(const engine::GameObject& root) {
  return int(root.GetComponentsInChildren<T>(true).size());
}

}  // namespace

// Must run only once: zones_ and the hazard counts are added to, so a second run would double
// them. Observe checks scanned_ for this.
void FightWatcher::Scan(const engine::GameObject& root) {
  scanned_ = true;
  auto placed = [this](FightKind k) -> int& { return placed_[size_t(k)]; };
  placed(FightKind::Drone) = CountIn<combat::DroneAI>(root);
  placed(FightKind::BigRobot) = CountIn<combat::BigRobotAI>(root);
  placed(FightKind::InvisibleGunner) = CountIn<combat::InvisibleEnemyAI>(root);
  placed(FightKind::SuicideBomber) = CountIn<combat::SuicideBomberAI>(root);
  placed(FightKind::Turret) = CountIn<combat::GunController>(root);
  placed(FightKind::CentralController) = CountIn<combat::CenteralizedEnemyController>(root);
  for (combat::MinesController* mine : root.GetComponentsInChildren<combat::MinesController>(true)) {
    ++placed(FightKind::Mine);
    zones_.push_back({FightKind::Mine, mine, nullptr});
  }
  for (combat::LazerHandler* gate : root.GetComponentsInChildren<combat::LazerHandler>(true)) {
    // A gate counts as one placed, but each box on its beams becomes a zone of its own, so
    // crossing three beams can add three chances.
    ++placed(FightKind::Laser);
    for (const auto* group : {&gate->EvenLazerGroups, &gate->OddLazerGroups})
      for (const auto& beam : *group)
        if (const engine::GameObject* go = beam.get())
          for (engine::BoxCollider* box : go->GetComponents<engine::BoxCollider>())
            zones_.push_back({FightKind::Laser, nullptr, box});
  }
  for (engine::BoxCollider* box : root.GetComponentsInChildren<engine::BoxCollider>(true))
    if (box->isTrigger && box->gameObject().CompareTag("gass")) {
      ++placed(FightKind::Gas);
      zones_.push_back({FightKind::Gas, nullptr, box});
    }
}

// Counts entries, not frames: a chance is added when a zone goes from outside to inside, so
// staying for 100 looks adds one and coming back adds another. A zone whose reference gives null
// counts as outside.
void FightWatcher::WatchZones(const engine::GameObject& player) {
  const Body body = BodyOf(player);
  for (Zone& z : zones_) {
    bool inside = false;
    if (const combat::MinesController* mine = z.mine.get()) {
      // Only an armed mine can still go off.
      const float reach = combat::MinesController::kBlastRadius + body.radius;
      inside = !mine->spent() && DistanceToAxis(body, mine->transform().position()) <= reach;
    } else if (const engine::BoxCollider* box = z.box.get()) {
      inside = InBox(body, *box);
    }
    if (inside && !z.inside) ++chances_[size_t(z.kind)];
    z.inside = inside;
  }
}

// While the level has no root yet, scanned_ stays false and the next look tries again.
void FightWatcher::Observe(engine::World& world) {
  level::GameManager* m = level::GameManager::Statics(world).instance;
  if (!m) return;
  const engine::GameObject* root = LevelRoot(*m, world);
  if (!scanned_ && root) Scan(*root);
  if (const engine::GameObject* player = m->currentPlayer.get()) WatchZones(*player);
}

// Needs the player to be there still: shots, grenades and damage taken are read from its
// components and stay 0 without it, while hits and supplies come from the statistics.
FightReport FightWatcher::Report(engine::World& world, const LevelWatcher& watcher, int chapter, uint64_t seed) const {
  FightReport r;
  r.chapter = chapter;
  r.level = level::GameManager::Statics(world).levelNo;
  r.seed = seed;
  r.completed = watcher.ended() == LevelWatcher::End::Complete;
  r.stars = watcher.stars();
  r.kills = watcher.kills();
  r.checkpoints = watcher.checkpointsEntered();
  const level::GameManager* m = level::GameManager::Statics(world).instance;
  r.gameTime = m ? m->gameplayTime : 0;

  const level::FightStats& stats = level::FightStats::Of(world);
  for (FightKind k : level::kFightKinds) {
    const level::FightStats::Kind& s = stats.of(k);
    // Filled by position, so the order must follow the fields of FightReport::Kind; swapped counts
    // would still compile. Chances need no test below, since a zone exists only for a kind Scan
    // has counted as placed.
    FightReport::Kind kind{level::FightKindName(k), placed_[size_t(k)], s.killed, s.shots, s.hits, s.damage,
                           chances_[size_t(k)], s.struck};
    // A kind the level does not hold is left out, unless it fought all the same.
    if (kind.placed || kind.killed || kind.shots || kind.hits || kind.struck) r.kinds.push_back(std::move(kind));
  }
  r.player.hits = stats.player.hits;
  r.player.grenadeHits = stats.player.grenadeHits;
  r.player.healthKits = stats.player.healthKits;
  r.player.ammoRefills = stats.player.ammoRefills;
  r.friendlyHits = stats.friendlyFire.hits;
  r.friendlyDamage = stats.friendlyFire.damage;
  if (const engine::GameObject* player = m ? m->currentPlayer.get() : nullptr) {
    if (const auto* weapons = player->GetComponent<shooter::CharacterWeapons>())
      for (const auto& gun : weapons->Guns)
        if (const shooter::Gun* g = gun.get()) r.player.shots += g->shotsFired();
    if (const auto* thrower = player->GetComponent<shooter::GrenadeThrower>()) r.player.grenades = thrower->thrown();
    if (const auto* health = player->GetComponent<shooter::CharacterHealth>())
      r.player.damageTaken = health->healthTaken();
  }
  return r;
}

}  // namespace app
