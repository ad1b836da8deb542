// Shots moved as rays (Rigidbody::swept): where and when they hit, what they
// pass, push and enter, and what becomes of them when they, their colliders or
// what they hit go while they fly.
#include <gmock/gmock.h>

#include <cmath>

#include "engine/physics/PhysicsFixture.h"
#include "physics/Layers.h"

using namespace physicstest;

namespace {

constexpr float kReach = 0.08f;  // the shot's sphere radius
constexpr float kMass = 10;

class Swept : public PhysicsTest {
 protected:
  Swept() { Load("swept.json"); }
  /// A shot at from, launched as the enemies launch theirs: an impulse of mass
  /// × velocity.
  GameObject* Fire(Vector3 from, Vector3 velocity) {
    GameObject* shot = Instantiate(Template("SweptShot"), from, math::Identity());
    if (!shot) throw std::runtime_error("no SweptShot");
    shot->GetComponent<Rigidbody>()->AddForce(velocity * kMass, ForceMode::Impulse);
    return shot;
  }
  Recorder& Log(GameObject* go) { return *go->GetComponent<Recorder>(); }
  int StepNow() { return int(physics().stepCount()); }
};

struct TargetCase {
  const char* target;
  float x;      // the target's lane
  float front;  // z of its near surface on the lane
  float speed;  // m/s along +z from z = 0
};

class SweptTargets : public Swept, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(SweptTargets, ShotHitsInTheStepItReachesTheSurfaceAndBothSidesHearIt) {
  const TargetCase& c = GetParam();
  GameObject* shot = Fire({c.x, 1, 0}, {0, 0, c.speed});
  const int launched = StepNow();
  Steps(30);
  // The step in which its front (the ray's end, one radius beyond its centre)
  // first reaches the surface.
  const int reaching = launched + int(std::ceil((c.front - kReach) / (c.speed * float(kStep))));
  const Recorder& mine = Log(shot);
  ASSERT_EQ(mine.hits.size(), 1u);
  const HitRecord& hit = mine.hits[0];
  EXPECT_EQ(hit.collider, c.target);
  EXPECT_EQ(hit.step, reaching);
  ASSERT_EQ(hit.points.size(), 1u);
  EXPECT_NEAR(glm::length(hit.points[0] - Vector3(c.x, 1, c.front)), 0, 1e-3f);
  EXPECT_NEAR(glm::length(hit.normals[0] - Vector3(0, 0, -1)), 0, 5e-3f);
  EXPECT_NEAR(glm::length(hit.relativeVelocity - Vector3(0, 0, -c.speed)), 0, 1e-3f);
  // It stopped with its front on the surface and stays there.
  EXPECT_NEAR(shot->transform().position().z, c.front - kReach, 1e-3f);
  EXPECT_EQ(shot->GetComponent<Rigidbody>()->velocity(), Vector3(0));

  const Recorder& theirs = Get<Recorder>(c.target);
  ASSERT_EQ(theirs.hits.size(), 1u);
  EXPECT_EQ(theirs.hits[0].collider, "SweptShot");
  EXPECT_TRUE(theirs.hits[0].hasRigidbody);
  EXPECT_EQ(theirs.hits[0].step, reaching);
  EXPECT_NEAR(glm::length(theirs.hits[0].normals[0] - Vector3(0, 0, 1)), 0, 5e-3f);
}

INSTANTIATE_TEST_SUITE_P(Physics, SweptTargets,
                         ::testing::Values(TargetCase{"Wall", 0, 9.95f, 40}, TargetCase{"Wall", 0, 9.95f, 60},
                                           // 1 mm thick, crossed 60 m in one step.
                                           TargetCase{"Sheet", 10, 9.9995f, 3000}, TargetCase{"Post", 20, 9.7f, 60},
                                           TargetCase{"Player", 30, 9.7f, 43}, TargetCase{"Ramp", 40, 10, 57}),
                         [](const auto& caseInfo) {
                           return std::string(caseInfo.param.target) + std::to_string(int(caseInfo.param.speed));
                         });

struct LayerCase {
  const char* name;
  int wallLayer;
  bool ignoreDefault;  // Bullet and Default set to pass each other
  bool hits;
};

class SweptLayers : public Swept, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(SweptLayers, ShotMeetsOnlyWhatItsLayerCollidesWith) {
  const LayerCase& c = GetParam();
  Obj("Wall").SetLayer(c.wallLayer);
  if (c.ignoreDefault) physics().IgnoreLayerCollision(Layers::Bullet, Layers::Default);
  GameObject* shot = Fire({0, 1, 0}, {0, 0, 40});
  Steps(20);
  EXPECT_EQ(Log(shot).hits.size(), c.hits ? 1u : 0u);
  EXPECT_EQ(Get<Recorder>("Wall").hits.size(), c.hits ? 1u : 0u);
  EXPECT_EQ(shot->transform().position().z > 10, !c.hits);
}

INSTANTIATE_TEST_SUITE_P(Physics, SweptLayers,
                         ::testing::Values(LayerCase{"Collides", Layers::Default, false, true},
                                           LayerCase{"IgnoredPair", Layers::Default, true, false},
                                           LayerCase{"OtherLayerStillMet", Layers::Water, true, true},
                                           LayerCase{"BulletLayerPassesItself", Layers::Bullet, false, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Swept, MovableBodyTakesTheShotsMomentumAndAStaticOneStaysPut) {
  Rigidbody& crate = Get<Rigidbody>("Crate");
  GameObject* shot = Fire({50, 1, 0}, {0, 0, 40});
  for (int i = 0; i < 30 && Log(shot).hits.empty(); ++i) Steps(1);
  ASSERT_EQ(Log(shot).hits.size(), 1u);
  EXPECT_TRUE(Log(shot).hits[0].hasRigidbody);
  // 10 kg at 40 m/s into 100 kg: 4 m/s.
  EXPECT_NEAR(crate.velocity().z, 4, 1e-3f);
  EXPECT_NEAR(crate.velocity().x, 0, 1e-3f);
  const float before = crate.transform().position().z;
  Steps(5);
  EXPECT_NEAR(crate.transform().position().z - before, 4 * 5 * float(kStep), 1e-3f);
  EXPECT_EQ(Obj("Wall").transform().position(), Vector3(0, 1, 10));
}

TEST_F(Swept, TriggerCrossedWithinOneStepIsEnteredAndLeftOnBothSides) {
  // 0.8 m a step across a 5 cm volume at z = 5: no step ends inside it.
  GameObject* shot = Fire({60, 1, 0}, {0, 0, 40});
  Steps(30);
  EXPECT_THAT(Log(shot).journal, ::testing::ElementsAre("enter Zone", "exit Zone", "hit Back"));
  EXPECT_THAT(Get<Recorder>("Zone").journal, ::testing::ElementsAre("enter SweptShot", "exit SweptShot"));
}

TEST_F(Swept, TriggerFlownThroughIsEnteredOnceStayedInAndLeftOnce) {
  GameObject* shot = Fire({70, 1, 0}, {0, 0, 40});
  Steps(30);
  const Recorder& room = Get<Recorder>("Room");
  for (const Recorder* r : {static_cast<const Recorder*>(&Log(shot)), &room}) {
    const std::string other = r == &room ? "SweptShot" : "Room";
    EXPECT_EQ(r->count("enter " + other), 1);
    EXPECT_EQ(r->count("exit " + other), 1);
    // Ends inside the 4 m room after steps 4 to 8 (3.2 m to 6.4 m): stays after
    // each but the first.
    EXPECT_EQ(r->count("stay " + other), 4);
  }
}

TEST_F(Swept, ShotMadeInsideATriggerEntersItInItsFirstStep) {
  GameObject* shot = Fire({70, 1, 5}, Vector3(0));
  Steps(1);
  EXPECT_THAT(Log(shot).journal, ::testing::ElementsAre("enter Room"));
  EXPECT_THAT(Get<Recorder>("Room").journal, ::testing::ElementsAre("enter SweptShot"));
  Steps(2);
  EXPECT_EQ(Log(shot).stays, 2);
  Destroy(shot);
  Steps(1);
  EXPECT_EQ(Get<Recorder>("Room").exits, 1);
}

TEST_F(Swept, ShotRemovedByItsHitHandlerIsDeliveredOnce) {
  // One frame of five fixed steps; it hits the 10 cm wall in the second, the 1
  // mm sheet behind is never reached.
  Obj("Sheet").transform().SetPosition({0, 1, 10.5f});
  GameObject* shot = Fire({0, 1, 0}, {0, 0, 300});
  Log(shot).onHit = [](Recorder& r, const Collision&) { Destroy(&r.gameObject()); };
  w.Step(5 * kStep);
  Steps(5);
  EXPECT_EQ(Get<Recorder>("Wall").hits.size(), 1u);
  EXPECT_TRUE(Get<Recorder>("Sheet").hits.empty());
  EXPECT_EQ(physics().sweptCount(), 0u);
}

TEST_F(Swept, ShotRemovedByTheSideThatHearsFirstIsNotTold) {
  // The wall was made first, so it hears first.
  Get<Recorder>("Wall").onHit = [](Recorder&, const Collision& c) { Destroy(c.gameObject); };
  GameObject* shot = Fire({0, 1, 0}, {0, 0, 300});
  int heard = 0;  // the shot's recorder goes with it
  Log(shot).onHit = [&](Recorder&, const Collision&) { ++heard; };
  Steps(3);
  EXPECT_EQ(Get<Recorder>("Wall").hits.size(), 1u);
  EXPECT_EQ(heard, 0);
}

TEST_F(Swept, ShotRemovedOnEnteringATriggerDoesNotHitWhatLiesBeyondInThatStep) {
  Get<Recorder>("Zone").DestroyOtherOnEnter = true;
  // 12 m in the first step: through the zone at z = 5 and into the wall at z
  // = 10.
  GameObject* shot = Fire({60, 1, 0}, {0, 0, 600});
  int heard = 0;
  Log(shot).onHit = [&](Recorder&, const Collision&) { ++heard; };
  Log(shot).onEnter = [&](Recorder&, Collider&) { ++heard; };
  Steps(2);
  // The zone, made first, hears first and removes it: the shot hears neither
  // the enter nor the hit, and the zone hears it leave as it goes.
  EXPECT_THAT(Get<Recorder>("Zone").journal, ::testing::ElementsAre("enter SweptShot", "exit SweptShot"));
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(physics().sweptCount(), 0u);
}

TEST_F(Swept, ShotRemovedByAnotherShotsHitIsNotDelivered) {
  GameObject* first = Fire({-1, 1, 0}, {0, 0, 300});
  ObjectRef<GameObject> second = Fire({1, 1, 0}, {0, 0, 300});
  Log(first).onHit = [&](Recorder&, const Collision&) { Destroy(second.get()); };
  Steps(3);
  EXPECT_EQ(Log(first).hits.size(), 1u);
  EXPECT_EQ(Get<Recorder>("Wall").hits.size(), 1u);
  EXPECT_FALSE(second);
}

struct GoneCase {
  const char* name;
  std::function<void(GameObject&)> act;
  size_t sweptAfter;
};

class SweptGone : public Swept, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(SweptGone, ShotLostMidFlightIsDroppedSafely) {
  GameObject* shot = Fire({0, 1, 0}, {0, 0, 40});
  Steps(3);
  GetParam().act(*shot);
  Steps(30);
  EXPECT_TRUE(Get<Recorder>("Wall").hits.empty());
  EXPECT_EQ(physics().sweptCount(), GetParam().sweptAfter);
  // Others fly on as before.
  GameObject* next = Fire({0, 1, 0}, {0, 0, 40});
  Steps(30);
  EXPECT_EQ(Log(next).hits.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SweptGone,
    ::testing::Values(
        GoneCase{"ObjectRemoved", [](GameObject& go) { Destroy(&go); }, 0},
        GoneCase{"ObjectDeactivated", [](GameObject& go) { go.SetActive(false); }, 0},
        GoneCase{"RigidbodyDisabled", [](GameObject& go) { go.GetComponent<Rigidbody>()->SetEnabled(false); }, 0},
        // Without its sphere it strikes nothing and flies on.
        GoneCase{"ColliderRemoved", [](GameObject& go) { Destroy(go.GetComponent<SphereCollider>()); }, 1},
        GoneCase{"ColliderDisabled", [](GameObject& go) { go.GetComponent<SphereCollider>()->SetEnabled(false); }, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Swept, ShotFallsAndSlowsAsABodyWithTheSameSettingsWould) {
  GameObject* shot = Fire({200, 50, 0}, {3, 10, 40});
  Rigidbody& swept = *shot->GetComponent<Rigidbody>();
  swept.useGravity = true;
  swept.drag = 0.5f;
  GameObject& ball = w.CreateObject("Ball");
  ball.transform().SetPosition({220, 50, 0});
  ball.AddComponent<SphereCollider>()->radius = kReach;
  Rigidbody& body = *ball.AddComponent<Rigidbody>();
  body.mass = kMass;
  body.drag = 0.5f;
  body.angularDrag = 0;
  body.AddForce(Vector3(3, 10, 40) * kMass, ForceMode::Impulse);
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    SCOPED_TRACE(i);
    ASSERT_NEAR(glm::length(shot->transform().position() - ball.transform().position() + Vector3(20, 0, 0)), 0, 2e-3f);
    ASSERT_NEAR(glm::length(swept.velocity() - body.velocity()), 0, 1e-3f);
  }
}

TEST_F(Swept, QueriesSeeAShotAsItsSphere) {
  GameObject* shot = Fire({200, 1, 0}, Vector3(0));
  Steps(1);
  auto hit = physics().Raycast({200, 1, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->collider->gameObject(), shot);
  EXPECT_NEAR(hit->distance, 5 - kReach, 1e-4f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
  EXPECT_FALSE(physics().Raycast({200, 1, -5}, {0, 0, 1}, PhysicsWorld::kInfinity, ~Layers::Mask(Layers::Bullet)));
  EXPECT_FALSE(physics().Raycast({200.1f, 1, -5}, {0, 0, 1}));  // passes beside it
  EXPECT_EQ(physics().RaycastAll({200, 1, -5}, {0, 0, 1}).size(), 1u);
  auto cast = physics().SphereCast({200.15f, 1, -5}, 0.1f, {0, 0, 1});
  ASSERT_TRUE(cast);
  EXPECT_EQ(&cast->collider->gameObject(), shot);
  auto near = physics().OverlapSphere({200, 1, 0.5f}, 0.45f);
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(&near[0]->gameObject(), shot);
  EXPECT_TRUE(physics().OverlapSphere({200, 1, 0.5f}, 0.4f).empty());
}

TEST_F(Swept, ShotThatLeavesTheSceneBoundsIsRemovedAndNoBulletObjectIsMade) {
  physics().SetSceneBounds(Vector3(-100), Vector3(100));
  const size_t before = physics().objectCount();
  ObjectRef<GameObject> shot = Fire({200 - 150, 1, 0}, {0, 300, 0});
  EXPECT_EQ(physics().objectCount(), before);
  EXPECT_EQ(physics().sweptCount(), 1u);
  Steps(10);
  EXPECT_TRUE(shot);
  Steps(10);
  EXPECT_FALSE(shot);
  EXPECT_EQ(physics().sweptCount(), 0u);
}

TEST_F(Swept, ShotMadeTouchingASolidStrikesItInItsFirstStep) {
  // Its centre 5 cm before the wall's face, flying away from it: a ray would
  // never meet it.
  GameObject* shot = Fire({0, 1, 9.9f}, {0, 0, -40});
  const int launched = StepNow();
  Steps(1);
  ASSERT_EQ(Log(shot).hits.size(), 1u);
  EXPECT_EQ(Log(shot).hits[0].collider, "Wall");
  EXPECT_EQ(Log(shot).hits[0].step, launched + 1);
  EXPECT_NEAR(Log(shot).hits[0].normals[0].z, -1, 1e-3f);
  EXPECT_NEAR(shot->transform().position().z, 9.9f, 1e-4f);
}

}  // namespace
