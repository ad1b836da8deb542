// What the enemies and hazards add to the fight statistics: a bullet counts for the kind that fired it,
// its strike on the player with the health it took (twice its damage on the player's own object), and a
// strike on an enemy as friendly fire; a blast is one shot and one hit on the player however many
// colliders it reaches, the bomber never striking itself; the player's shots count for the kind they
// strike; every death for the kind that died.
#include <gtest/gtest.h>

#include "combat/BulletLauncher.h"
#include "combat/CenteralizedEnemyController.h"
#include "combat/EnemyScene.h"
#include "combat/GunController.h"
#include "combat/HazardScene.h"
#include "combat/LazerHandler.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "level/FightStats.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"
#include "scene/AssetLibrary.h"
#include "support/StepUntil.h"

namespace combattest {
namespace {

using engine::Vector3;
using level::FightKind;
using level::FightStats;

FightStats& Stats(engine::World& w) { return FightStats::Of(w); }

/// The kinds whose numbers are not all zero.
std::vector<FightKind> Touched(const FightStats& s) {
  std::vector<FightKind> out;
  for (FightKind k : level::kFightKinds) {
    const FightStats::Kind& n = s.of(k);
    if (n.shots || n.hits || n.damage != 0 || n.killed || n.struck) out.push_back(k);
  }
  return out;
}

// ---------------------------------------------------------------- bullets

class BulletTallyTest : public CombatScene {
 protected:
  /// Launches the test bullet as kind does, from a muzzle at from facing along velocity; steps until it
  /// has struck (at most 2 s).
  void Launch(FightKind kind, Vector3 from, Vector3 velocity) {
    engine::GameObject& muzzle = w.CreateObject("Muzzle");
    muzzle.transform().SetPositionAndRotation(from, engine::math::LookRotation(velocity));
    engine::Prefab bullet(engine::AssetLibrary::Of(w).Template("EnemyBullet"));
    // The test bullet weighs 0.05 kg: the impulse that gives it the speed asked for.
    engine::ObjectRef<engine::GameObject> copy =
        combat::LaunchBullet(bullet, muzzle.transform(), 0.05f * glm::length(velocity), kind);
    ASSERT_TRUE(copy);
    ASSERT_TRUE(testsupport::StepUntil(w, [&] { return !copy; }, 100, "the bullet to strike"));
  }
};

TEST_F(BulletTallyTest, ABulletCountsForTheKindThatFiredItAndItsStrikeForWhomItStruck) {
  struct Case {
    const char* struck;
    FightKind firedBy;
    Vector3 from, velocity;
    int hits;
    float damage;
    int friendlyHits;
  };
  const Case cases[] = {
      {"the player's own object, which pays twice", FightKind::Drone, {0, 1, 5}, {0, 0, -30}, 1, 20, 0},
      {"another object of the player's, which pays nothing", FightKind::InvisibleGunner, {0, 1.2f, -5}, {0, 0, 30}, 1, 0, 0},
      {"an enemy", FightKind::Turret, {5, 1, 0}, {30, 0, 0}, 0, 0, 1},
      {"a wall", FightKind::BigRobot, {0, 1, -3}, {0, 0, -30}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.struck);
    Load("Bullets");
    Frames(1);
    Stats(w) = {};
    // The target on the right is an enemy only by its behaviour: a turret that never fires (no controller).
    At("Drone").AddComponent<combat::GunController>()->Health = 1000;
    Launch(c.firedBy, c.from, c.velocity);
    const FightStats& s = Stats(w);
    EXPECT_EQ(Touched(s), std::vector<FightKind>{c.firedBy}) << "only the kind that fired";
    EXPECT_EQ(s.of(c.firedBy).shots, 1);
    EXPECT_EQ(s.of(c.firedBy).hits, c.hits);
    EXPECT_FLOAT_EQ(s.of(c.firedBy).damage, c.damage);
    EXPECT_EQ(s.friendlyFire.hits, c.friendlyHits);
    EXPECT_FLOAT_EQ(s.friendlyFire.damage, 10.0f * float(c.friendlyHits));
    EXPECT_EQ(s.player.hits, 0) << "an enemy's bullet is no shot of the player's";
  }
}

// ---------------------------------------------------------------- blasts, the player's shots, deaths

class FightTallyTest : public EnemyScene {
 protected:
  /// Sends a hit to the object at path as the player's weapons do (the player is its attacker).
  void PlayerHit(const std::string& path, float damage, shooter::HitType type = shooter::HitType::Rifle) {
    shooter::HitRecord hit;
    hit.damage = damage;
    hit.hitType = type;
    hit.attacker = &Player();
    shooter::SendHit(&At(path), hit);
  }
  const FightStats::Kind& Of(FightKind kind) { return Stats(w).of(kind); }
};

TEST_F(FightTallyTest, AShotIsCountedOnlyWhenABulletIsMade) {
  struct Case {
    const char* what;
    bool templateSet;
    bool levelComplete;
    int shots;
  };
  for (const Case c : {Case{"a bullet made", true, false, 1}, Case{"no template", false, false, 0},
                       Case{"after the level is complete", true, true, 0}}) {
    SCOPED_TRACE(c.what);
    Open("Drones");
    if (c.levelComplete) Manager().LevelComplete();
    const engine::Prefab bullet =
        c.templateSet ? engine::Prefab(engine::AssetLibrary::Of(w).Template("EnemyBullet")) : engine::Prefab();
    const bool made = combat::LaunchBullet(bullet, At("DroneA/Gun/Muzzle").transform(), 1, FightKind::Drone) != nullptr;
    EXPECT_EQ(made, c.shots == 1);
    EXPECT_EQ(Of(FightKind::Drone).shots, c.shots);
  }
}

TEST_F(FightTallyTest, AMineBlastIsOneShotAndOneHitWithAllTheHealthItTook) {
  struct Case {
    int extraColliders;  // on the player's own object, all within reach
    float damage;
  };
  for (const Case c : {Case{0, 15}, Case{2, 45}}) {
    SCOPED_TRACE(c.extraColliders);
    Open("Mines");
    for (int i = 0; i < c.extraColliders; ++i) {
      auto* box = Player().AddComponent<engine::BoxCollider>();
      box->size = Vector3(0.3f);
      box->center = Vector3(0, 0.3f + 0.5f * float(i), 0);
    }
    engine::ObjectRef<engine::GameObject> mine = &At("Mine");
    PlacePlayer(Pos("Mine") + Vector3(0, 0.02f, 0));
    ASSERT_TRUE(RunUntil([&] { return !mine; }, 0.2));
    EXPECT_EQ(Touched(Stats(w)), std::vector<FightKind>{FightKind::Mine});
    EXPECT_EQ(Of(FightKind::Mine).shots, 1);
    EXPECT_EQ(Of(FightKind::Mine).hits, 1);
    EXPECT_FLOAT_EQ(Of(FightKind::Mine).damage, c.damage);
    EXPECT_EQ(Of(FightKind::Mine).killed, 0) << "a mine that blew up was not killed";
    EXPECT_EQ(Stats(w).friendlyFire.hits, 0) << "the enemy beside it takes nothing";
  }
}

TEST_F(FightTallyTest, AMineShotApartIsKilledWithoutABlast) {
  Open("Mines");
  PlayerHit("Mine", 5);
  PlayerHit("Mine", 20);
  EXPECT_EQ(Of(FightKind::Mine).struck, 2);
  EXPECT_EQ(Of(FightKind::Mine).killed, 1);
  EXPECT_EQ(Of(FightKind::Mine).shots, 0);
  EXPECT_EQ(Stats(w).player.hits, 2);
}

TEST_F(FightTallyTest, ABombersBlastStrikesThePlayerOnceAndEveryOtherEnemyColliderAsFriendlyFire) {
  Open("Bombers");
  // The dummy's two colliders within reach, made an enemy by a turret's behaviour that never fires.
  At("Dummy").transform().SetPosition(Pos("Bomber") + Vector3(3, 0, 0));
  At("Dummy").AddComponent<combat::GunController>()->Health = 1000;
  engine::ObjectRef<engine::GameObject> bomber = &At("Bomber");
  const float health = PlayerHealth();
  PlacePlayer(Pos("Bomber") + Vector3(0, 0, -3));
  ASSERT_TRUE(RunUntil([&] { return !bomber; }, 6));
  const FightStats::Kind& b = Of(FightKind::SuicideBomber);
  EXPECT_EQ(b.shots, 1);
  EXPECT_EQ(b.hits, 1);
  EXPECT_FLOAT_EQ(b.damage, health - PlayerHealth());
  EXPECT_FLOAT_EQ(b.damage, 25);
  EXPECT_EQ(b.killed, 0) << "it went off: nobody killed it";
  EXPECT_EQ(Stats(w).friendlyFire.hits, 2) << "the dummy's two colliders, not the bomber's own";
  EXPECT_FLOAT_EQ(Stats(w).friendlyFire.damage, 50);
  EXPECT_EQ(Of(FightKind::Turret).killed, 0);
}

TEST_F(FightTallyTest, ThePlayersShotsCountForTheKindTheyStrikeAndGrenadesApart) {
  struct Case {
    const char* what;
    bool fromPlayer;
    shooter::HitType type;
    int hits, struck, grenadeHits;
  };
  const Case cases[] = {
      {"a shot of the player's", true, shooter::HitType::Rifle, 1, 1, 0},
      {"a grenade of the player's", true, shooter::HitType::Explosion, 0, 0, 1},
      {"a hit from nobody", false, shooter::HitType::Rifle, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open("Drones");
    if (c.fromPlayer) {
      PlayerHit("DroneA", 1, c.type);
    } else {
      Hit("DroneA", 1);
    }
    EXPECT_EQ(Stats(w).player.hits, c.hits);
    EXPECT_EQ(Of(FightKind::Drone).struck, c.struck);
    EXPECT_EQ(Stats(w).player.grenadeHits, c.grenadeHits);
    EXPECT_EQ(Of(FightKind::Drone).killed, 0);
  }
}

TEST_F(FightTallyTest, EveryDeathCountsForItsKindTheTurretsTakenDownWithTheirControllerToo) {
  Open("Turrets");
  PlayerHit("Core", 100);
  EXPECT_EQ(Of(FightKind::CentralController).killed, 1);
  EXPECT_EQ(Of(FightKind::CentralController).struck, 1);
  EXPECT_EQ(Of(FightKind::Turret).killed, 2) << "TurretA and TurretB, not the stray one";
  EXPECT_EQ(Of(FightKind::Turret).struck, 0);
  PlayerHit("Stray", 1000);
  PlayerHit("Stray", 1000);
  EXPECT_EQ(Of(FightKind::Turret).killed, 3) << "a dead turret's second hit kills nothing";
  EXPECT_EQ(Of(FightKind::Turret).struck, 2) << "but it still struck";

  Open("Drones");
  EXPECT_TRUE(Touched(Stats(w)).empty()) << "a new level starts the count afresh";
  PlayerHit("DroneA", 30);
  EXPECT_EQ(Of(FightKind::Drone).killed, 1);
}

// ---------------------------------------------------------------- lasers and gas

TEST_F(FightTallyTest, EachLaserSwitchIsAShot) {
  Open("Lasers");
  auto& lasers = Get<combat::LazerHandler>("Lasers");
  ASSERT_TRUE(RunUntil([&] { return lasers.phases() >= 3; }, 10));
  EXPECT_EQ(Of(FightKind::Laser).shots, lasers.phases());
}

class HazardTallyTest : public HazardScene {};

TEST_F(HazardTallyTest, ABeamWalkedIntoIsAHitAndEachGasDoseIsOne) {
  Place("Player", {10, 0.02f, 0});
  const FightStats::Kind& laser = Stats(w).of(FightKind::Laser);
  EXPECT_EQ(laser.hits, 1);
  EXPECT_FLOAT_EQ(laser.damage, 10);
  Place("Player", {0, 0.02f, 20});
  const FightStats::Kind& gas = Stats(w).of(FightKind::Gas);
  const FightStats::Kind entered = gas;
  Frames(50);
  EXPECT_EQ(gas.hits - entered.hits, 50) << "one dose a physics step";
  EXPECT_NEAR(gas.damage - entered.damage, 50 * 0.2f, 1e-3);
  EXPECT_EQ(laser.hits, 1) << "the gas is no beam";
  Place("Robot", {10, 0.02f, 0});
  EXPECT_EQ(laser.hits, 1) << "an enemy walking into a beam is not the player";
}

}  // namespace
}  // namespace combattest
