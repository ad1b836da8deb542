// Fast small bodies: continuous detection against thin walls and capsules, the impulse given in the
// call that instantiates them, bullets passing each other, and shots that leave the scene.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"
#include "physics/Layers.h"

using namespace physicstest;

namespace {

struct ShotCase {
  const char* target;
  float x;       // the target's lane
  float front;   // z of the target's near surface
  float back;    // z of its far surface
  float impulse; // N·s on a 0.1 kg bullet
};

class Shots : public PhysicsTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(Shots, BulletStopsAtTheTargetAndReportsIt) {
  Load("bullets.json");
  const ShotCase& c = GetParam();
  GameObject* bullet = Instantiate(Template("Bullet"), {c.x, 1, 0}, math::Identity());
  ASSERT_NE(bullet, nullptr);
  bullet->GetComponent<Rigidbody>()->AddForce({0, 0, c.impulse}, ForceMode::Impulse);
  Recorder& log = *bullet->GetComponent<Recorder>();
  float furthest = 0;
  for (int i = 0; i < 20; ++i) {
    Steps(1);
    furthest = std::max(furthest, bullet->transform().position().z);
  }
  // Without continuous detection one step (120 m at 6000 m/s) would carry it far past.
  EXPECT_LT(furthest, c.front + 0.01f);
  EXPECT_GT(furthest, c.front - 0.2f);
  ASSERT_FALSE(log.hits.empty());
  EXPECT_EQ(log.hits.front().collider, c.target);
  EXPECT_EQ(log.hits.front().struck, c.target);
  EXPECT_LT(bullet->transform().position().z, c.back);
}

INSTANTIATE_TEST_SUITE_P(Physics, Shots,
                         ::testing::Values(ShotCase{"Wall", 0, 9.95f, 10.05f, 600}, ShotCase{"Wall", 0, 9.95f, 10.05f, 400},
                                           ShotCase{"Post", 10, 9.7f, 10.3f, 600}, ShotCase{"Post", 10, 9.7f, 10.3f, 400},
                                           ShotCase{"Player", 20, 9.7f, 10.3f, 600},
                                           ShotCase{"Player", 20, 9.7f, 10.3f, 400},
                                           ShotCase{"Ball", 30, 9.7f, 10.3f, 600}),
                         [](const auto& caseInfo) {
                           return std::string(caseInfo.param.target) + std::to_string(int(caseInfo.param.impulse));
                         });

TEST_F(PhysicsTest, BulletsMeetingAWallAtAnAngleStopWhereTheyHitIt) {
  Load("bullets.json");
  for (int yaw = -80; yaw <= 80; yaw += 20)
    for (int pitch : {-40, 0, 40}) {
      SCOPED_TRACE(testing::Message() << "yaw " << yaw << " pitch " << pitch);
      const float a = glm::radians(float(yaw)), e = glm::radians(float(pitch));
      const Vector3 dir(std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e));
      const Vector3 aim(0, 1, 9.95f);  // the middle of the wall's near face
      GameObject* bullet = Instantiate(Template("Bullet"), aim - dir * 8.0f, math::Identity());
      bullet->GetComponent<Rigidbody>()->AddForce(dir * 600.0f, ForceMode::Impulse);
      Recorder& log = *bullet->GetComponent<Recorder>();
      float furthest = -100;
      for (int i = 0; i < 5; ++i) {
        Steps(1);
        furthest = std::max(furthest, bullet->transform().position().z);
      }
      EXPECT_LT(furthest, 9.95f);
      ASSERT_FALSE(log.hits.empty());
      EXPECT_EQ(log.hits[0].collider, "Wall");
      ASSERT_FALSE(log.hits[0].points.empty());
      // Where it struck: on the face, by the aim point (the hit is not carried along the wall); a
      // grazing shot touches early, up to its radius times the tangent of the angle of incidence.
      EXPECT_NEAR(log.hits[0].points[0].z, 9.95f, 0.01f);
      EXPECT_LT(glm::length(log.hits[0].points[0] - aim), 0.05f * std::tan(std::acos(dir.z)) + 0.01f);
      Destroy(bullet);
      Steps(1);
    }
}

TEST_F(PhysicsTest, ControllerHitByABulletHearsItAsASolidCapsule) {
  Load("bullets.json");
  GameObject* bullet = Instantiate(Template("Bullet"), {20, 1, 0}, math::Identity());
  bullet->GetComponent<Rigidbody>()->AddForce({0, 0, 600}, ForceMode::Impulse);
  Steps(5);
  Recorder& player = Get<Recorder>("Player");
  ASSERT_EQ(player.hits.size(), 1u);
  EXPECT_EQ(player.hits[0].collider, "Bullet");
  EXPECT_TRUE(player.hits[0].hasRigidbody);
  // Normals point from the other side towards the receiver: from the bullet into the player, and
  // out of the player's surface for the bullet.
  ASSERT_FALSE(player.hits[0].normals.empty());
  EXPECT_GT(player.hits[0].normals[0].z, 0.9f);
  const auto& shot = bullet->GetComponent<Recorder>()->hits;
  ASSERT_EQ(shot.size(), 1u);
  EXPECT_LT(shot[0].normals[0].z, -0.9f);
  EXPECT_NEAR(shot[0].points[0].z, 9.7f, 0.01f);  // on the capsule's surface
}

class FreshBullet : public PhysicsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FreshBullet, TakesItsImpulseInTheCallThatMadeIt) {
  GameObject* bullet = Instantiate(Template(GetParam()), {0, 1, 0}, math::Identity());
  ASSERT_NE(bullet, nullptr);
  auto& rb = *bullet->GetComponent<Rigidbody>();
  rb.AddForce({0, 0, 50}, ForceMode::Impulse);
  EXPECT_NEAR(rb.velocity().z, 500, 1e-3);
  // The body has its sphere already: queries find it.
  auto touching = physics().OverlapSphere({0, 1, 0}, 0.01f);
  ASSERT_EQ(touching.size(), 1u);
  EXPECT_EQ(&touching[0]->gameObject(), bullet);
  Steps(1);
  EXPECT_NEAR(bullet->transform().position().z, 500 * kStep, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Physics, FreshBullet, ::testing::Values("Bullet", "BulletColliderFirst"));

struct LayerCase {
  int layer;
  bool collide;
};

class BulletLayers : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(BulletLayers, BulletsOnTheBulletLayerPassEachOther) {
  GameObject* a = Instantiate(Template("Bullet"), {0, 1, 0}, math::Identity());
  GameObject* b = Instantiate(Template("Bullet"), {0, 1, 2}, math::Identity());
  a->SetLayer(GetParam().layer);
  b->SetLayer(GetParam().layer);
  a->GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
  b->GetComponent<Rigidbody>()->SetVelocity({0, 0, -5});
  Steps(40);
  const bool met = !a->GetComponent<Recorder>()->hits.empty();
  EXPECT_EQ(met, GetParam().collide);
  EXPECT_EQ(a->transform().position().z > b->transform().position().z, !GetParam().collide);
}

INSTANTIATE_TEST_SUITE_P(Physics, BulletLayers,
                         ::testing::Values(LayerCase{Layers::Bullet, false}, LayerCase{Layers::Default, true}),
                         [](const auto& caseInfo) { return caseInfo.param.collide ? "OtherLayer" : "BulletLayer"; });

TEST_F(PhysicsTest, ShotThatHitsNothingIsRemovedAtTheSceneBounds) {
  physics().SetSceneBounds(Vector3(-50), Vector3(50));
  GameObject& far = w.CreateObject("Far");
  far.transform().SetPosition({100, 0, 0});
  far.AddComponent<BoxCollider>();  // static things outside stay
  const size_t before = physics().objectCount();
  ObjectRef<GameObject> bullet = Instantiate(Template("Bullet"), {0, 1, 0}, math::Identity());
  bullet->GetComponent<Rigidbody>()->AddForce({0, 0, 30}, ForceMode::Impulse);  // 300 m/s: 6 m a step
  Steps(5);
  EXPECT_TRUE(bullet);
  Steps(5);
  EXPECT_FALSE(bullet);
  EXPECT_EQ(physics().objectCount(), before);
  EXPECT_NE(w.FindByPath("Far"), nullptr);
}

}  // namespace
