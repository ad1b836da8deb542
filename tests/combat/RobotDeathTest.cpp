// Deaths of the gun robots as the level sees them: a hit taking health to exactly 0 kills; the drone
// reports a counted death and then the slow-motion effect, the big robot the counted death only; each
// leaves its dead body at its pose and is removed at the end of the frame, and reports once whatever
// killed it.
#include <gtest/gtest.h>

#include "combat/RobotScene.h"
#include "scene/AssetLibrary.h"

namespace combattest {
namespace {

using engine::Vector3;

class RobotDeathTest : public RobotScene {
 protected:
  float& HealthOf(const std::string& path) {
    if (auto* d = At(path).GetComponent<combat::DroneAI>()) return d->Health;
    return Get<combat::BigRobotAI>(path).Health;
  }
  std::vector<engine::GameObject*> Wrecks() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : w.roots())
      if (root->name() == "Wreck" && !root->destroyRequested()) out.push_back(root);
    return out;
  }
  /// Sends an EnemyBullet (10 damage) at the object at path from 4 m ahead of it on its way (both robots
  /// start out walking north), and waits for it to strike.
  void Shoot(const std::string& path) {
    const Vector3 at = Pos(path) + Vector3(0, 0.5f, 0);
    auto bullet = engine::Prefab(engine::AssetLibrary::Of(w).Template("EnemyBullet"));
    engine::GameObject* copy = engine::Instantiate(bullet, at + Vector3(0, 0, 4), engine::math::LookRotation({0, 0, -1}));
    copy->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, -40});
    engine::ObjectRef<engine::GameObject> flying = copy;
    ASSERT_TRUE(RunUntil([&] { return !flying; }, 1)) << "the bullet never struck";
  }

  struct Kind {
    const char* scene;
    const char* robot;
    bool killEffect;
  };
  static constexpr Kind kKinds[] = {{"Drones", "DroneA", true}, {"BigRobot", "Robot", false}};
};

TEST_F(RobotDeathTest, AHitToExactlyZeroKillsAndTheDeathIsReportedAsTheLevelCountsIt) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.robot);
    Open(k.scene);
    At(k.robot).transform().SetRotation(engine::math::Euler(0, 30, 0));
    // Halves keep the sums exact: the second hit leaves exactly 0.
    const float health = HealthOf(k.robot);
    Hit(k.robot, health - 0.5f);
    EXPECT_EQ(Manager().enemyCount, 0) << "still alive just above 0";
    EXPECT_EQ(engine::Time::timeScale(), 1);
    const Vector3 at = Pos(k.robot);
    const engine::Quaternion facing = At(k.robot).transform().rotation();
    engine::ObjectRef<engine::GameObject> robot = &At(k.robot);
    Hit(k.robot, 0.5f);
    EXPECT_EQ(Manager().enemyCount, 1);
    EXPECT_FLOAT_EQ(float(engine::Time::timeScale()), k.killEffect ? 0.3f : 1.0f)
        << (k.killEffect ? "the slow motion starts" : "no slow motion for the big robot");
    ASSERT_EQ(Wrecks().size(), 1u);
    EXPECT_LT(glm::length(Wrecks()[0]->transform().position() - at), 1e-4f);
    EXPECT_LT(engine::math::Angle(Wrecks()[0]->transform().rotation(), facing), 0.01f) << "at the robot's pose";
    EXPECT_TRUE(robot) << "removed only at the end of the frame";
    Frames(1);
    EXPECT_FALSE(robot);
    EXPECT_EQ(Wrecks().size(), 1u);
  }
}

TEST_F(RobotDeathTest, ASecondLethalHitInTheSameFrameReportsNothingMore) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.robot);
    Open(k.scene);
    engine::ObjectRef<engine::GameObject> robot = &At(k.robot);
    Hit(k.robot, 1000);
    Detected() = false;
    Hit(k.robot, 1000);  // still there until the frame ends
    EXPECT_EQ(Manager().enemyCount, 1);
    EXPECT_EQ(Wrecks().size(), 1u);
    if (k.killEffect) {
      EXPECT_TRUE(Detected()) << "a dead drone's hit still alerts the drones";
    }
    Frames(1);
    EXPECT_FALSE(robot);
    EXPECT_EQ(Manager().enemyCount, 1);
  }
}

TEST_F(RobotDeathTest, AnEnemyBulletKillsAndReportsLikeAPlayersShot) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.robot);
    Open(k.scene);
    HealthOf(k.robot) = 10;
    engine::ObjectRef<engine::GameObject> robot = &At(k.robot);
    Shoot(k.robot);
    EXPECT_FALSE(robot);
    EXPECT_EQ(Manager().enemyCount, 1);
    EXPECT_EQ(Wrecks().size(), 1u);
    if (k.killEffect) {
      EXPECT_TRUE(Detected()) << "a drone struck by a bullet alerts the drones";
      EXPECT_LT(engine::Time::timeScale(), 1);
    } else {
      EXPECT_EQ(engine::Time::timeScale(), 1);
    }
  }
}

}  // namespace
}  // namespace combattest
