// Turrets and their central controller: own control within 10 m, central control by the one shared
// CanShootNow (last writer winning, kept when the controller goes); the controller's health bar and its
// colour bands; its death, the one counted, takes its live turrets down, each once.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/CenteralizedEnemyController.h"
#include "combat/EnemyScene.h"
#include "combat/GunController.h"
#include "shooter/ThirdPersonCamera.h"
#include "ui/Image.h"

namespace combattest {
namespace {

using engine::Color;
using engine::Vector3;

class TurretGroupTest : public EnemyScene {
 protected:
  combat::GunController& Turret(const std::string& path) { return Get<combat::GunController>(path); }
  combat::CenteralizedEnemyController& Core() { return Get<combat::CenteralizedEnemyController>("Core"); }
  bool& CanShootNow() { return combat::CenteralizedEnemyController::Statics(w).CanShootNow; }
  engine::Image& Bar() { return Get<engine::Image>("Bars/Bar"); }
  /// Shots fired from within a metre of the turret at path.
  int ShotsFrom(const std::string& path) {
    int n = 0;
    for (const Shot& s : Shots())
      if (Flat(s.position, Pos(path)) < 1.5f) ++n;
    return n;
  }
  /// Metres above the player's position at which the muzzle line of the turret at path passes it.
  float AimHeightAtPlayer(const std::string& path) {
    const engine::Transform& muzzle = At(path + "/Muzzle").transform();
    const Vector3 from = muzzle.position(), along = muzzle.forward(), player = Pos("Level/Players/Player");
    const float flat = glm::length(engine::Vector2(along.x, along.z));
    return from.y + along.y * Flat(from, player) / flat - player.y;
  }
  void OpenTurrets() {
    Open("Turrets");
    Shots().clear();
  }
};

TEST_F(TurretGroupTest, UnderItsOwnControlATurretFiresOnlyWithinTenMetres) {
  // When it fires: its body faces a metre above the player, its muzzle a point drawn every frame within
  // RandomBullet (1.5 m) above or below the player, and each bullet leaves at 400 N·s over its mass.
  struct Case {
    float metres;
    bool fires;
    const char* bullet;
    float speed;  // m/s
  };
  const Case cases[] = {{10.5f, false, "RobotBullet", 0}, {10.0f, true, "RobotBullet", 400},
                        {6.0f, true, "HeavyRobotBullet", 100}};  // 1 kg and 4 kg
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    OpenTurrets();
    Turret("Own").BulletTemplate = Template(c.bullet);
    const engine::Quaternion facing = At("Own").transform().rotation();
    PlacePlayer(Pos("Own") + Vector3(0, 0, c.metres));
    float lowest = 0, highest = 0;
    for (int frame = 0; frame < 325; ++frame) {  // 6.5 s
      Frames(1);
      if (!c.fires) continue;
      const float height = AimHeightAtPlayer("Own");
      lowest = std::min(lowest, height);
      highest = std::max(highest, height);
    }
    EXPECT_EQ(ShotsFrom("Own") > 0, c.fires);
    if (!c.fires) {
      EXPECT_LT(engine::math::Angle(facing, At("Own").transform().rotation()), 0.01f) << "nor turns";
    } else {
      EXPECT_EQ(ShotsFrom("Own") % 3, 0) << "whole bursts of 3";
      const engine::Transform& body = At("Own").transform();
      EXPECT_LT(AngleBetween(body.forward(), Pos("Level/Players/Player") + Vector3(0, 1, 0) - body.position()), 0.5f)
          << "its body faces a metre above the player";
      EXPECT_GE(lowest, -1.5f - 1e-3f);
      EXPECT_LE(highest, 1.5f + 1e-3f);
      EXPECT_LT(lowest, -1.35f) << "the scatter reaches below the player";
      EXPECT_GT(highest, 1.35f) << "and above";
      Frames(1);  // the last copies report their velocity as they start
      for (const Shot& s : Shots()) {
        if (s.time < Now() - 0.03) {
          EXPECT_NEAR(glm::length(s.velocity), c.speed, 0.5f);
        }
      }
    }
  }
}

TEST_F(TurretGroupTest, TheControllerLetsItsTurretsFireWhileThePlayerIsWithinItsRange) {
  OpenTurrets();
  EXPECT_FALSE(CanShootNow());
  RunFor(8);
  EXPECT_EQ(ShotsFrom("TurretA") + ShotsFrom("TurretB") + ShotsFrom("Stray"), 0) << "held while the player is 20 m off";
  // Exactly at the detection range the group fires.
  PlacePlayer(Pos("Core") + Vector3(0, 0, -15));
  Frames(1);
  EXPECT_TRUE(CanShootNow());
  const double allowed = Now();
  EXPECT_GE(Turret("TurretA").nextBurstTime() - allowed, 0.98);
  EXPECT_LE(Turret("TurretA").nextBurstTime() - allowed, 2.02) << "the first burst 1 to 2 s after fire is allowed";
  RunFor(2.2);
  EXPECT_EQ(ShotsFrom("TurretA"), 3);
  EXPECT_GT(ShotsFrom("Stray"), 0) << "a centrally controlled turret of no group obeys the flag too";
  PlacePlayer(Pos("Core") + Vector3(0, 0, -15.5f));
  Frames(1);
  EXPECT_FALSE(CanShootNow());
}

TEST_F(TurretGroupTest, BurstZeroFlashesAndFiresNothing) {
  OpenTurrets();
  Turret("Own").Burst = 0;
  PlacePlayer(Pos("Own") + Vector3(0, 0, 5));
  ASSERT_TRUE(RunUntil([&] { return At("Own/Muzzle/Flash").activeSelf(); }, 6));
  RunFor(0.5);
  EXPECT_EQ(ShotsFrom("Own"), 0);
}

TEST_F(TurretGroupTest, APauseFreezesTurrets) {
  OpenTurrets();
  PlacePlayer(Pos("Own") + Vector3(0, 0, 5));
  Frames(1);
  const double due = Turret("Own").nextBurstTime();
  RunAtScale(0, 10);
  EXPECT_EQ(ShotsFrom("Own"), 0) << "the burst is due in game time";
  EXPECT_EQ(Turret("Own").nextBurstTime(), due);
  RunAtScale(1, 6);
  EXPECT_GT(ShotsFrom("Own"), 0);
}

TEST_F(TurretGroupTest, TheHealthBarShowsTheFractionLeftInThreeBands) {
  OpenTurrets();
  struct Step {
    float damage;
    float fill;
    Color colour;
  };
  const Color green{0, 1, 0, 1}, yellow{1, 235.0f / 255, 4.0f / 255, 1}, red{1, 0, 0, 1};
  const Step steps[] = {{10, 0.9f, green}, {15, 0.75f, yellow}, {49, 0.26f, yellow}, {1, 0.25f, red}, {20, 0.05f, red}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.fill);
    Hit("Core", s.damage);
    EXPECT_NEAR(Bar().fillAmount(), s.fill, 1e-5f);
    EXPECT_EQ(Bar().color, s.colour);
  }
  EXPECT_EQ(Manager().enemyCount, 0);
}

TEST_F(TurretGroupTest, TheControllersDeathIsCountedAndTakesItsLiveTurretsDown) {
  OpenTurrets();
  engine::ObjectRef<engine::GameObject> a = &At("TurretA"), b = &At("TurretB"), stray = &At("Stray"), core = &At("Core");
  // One turret of the group destroyed beforehand changes nothing for the controller.
  Hit("TurretA", 30);
  EXPECT_FLOAT_EQ(float(engine::Time::timeScale()), 0.3f) << "a turret's death plays the slow motion";
  EXPECT_EQ(Manager().enemyCount, 0) << "and is not counted";
  ASSERT_EQ(RootsNamed("Wreck").size(), 1u);
  Frames(1);
  EXPECT_FALSE(a);

  const Vector3 bAt = Pos("TurretB");
  Hit("Core", 100);
  EXPECT_EQ(Manager().enemyCount, 1) << "the group's one counted death";
  EXPECT_EQ(RootsNamed("Scrap").size(), 1u);
  ASSERT_EQ(RootsNamed("Wreck").size(), 2u) << "the remaining turret leaves its own dead body";
  EXPECT_LT(Flat(RootsNamed("Wreck")[1]->transform().position(), bAt), 1e-4f);
  EXPECT_TRUE(Get<combat::GunController>("TurretB").dead());
  EXPECT_FLOAT_EQ(Get<shooter::ThirdPersonCamera>("Level/PlayerCamera").shakeIntensity(), 0.5f);
  Hit("Core", 100);
  EXPECT_EQ(Manager().enemyCount, 1);
  Frames(1);
  EXPECT_FALSE(core);
  EXPECT_FALSE(b);
  EXPECT_TRUE(stray) << "a turret of no group survives";
}

TEST_F(TurretGroupTest, ATurretKilledEarlierInTheFrameOrListedTwiceDiesOnce) {
  OpenTurrets();
  Core().Guns = {&Turret("TurretA"), &Turret("TurretB"), &Turret("TurretB"), nullptr};
  Hit("TurretA", 30);  // killed this frame: still there when the controller dies
  Hit("Core", 100);
  EXPECT_EQ(RootsNamed("Wreck").size(), 2u) << "one dead body per turret";
  EXPECT_EQ(Manager().enemyCount, 1);
  Turret("TurretB").Die();
  EXPECT_EQ(RootsNamed("Wreck").size(), 2u);
}

TEST_F(TurretGroupTest, TheSharedFlagStaysAsItWasWhenTheControllerDies) {
  for (bool inRange : {true, false}) {
    SCOPED_TRACE(inRange);
    OpenTurrets();
    if (inRange) {
      PlacePlayer(Pos("Core") + Vector3(0, 0, -5));
    }
    Frames(1);
    EXPECT_EQ(CanShootNow(), inRange);
    const Vector3 core = Pos("Core");
    Hit("Core", 100);
    Frames(1);
    PlacePlayer(core + Vector3(0, 0, inRange ? -30.0f : -5.0f));
    RunFor(1);
    EXPECT_EQ(CanShootNow(), inRange);
  }
}

TEST_F(TurretGroupTest, WithTwoControllersTheLastToRunDecides) {
  OpenTurrets();
  // A second controller far from the player, made after the first: its frame step runs later.
  engine::GameObject& far = w.CreateObject("FarCore");
  far.transform().SetPosition(Vector3(0, 0, 60));
  auto* second = far.AddComponent<combat::CenteralizedEnemyController>();
  second->Health = 10;
  second->PlayerDetectionRange = 15;
  PlacePlayer(Pos("Core") + Vector3(0, 0, -5));
  Frames(2);
  EXPECT_FALSE(CanShootNow()) << "the far controller wrote last";
  w.Destroy(&far);
  Frames(2);
  EXPECT_TRUE(CanShootNow());
}

}  // namespace
}  // namespace combattest
