// Rigidbody settings as game code switches them (gravity, kinematic), explosion pushes, transform
// writes that teleport, and the Bullet body's life following the component's.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

TEST_F(PhysicsTest, GravityAndKinematicSwitchesTakeEffect) {
  Load("body.json");
  GameObject& go = Obj("Body");
  Rigidbody& rb = Get<Rigidbody>("Body");
  go.transform().SetPosition({0, 10, 0});
  Steps(10);
  EXPECT_EQ(go.transform().position().y, 10);
  EXPECT_EQ(rb.velocity(), Vector3(0));

  rb.useGravity = true;
  Steps(25);  // half a second of free fall
  EXPECT_NEAR(rb.velocity().y, -9.81f * 0.5f, 0.05f);
  EXPECT_NEAR(go.transform().position().y, 10 - 0.5f * 9.81f * 0.25f, 0.15f);

  rb.isKinematic = true;
  Steps(1);
  const float heldAt = go.transform().position().y;
  Steps(10);
  EXPECT_EQ(go.transform().position().y, heldAt);
  EXPECT_NEAR(glm::length(rb.velocity()), 0, 1e-4);
  rb.AddForce({0, 100, 0}, ForceMode::Impulse);  // kinematic bodies ignore pushes
  Steps(1);
  EXPECT_EQ(go.transform().position().y, heldAt);

  // Switched back and pushed in the same frame, as game code does when a robot dies.
  rb.isKinematic = false;
  rb.AddForce({0, 20, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.velocity().y, 20, 1e-4);
  Steps(5);
  EXPECT_GT(go.transform().position().y, heldAt + 1.5f);

  // Gravity follows the world's setting.
  physics().SetGravity({0, 0, 0});
  const Vector3 v = rb.velocity();
  Steps(10);
  EXPECT_NEAR(rb.velocity().y, v.y, 1e-3);
}

struct ExplosionCase {
  const char* name;
  Vector3 body;
  float radius;
  float upwards;
  Vector3 direction;  // expected, unit
  float scale;        // expected share of the force
};

class Explosions : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(Explosions, PushAwayFromTheCentreFallingOffWithDistance) {
  Load("body.json");
  const ExplosionCase& c = GetParam();
  GameObject& go = Obj("Body");
  Rigidbody& rb = Get<Rigidbody>("Body");
  go.transform().SetPosition(c.body);
  Steps(1);  // the body takes its new place
  const float force = 40, mass = 2;
  rb.AddExplosionForce(force, Vector3(0), c.radius, c.upwards, ForceMode::Impulse);
  const Vector3 v = rb.velocity();
  EXPECT_NEAR(glm::length(v), force * c.scale / mass, 1e-3);
  if (c.scale > 0) {
    EXPECT_NEAR(glm::dot(math::Normalized(v), c.direction), 1, 1e-4);
    Steps(1);
    EXPECT_GT(glm::dot(go.transform().position() - c.body, c.direction), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Explosions,
    ::testing::Values(ExplosionCase{"Close", {3, 0, 0}, 10, 0, {1, 0, 0}, 0.7f},
                      ExplosionCase{"HalfWay", {0, 0, -5}, 10, 0, {0, 0, -1}, 0.5f},
                      ExplosionCase{"AtTheEdge", {0, 10, 0}, 10, 0, {0, 1, 0}, 0},
                      ExplosionCase{"Beyond", {12, 0, 0}, 10, 0, {1, 0, 0}, 0},
                      ExplosionCase{"NoRadiusFullForce", {50, 0, 0}, 0, 0, {1, 0, 0}, 1},
                      ExplosionCase{"UpwardsLifts", {4, 0, 0}, 10, 4, {0.70710678f, 0.70710678f, 0}, 0.6f},
                      ExplosionCase{"AtTheCentreGoesUp", {0, 0, 0}, 10, 0, {0, 1, 0}, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PhysicsTest, WritingTheTransformTeleportsTheBody) {
  Load("body.json");
  GameObject& go = Obj("Body");
  Rigidbody& rb = Get<Rigidbody>("Body");
  rb.useGravity = true;
  Steps(10);
  const float fallSpeed = rb.velocity().y;
  ASSERT_LT(fallSpeed, -1.5f);
  go.transform().SetPosition({5, 20, 0});
  Steps(1);
  EXPECT_NEAR(go.transform().position().x, 5, 1e-4);
  EXPECT_NEAR(go.transform().position().y, 20 + (fallSpeed - 9.81f * kStep) * kStep, 1e-3);  // it keeps its speed
  EXPECT_NEAR(rb.velocity().y, fallSpeed - 9.81f * kStep, 1e-3);

  // A static collider written by code moves too, and meets static triggers from then on.
  GameObject& door = w.CreateObject("Door");
  door.AddComponent<BoxCollider>();
  GameObject& zone = w.CreateObject("Zone");
  zone.transform().SetPosition({0, 0, 10});
  auto* trigger = zone.AddComponent<BoxCollider>();
  trigger->isTrigger = true;
  Recorder& zoneLog = *zone.AddComponent<Recorder>();
  Steps(1);
  auto hitAt = [&](float z) { return bool(physics().Raycast({0, 5, z}, {0, -1, 0}, 10)); };
  EXPECT_TRUE(hitAt(0));
  door.transform().SetPosition({0, 0, 10});
  Steps(1);
  EXPECT_FALSE(hitAt(0));
  EXPECT_TRUE(hitAt(10));
  EXPECT_EQ(zoneLog.count("enter Door"), 1);

  // Scaling resizes the shape.
  auto top = [&] { return physics().Raycast({0, 5, 10}, {0, -1, 0}, 10)->point.y; };
  EXPECT_NEAR(top(), 0.5f, 1e-3);
  door.transform().SetLocalScale(Vector3(3));
  Steps(1);
  EXPECT_NEAR(top(), 1.5f, 1e-3);
}

TEST_F(PhysicsTest, DeactivationTakesTheBodyOutAndActivationBringsItBackAtItsTransform) {
  Load("body.json");
  GameObject& go = Obj("Body");
  Rigidbody& rb = Get<Rigidbody>("Body");
  rb.SetVelocity({1, 0, 0});
  Steps(5);
  ASSERT_EQ(physics().objectCount(), 1u);
  go.SetActive(false);
  EXPECT_EQ(physics().objectCount(), 0u);
  EXPECT_TRUE(physics().OverlapSphere(go.transform().position(), 0.1f).empty());
  go.transform().SetPosition({0, 0, 7});
  Steps(5);
  go.SetActive(true);
  EXPECT_EQ(physics().objectCount(), 1u);
  EXPECT_EQ(physics().OverlapSphere({0, 0, 7}, 0.1f).size(), 1u);
  EXPECT_EQ(rb.velocity(), Vector3(0));  // back at rest
  Steps(5);
  EXPECT_EQ(go.transform().position(), Vector3(0, 0, 7));
}

TEST_F(PhysicsTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
  Load("contacts.json");
  GameObject& crate = Obj("Crate");
  ObjectRef<Rigidbody> rb = crate.GetComponent<Rigidbody>();
  Destroy(rb.get());
  Steps(1);
  EXPECT_FALSE(rb);
  EXPECT_EQ(physics().objectCount(), 2u);  // the floor and the shell, now static
  EXPECT_EQ(Get<BoxCollider>("Crate/Shell").attachedRigidbody(), nullptr);
  const Vector3 at = crate.transform().position();
  Steps(30);
  EXPECT_EQ(crate.transform().position(), at);

  Destroy(&crate);
  Steps(1);
  EXPECT_EQ(physics().objectCount(), 1u);
}

TEST_F(PhysicsTest, CollidersJoinTheBodyTheyAreParentedUnderAndMeshesFilledLater) {
  Load("contacts.json");
  Steps(1);
  // A static box on its own, then parented under the falling crate: it falls with it.
  GameObject& lid = w.CreateObject("Lid");
  lid.transform().SetPosition({0, 2.6f, 0});
  lid.AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
  Steps(1);
  EXPECT_EQ(physics().objectCount(), 3u);
  lid.transform().SetParent(&Obj("Crate").transform());
  Steps(1);
  EXPECT_EQ(physics().objectCount(), 2u);  // the floor, and the crate with its shell and lid
  EXPECT_EQ(lid.GetComponent<BoxCollider>()->attachedRigidbody(), &Get<Rigidbody>("Crate"));
  Steps(60);
  EXPECT_NEAR(Obj("Crate").transform().position().y, 0.5f, 0.05f);
  EXPECT_NEAR(lid.transform().position().y, 1.1f, 0.05f);

  // A mesh made empty and filled afterwards is simulated from the next step.
  GameObject& ramp = w.CreateObject("Ramp");
  auto* mesh = ramp.AddComponent<MeshCollider>();
  Steps(1);
  EXPECT_EQ(physics().objectCount(), 2u);
  mesh->vertices = {{5, 1, 5}, {7, 1, 5}, {5, 1, 7}};
  mesh->triangles = {0, 2, 1};
  Steps(1);
  EXPECT_EQ(physics().objectCount(), 3u);
  EXPECT_TRUE(physics().Raycast({5.5f, 3, 5.5f}, {0, -1, 0}, 5));
}

}  // namespace
