// Enemy bullets: the first solid contact leaves the impact effect, hits the struck object (the body's
// object) and removes the bullet; a character with a motor pays the damage twice.
#include <gtest/gtest.h>

#include "combat/CombatScene.h"
#include "combat/CustomBulletController.h"
#include "physics/Rigidbody.h"
#include "presentation/ParticleEffect.h"
#include "scene/AssetLibrary.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"

namespace combattest {
namespace {

using engine::Vector3;
using kittest::HitLog;

// Fires single bullets from chosen points in the "Bullets" scene and checks who was notified, who
// lost health and what was left behind. Fire makes the bullet and returns a reference that turns
// false on its removal; UntilGone steps the world until then and leaves the last pose seen in
// lastPose. HitLog on the scene's objects records notifications, which the tests compare with the
// health actually lost.
class BulletTest : public CombatScene {
 protected:
  void SetUp() override {
    Load("Bullets");
    Frames(1);
  }
  /// Fires an enemy bullet from a point at a speed in m/s, facing where it flies.
  engine::ObjectRef<engine::GameObject> Fire(Vector3 from, Vector3 velocity) {
    auto asset = engine::AssetLibrary::Of(w).Template("EnemyBullet");
    engine::GameObject* bullet = engine::Instantiate(engine::Prefab(asset), from, engine::math::LookRotation(velocity));
    // Setting the velocity directly makes the speed independent of the bullet's mass.
    bullet->GetComponent<engine::Rigidbody>()->SetVelocity(velocity);
    return bullet;
  }
  /// Steps until the bullet is gone (at most 2 s); false if it never struck.
  bool UntilGone(const engine::ObjectRef<engine::GameObject>& bullet, double dt = 0.02) {
    // The bound counts steps, not time: 100 steps are 2 s at 0.02 and 10 s at 0.1.
    for (int i = 0; i < 100 && bullet; ++i) {
      // Read before the step, because the bullet may be gone after it; the value kept is the pose
      // before the final step.
      if (bullet) lastPose = {bullet->transform().position(), bullet->transform().rotation()};
      w.Step(dt);
    }
    return !bullet;
  }
  float Health(const std::string& who) { return Get<shooter::CharacterHealth>(who).health(); }
  struct Pose {
    Vector3 position{0};
    engine::Quaternion rotation{1, 0, 0, 0};
  } lastPose;
};

TEST_F(BulletTest, MotorObjectPaysTwice) {
  ASSERT_TRUE(UntilGone(Fire({0, 1, 5}, {0, 0, -30})));
  EXPECT_FLOAT_EQ(Health("Player"), 80) << "once through the hit handling, once dealt directly";
  auto& log = Get<HitLog>("Player");
  // One notification against 20 health lost: the second payment of 10 bypasses the hit receivers.
  // The assert also guards the access to the first entry.
  ASSERT_EQ(log.count(), 1);
  const auto& hit = log.hits[0];
  EXPECT_EQ(hit.damage, 10);
  EXPECT_EQ(hit.hitType, shooter::HitType::Rifle);
  EXPECT_EQ(hit.reactionDelay, 1.0f);
  EXPECT_EQ(hit.normal, Vector3(0));
  EXPECT_FALSE(hit.target) << "a bullet names no target";
  EXPECT_EQ(log.attackers[0], "EnemyBullet") << "the bullet is still there while receivers run";
  EXPECT_NEAR(hit.position.z, 0.4f, 0.06f) << "the first contact point, on the capsule's front";
  EXPECT_EQ(Get<shooter::CharacterMotor>("Player").hitReactionCount(), 1);
  EXPECT_EQ(Get<HitLog>("Player/Backpack").count(), 0);
}

TEST_F(BulletTest, OtherObjectOfThePlayerOnlyNotified) {
  // Coming from behind, the bullet meets the backpack before the player's capsule.
  ASSERT_TRUE(UntilGone(Fire({0, 1.2f, -5}, {0, 0, 30})));
  EXPECT_EQ(Get<HitLog>("Player/Backpack").count(), 1);
  EXPECT_EQ(Get<HitLog>("Player").count(), 0);
  EXPECT_FLOAT_EQ(Health("Player"), 100);
}

TEST_F(BulletTest, HurtsTheEnemyItTouchesFirst) {
  // The start lies on the far side of the player and the bullet flies outwards, so it cannot touch
  // the player on its way.
  ASSERT_TRUE(UntilGone(Fire({5, 1, 0}, {30, 0, 0})));
  ASSERT_EQ(Get<HitLog>("Drone").count(), 1);
  EXPECT_EQ(Get<HitLog>("Drone").hits[0].damage, 10);
  ASSERT_TRUE(UntilGone(Fire({-5, 1, 0}, {-30, 0, 0})));
  EXPECT_FLOAT_EQ(Health("Soldier"), 30) << "an enemy character with a motor pays twice as well";
  EXPECT_FLOAT_EQ(Health("Player"), 100) << "the bullets started clear of the player";
}

TEST_F(BulletTest, StruckObjectIsTheBodysObject) {
  ASSERT_TRUE(UntilGone(Fire({0, 1, 5}, {0, 0, 30})));
  EXPECT_EQ(Get<HitLog>("Crate").count(), 1);
  EXPECT_EQ(Get<HitLog>("Crate/Lid").count(), 0);
}

TEST_F(BulletTest, TriggersDoNotCount) {
  ASSERT_TRUE(UntilGone(Fire({0, 1, -3}, {0, 0, -30})));
  EXPECT_EQ(Get<HitLog>("Mist").count(), 0);
  // The hit on the wall proves that the bullet flew through the mist instead of ending there.
  EXPECT_EQ(Get<HitLog>("Wall").count(), 1);
}

TEST_F(BulletTest, EffectAtTheBulletsPose) {
  ASSERT_TRUE(UntilGone(Fire({0, 1, -3}, {0, 0, -30})));
  auto effects = w.FindObjectsOfType<engine::ParticleEffect>();
  ASSERT_EQ(effects.size(), 1u);
  engine::Transform& spark = effects[0]->transform();
  EXPECT_EQ(spark.gameObject().name(), "Spark");
  // At 30 m/s a bullet covers 0.6 m in one 0.02 s step, which the tolerance has to cover.
  EXPECT_NEAR(spark.position().z, -9.5f, 0.7f) << "where the bullet struck the wall";
  EXPECT_NEAR(spark.position().y, 1, 1e-3);
  EXPECT_NEAR(engine::math::Angle(spark.rotation(), lastPose.rotation), 0, 1) << "facing as the bullet flew";
}

TEST_F(BulletTest, FirstContactOnlyInAFrameOfManySteps) {
  // The removed bullet can stay in contact for the remaining physics steps of the frame, so a
  // count of 1 shows that later contacts are ignored.
  ASSERT_TRUE(UntilGone(Fire({0, 1, -8.5f}, {0, 0, -5}), 0.1));  // five physics steps a frame
  EXPECT_EQ(Get<HitLog>("Wall").count(), 1);
  EXPECT_EQ(w.FindObjectsOfType<engine::ParticleEffect>().size(), 1u);
}

TEST_F(BulletTest, FliesOnUntilItStrikes) {
  auto bullet = Fire({50, 1, 50}, {0, 0, 10});
  // 50 frames are 1 s, or 10 m of free flight.
  Frames(50);
  EXPECT_TRUE(bullet) << "no lifetime of its own";
  EXPECT_FALSE(bullet->GetComponent<combat::CustomBulletController>()->struck());
}

}  // namespace
}  // namespace combattest
