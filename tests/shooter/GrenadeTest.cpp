// Grenades: a throw flies in an arc along the aim; after the fuse the blast hits every object within its
// radius once with an explosion, spares triggers and the thrower, and leaves its effect.
#include <gtest/gtest.h>

#include "presentation/ParticleEffect.h"
#include "shooter/CharacterHealth.h"
#include "shooter/Grenade.h"
#include "shooter/GrenadeThrower.h"
#include "shooter/KitScene.h"

namespace kittest {
namespace {

// Fixture for the grenade tests. The single frame in SetUp counts towards the fuse of the grenade
// that already lies in the scene.
class GrenadeTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Blast");
    Frames(1);
  }
};

TEST_F(GrenadeTest, BlastHitsEveryObjectInReachOnce) {
  // A reference that turns false once the object is gone; a plain pointer would dangle after the
  // blast.
  engine::ObjectRef<engine::GameObject> grenade = &At("Grenade");
  Frames(20);  // 0.42 s: the fuse is 0.5 s
  EXPECT_EQ(Get<HitLog>("Near").count(), 0);
  // Brings the total to 31 frames, or 0.62 s, safely past the fuse.
  Frames(10);
  EXPECT_FALSE(grenade) << "the grenade goes with its blast";
  struct Expect {
    const char* object;
    int hits;
  };
  // TwoColliders shows that hits count per object and not per collider. For the tank, the hit goes
  // to the turret and is not passed up to its parent.
  for (Expect e : {Expect{"Near", 1}, Expect{"TwoColliders", 1}, Expect{"Far", 0}, Expect{"GasCloud", 0},
                   Expect{"Tank/Turret", 1}, Expect{"Tank", 0}})
    EXPECT_EQ(Get<HitLog>(e.object).count(), e.hits) << e.object;
  const auto& hit = Get<HitLog>("Near").hits.at(0);
  EXPECT_EQ(int(hit.hitType), 10);
  EXPECT_EQ(hit.damage, 40);
  EXPECT_EQ(hit.position, engine::Vector3(0, 0.5f, 0));
  EXPECT_EQ(hit.normal, engine::Vector3(0));
  EXPECT_EQ(hit.target.get(), &At("Near"));
  EXPECT_EQ(Get<HitLog>("Near").attackers[0], "") << "a grenade nobody threw has no attacker";
  engine::GameObject* boom = w.FindByPath("Boom");
  ASSERT_NE(boom, nullptr);
  EXPECT_EQ(boom->transform().position(), engine::Vector3(0, 0.5f, 0));
  EXPECT_TRUE(boom->GetComponent<engine::ParticleEffect>()->isPlaying());
}

TEST_F(GrenadeTest, ThrowFliesInAnArcAlongTheAim) {
  ASSERT_TRUE(Get<shooter::GrenadeThrower>("Player").Throw());
  engine::GameObject* thrown = w.FindByPath("ThrownGrenade");
  ASSERT_NE(thrown, nullptr);
  engine::Vector3 start = thrown->transform().position();
  Frames(10);
  engine::Vector3 rising = thrown->transform().position();
  // Fifty frames are 1.0 s, still short of the 1.5 s fuse. With a longer wait the grenade would be
  // gone and the pointer invalid.
  Frames(40);
  engine::Vector3 later = thrown->transform().position();
  EXPECT_GT(rising.y, start.y) << "lifted above the aim";
  EXPECT_LT(later.y, rising.y) << "and falling again";
  EXPECT_GT(later.z - start.z, 3) << "along the aim (+Z)";
  EXPECT_NEAR(later.x, start.x, 0.05f);
}

TEST_F(GrenadeTest, ThrowersBlastSparesTheThrower) {
  auto& thrower = Get<shooter::GrenadeThrower>("Player");
  thrower.ThrowSpeed = 0;  // dropped at the feet
  ASSERT_TRUE(thrower.Throw());
  Frames(80);  // past the 1.5 s fuse
  EXPECT_EQ(w.FindByPath("ThrownGrenade"), nullptr);
  EXPECT_EQ(Get<shooter::CharacterHealth>("Player").health(), 100);
  // The hit on Buddy proves that the blast really took place, so the thrower's full health is not
  // due to a grenade that failed to go off.
  ASSERT_EQ(Get<HitLog>("Buddy").count(), 1);
  EXPECT_EQ(Get<HitLog>("Buddy").attackers[0], "Player");
}

TEST_F(GrenadeTest, ExplodesOnce) {
  auto& grenade = Get<shooter::Grenade>("Grenade");
  grenade.Explode();
  grenade.Explode();
  // Runs 0.8 s, beyond the grenade's own fuse, so neither the second call nor the fuse may add
  // another hit or effect.
  Frames(40);
  EXPECT_EQ(Get<HitLog>("Near").count(), 1);
  EXPECT_EQ(w.FindObjectsOfType<engine::ParticleEffect>().size(), 1u);
}

}  // namespace
}  // namespace kittest
