// Gun parts of a big robot: a hit damages the part only; at 0 health a part tagged "Enemy" raises its
// robot's count, turns "Untagged", leaves its effect unrotated and switches off, while a part without the
// tag dies unseen and uncounted; a destroyed part ignores every later hit.
#include <gtest/gtest.h>

#include "combat/RobotScene.h"
#include "core/World.h"
#include "scene/AssetLibrary.h"

namespace combattest {
namespace {

using engine::Vector3;

class GunPartTest : public RobotScene {
 protected:
  void SetUp() override { Open("BigRobot"); }
  combat::BigRobotAI& Robot() { return Get<combat::BigRobotAI>("Robot"); }
  combat::CustomDamageController& Part(const std::string& name) { return Get<combat::CustomDamageController>("Robot/" + name); }
  std::vector<engine::GameObject*> Effects() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : w.roots())
      if (root->name() == "GunSparks" && !root->destroyRequested()) out.push_back(root);
    return out;
  }
};

TEST_F(GunPartTest, APartIsDestroyedWhenAHitTakesItsHealthToZero) {
  struct Case {
    float damage;
    bool destroyed;
  };
  for (Case c : {Case{5, false}, Case{9.99f, false}, Case{10, true}, Case{25, true}}) {
    SCOPED_TRACE(c.damage);
    Open("BigRobot");
    // A turned robot shows the effect is not given the part's rotation.
    At("Robot").transform().SetRotation(engine::math::Euler(0, 90, 0));
    const Vector3 at = Pos("Robot/GunL");
    Hit("Robot/GunL", c.damage);
    EXPECT_FLOAT_EQ(Part("GunL").Health, 10 - c.damage);
    EXPECT_EQ(Part("GunL").dead(), c.destroyed);
    EXPECT_EQ(Robot().GunsDestroyedCount, c.destroyed ? 1 : 0);
    EXPECT_EQ(At("Robot/GunL").tag(), c.destroyed ? "Untagged" : "Enemy");
    EXPECT_EQ(At("Robot/GunL").activeSelf(), !c.destroyed);
    EXPECT_FLOAT_EQ(Robot().Health, 50) << "a part's hit never reaches the robot";
    EXPECT_FALSE(Robot().attacking());
    ASSERT_EQ(Effects().size(), c.destroyed ? 1u : 0u);
    if (c.destroyed) {
      EXPECT_LT(glm::length(Effects()[0]->transform().position() - at), 1e-4f) << "at the part's position";
      EXPECT_LT(engine::math::Angle(Effects()[0]->transform().rotation(), engine::math::Identity()), 1e-3f)
          << "with no rotation";
    }
  }
}

TEST_F(GunPartTest, ADestroyedPartIgnoresLaterHits) {
  Hit("Robot/GunL", 10);
  ASSERT_TRUE(Part("GunL").dead());
  Hit("Robot/GunL", 10);  // switched off: nothing reaches it
  // Switched back on, the part still takes nothing: it stays destroyed once.
  At("Robot/GunL").SetActive(true);
  Hit("Robot/GunL", 10);
  Frames(1);
  EXPECT_FLOAT_EQ(Part("GunL").Health, 0);
  EXPECT_EQ(Robot().GunsDestroyedCount, 1);
  EXPECT_EQ(Effects().size(), 1u);
  EXPECT_TRUE(At("Robot/GunL").activeSelf()) << "not switched off a second time";
}

TEST_F(GunPartTest, APartWithoutTheEnemyTagDiesUnseenAndUncounted) {
  Hit("Robot/Antenna", 10);
  EXPECT_TRUE(Part("Antenna").dead());
  EXPECT_EQ(Robot().GunsDestroyedCount, 0);
  EXPECT_TRUE(At("Robot/Antenna").activeSelf());
  EXPECT_TRUE(Effects().empty());
  // A part that lost its tag before dying is not counted either.
  At("Robot/GunR").SetTag("Head");
  Hit("Robot/GunR", 10);
  EXPECT_TRUE(Part("GunR").dead());
  EXPECT_EQ(At("Robot/GunR").tag(), "Head");
  EXPECT_EQ(Robot().GunsDestroyedCount, 0);
  Hit("Robot/GunR", 10);
  EXPECT_FLOAT_EQ(Part("GunR").Health, 0) << "dead: later hits change nothing";
}

TEST_F(GunPartTest, EveryDestroyedPartCountsAThirdOneAddsNothingElse) {
  for (const char* part : {"GunL", "GunR", "Back"}) Hit(std::string("Robot/") + part, 10);
  EXPECT_EQ(Robot().GunsDestroyedCount, 3);
  EXPECT_EQ(Effects().size(), 3u);
  PlacePlayer(Pos("Robot") + Vector3(-7, 0, 0));
  RunFor(3);
  EXPECT_FALSE(Robot().standingOff());
  EXPECT_TRUE(Shots().empty());
  EXPECT_FLOAT_EQ(Robot().Health, 50);
}

TEST_F(GunPartTest, AnEnemyBulletStrikingAPartHurtsTheRobotWhoseBodyItBelongsTo) {
  // Physics contacts name the body's object, so a bullet never reaches the part's own handler.
  const Vector3 part = Pos("Robot/GunL");
  auto bullet = engine::Prefab(engine::AssetLibrary::Of(w).Template("EnemyBullet"));
  engine::GameObject* copy = engine::Instantiate(bullet, part + Vector3(0, 0, 3), engine::math::LookRotation({0, 0, -1}));
  copy->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, -30});
  engine::ObjectRef<engine::GameObject> flying = copy;
  ASSERT_TRUE(RunUntil([&] { return !flying; }, 1));
  EXPECT_FLOAT_EQ(Part("GunL").Health, 10);
  EXPECT_FALSE(Part("GunL").dead());
  EXPECT_FLOAT_EQ(Robot().Health, 40) << "the EnemyBullet template's damage";
  EXPECT_TRUE(Robot().attacking());
}

}  // namespace
}  // namespace combattest
