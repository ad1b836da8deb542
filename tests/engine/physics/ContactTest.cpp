// OnCollisionEnter: who hears it, what it says (contact points, normals, struck object, relative
// velocity), layers that pass through, and callbacks that change the scene.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

TEST_F(PhysicsTest, BoxLandingOnAFloorReportsItsContactsToBothSides) {
  Load("contacts.json");
  Recorder& crate = Get<Recorder>("Crate");
  Recorder& floor = Get<Recorder>("Floor");
  for (int i = 0; i < 100 && crate.hits.empty(); ++i) Steps(1);
  Steps(30);
  ASSERT_EQ(crate.hits.size(), 1u);  // it lands and rests: one enter
  const HitRecord& c = crate.hits[0];
  EXPECT_EQ(c.collider, "Floor");
  EXPECT_EQ(c.struck, "Floor");
  EXPECT_FALSE(c.hasRigidbody);
  ASSERT_GE(c.points.size(), 1u);
  ASSERT_LE(c.points.size(), 4u);
  for (size_t i = 0; i < c.points.size(); ++i) {
    EXPECT_NEAR(c.points[i].y, 0, 0.03);
    EXPECT_LE(std::abs(c.points[i].x), 0.51f);
    EXPECT_LE(std::abs(c.points[i].z), 0.51f);
    EXPECT_GT(c.normals[i].y, 0.99f);  // from the floor towards the crate
  }
  // It fell 1.5 m: about sqrt(2 g h) = 5.4 m/s, the floor rising towards it.
  EXPECT_GT(c.relativeVelocity.y, 4.5f);
  EXPECT_LT(c.relativeVelocity.y, 6.0f);

  // The floor hears the collider on the child and the body's object as the struck one.
  ASSERT_EQ(floor.hits.size(), 1u);
  const HitRecord& f = floor.hits[0];
  EXPECT_EQ(f.collider, "Shell");
  EXPECT_EQ(f.struck, "Crate");
  EXPECT_TRUE(f.hasRigidbody);
  // Its points are on the crate's bottom, which may have sunk in by up to one step's fall.
  ASSERT_EQ(f.points.size(), c.points.size()) << "the same contact seen from the other side";
  for (size_t i = 0; i < f.normals.size(); ++i) {
    EXPECT_LT(f.normals[i].y, -0.99f);
    EXPECT_NEAR(f.points[i].y, f.separations[i], 0.01);
    EXPECT_GT(f.separations[i], -0.12f);
  }
  EXPECT_LT(f.relativeVelocity.y, -4.5f);
  EXPECT_EQ(f.step, c.step);
}

TEST_F(PhysicsTest, CallbacksMayRemoveSwitchOffAndCreate) {
  Load("contacts.json");
  ObjectRef<GameObject> crate = &Obj("Crate");
  GameObject* made = nullptr;
  Get<Recorder>("Crate").onHit = [&](Recorder& self, const Collision& c) {
    Destroy(&self.gameObject());
    c.collider->gameObject().SetActive(false);  // the floor
    made = Instantiate(Template("Bullet"), {0, 5, 0}, math::Identity());
  };
  for (int i = 0; i < 100 && crate; ++i) Steps(1);
  EXPECT_FALSE(crate);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(physics().objectCount(), 1u);  // the new bullet; the floor is off, the crate gone
  auto found = physics().OverlapSphere({0, 5, 0}, 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), made);
  Steps(10);
}

TEST_F(PhysicsTest, IgnoredLayersPassThroughUntilCollidingAgain) {
  Load("contacts.json");
  GameObject& crate = Obj("Crate");
  crate.SetLayer(9);
  physics().IgnoreLayerCollision(0, 9);
  Steps(60);
  EXPECT_LT(crate.transform().position().y, -1.0f);
  EXPECT_TRUE(Get<Recorder>("Crate").hits.empty());

  physics().IgnoreLayerCollision(0, 9, false);
  crate.transform().SetPosition({0, 2, 0});
  Get<Rigidbody>("Crate").SetVelocity(Vector3(0));
  Steps(60);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(Get<Recorder>("Crate").hits.size(), 1u);
}

}  // namespace
