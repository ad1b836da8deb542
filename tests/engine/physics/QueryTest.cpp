// Sphere overlaps, rays and sphere casts: order, one entry per collider, triggers, layers, the
// shooter's own colliders, and colliders that are switched off, inactive or going.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"
#include "physics/Layers.h"
#include "physics/Physics.h"

using namespace physicstest;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Runs overlap, ray and sphere cast queries against two fixture scenes and compares the colliders
// found by object name, distance and order. The parameterised tests load their scene afresh for
// each row and vary only the filters: layer mask, triggers and the shooter to ignore. The plain
// tests cover reach, the listing of several hits, and colliders that change state between two
// queries. Names keeps order and duplicates, so a collider reported twice shows up as a repeated
// name.
std::vector<std::string> Names(const std::vector<Collider*>& list) {
  std::vector<std::string> out;
  for (Collider* c : list) out.push_back(c->gameObject().name());
  return out;
}

// The order of expected counts: the names are matched position by position, not as a set.
struct OverlapCase {
  const char* name;
  uint32_t mask;
  bool triggers;
  std::vector<std::string> expected;
};

class Overlaps : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(Overlaps, EachTouchingColliderOnceNearestSurfaceFirst) {
  Load("overlap.json");
  Steps(1);
  const OverlapCase& c = GetParam();
  // The radius of 4 takes in the twins at 3.0 but not Far, which lies around x = 10 and so is in
  // no expected list.
  EXPECT_THAT(Names(physics().OverlapSphere(Vector3(0), 4, c.mask, c.triggers)), ElementsAreArray(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, Overlaps,
    ::testing::Values(
        // Near 0.5, Crate/A 1.0, Box 1.5, Zone 2.0, Crate/B 2.5, the twins 3.0 in the order they were enabled.
        OverlapCase{"All", Layers::kAll, true, {"Near", "A", "Box", "Zone", "B", "Twin1", "Twin2"}},
        OverlapCase{"NoTriggers", Layers::kAll, false, {"Near", "A", "Box", "B", "Twin1", "Twin2"}},
        OverlapCase{"NotLayer3", Layers::kAll & ~Layers::Mask(3), true, {"Near", "A", "Zone", "B", "Twin1", "Twin2"}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Near's surface is 0.5 away and the next one, Crate/A, 1.0: a radius of 0.6 finds Near alone and
// 0.4 finds nothing.
TEST_F(PhysicsTest, OverlapSphereReachesOnlyAsFarAsItsRadius) {
  Load("overlap.json");
  EXPECT_THAT(Names(physics().OverlapSphere(Vector3(0), 0.6f)), ElementsAre("Near"));
  EXPECT_TRUE(physics().OverlapSphere(Vector3(0), 0.4f).empty());
  EXPECT_THAT(Names(physics().OverlapSphere({10, 0, 0}, 0.1f)), ElementsAre("Far"));
}

// The ray starts at z = 0 and runs along +z, so distance is also the z expected of the hit point.
struct RayCase {
  const char* name;
  bool ignoreTriggers;
  bool ignoreShooter;
  uint32_t mask;
  const char* hit;
  float distance;
};

class Rays : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Rays, ClosestHitSkipsWhatItIsToldTo) {
  Load("raycast.json");
  const RayCase& c = GetParam();
  QueryIgnore ignore;
  // Left at its default, ignore skips nothing, which is what lets the OwnGun row hit the gun.
  if (c.ignoreShooter) ignore = QueryIgnore(Obj("Shooter"));
  auto hit = physics().Raycast({0, 1, 0}, {0, 0, 1}, 100, c.mask, c.ignoreTriggers, ignore);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
  EXPECT_NEAR(hit->distance, c.distance, 1e-3);
  EXPECT_NEAR(hit->point.z, c.distance, 1e-3);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3);
}

// Along the ray lie Gun 0.3, Zone 2.75, Glass 4.4 and Wall 5.9. Each row lifts or sets one filter,
// so the closest collider left changes: the Wall row passes Glass because the default mask leaves
// its layer out, and Layers::kAll brings it back.
INSTANTIATE_TEST_SUITE_P(
    Physics, Rays,
    ::testing::Values(
        // The gun sticks out of the shooter: a shot that does not skip its own colliders hits it.
        RayCase{"OwnGun", true, false, Layers::kDefaultRaycast, "Gun", 0.3f},
        RayCase{"Wall", true, true, Layers::kDefaultRaycast, "Wall", 5.9f},
        RayCase{"Trigger", false, true, Layers::kDefaultRaycast, "Zone", 2.75f},
        RayCase{"IgnoreRaycastLayerAsked", true, true, Layers::kAll, "Glass", 4.4f}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(PhysicsTest, RaycastAllListsEveryColliderOnceNearestFirst) {
  Load("raycast.json");
  // Starts behind the shooter and ignores nobody, so the shooter and its gun are listed as well.
  // The final false lets the trigger Zone in. The direction is deliberately not of unit length.
  auto hits = physics().RaycastAll({0, 1, -5}, {0, 0, 2}, 100, Layers::kAll, false);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_THAT(names, ElementsAre("Shooter", "Gun", "Zone", "Glass", "Wall"));
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
  EXPECT_TRUE(physics().RaycastAll({0, 1, -5}, {0, 0, 1}, 4).empty());  // too short to reach the shooter
}

TEST_F(PhysicsTest, SphereCastStopsWhereTheSphereTouches) {
  Load("raycast.json");
  auto hit = physics().SphereCast({0, 1, 0}, 0.3f, {0, 0, 1}, 100, Layers::kDefaultRaycast, true, Obj("Shooter"));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name(), "Wall");
  // The distance is how far the sphere's centre travels, the wall's face less the radius: 5.9 -
  // 0.3 = 5.6. The point lies on the face itself, at 5.9.
  EXPECT_NEAR(hit->distance, 5.6f, 0.01f);
  EXPECT_NEAR(hit->point.z, 5.9f, 0.01f);
  EXPECT_NEAR(hit->normal.z, -1, 1e-3);
  // Nothing behind the shooter.
  EXPECT_FALSE(physics().SphereCast({0, 1, 0}, 0.3f, {0, 0, -1}, 100, Layers::kAll, true, Obj("Shooter")));
}

TEST_F(PhysicsTest, QueriesSkipCollidersSwitchedOffInactiveOrGoing) {
  Load("raycast.json");
  const QueryIgnore shooter(Obj("Shooter"));
  // Casts the same ray anew at each call, so a different answer can only come from the change made
  // just before it.
  auto first = [&] {
    auto hit = physics().Raycast({0, 1, 0}, {0, 0, 1}, 100, Layers::kDefaultRaycast, true, shooter);
    return hit ? hit->collider->gameObject().name() : std::string("none");
  };
  // Without this starting point a later "none" would prove nothing.
  ASSERT_EQ(first(), "Wall");
  // The static helpers ask the current World.
  auto viaCurrent = Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100, Layers::kDefaultRaycast, true, shooter);
  ASSERT_TRUE(viaCurrent);
  EXPECT_EQ(viaCurrent->collider, &Get<BoxCollider>("Wall"));
  Get<BoxCollider>("Wall").SetEnabled(false);
  EXPECT_EQ(first(), "none");  // at once, no step needed
  Get<BoxCollider>("Wall").SetEnabled(true);
  EXPECT_EQ(first(), "Wall");
  // Here the whole object is switched off while its collider stays enabled; the query has to heed
  // both.
  Obj("Wall").SetActive(false);
  EXPECT_EQ(first(), "none");
  Obj("Wall").SetActive(true);
  EXPECT_EQ(first(), "Wall");
  Destroy(&Obj("Wall"));
  EXPECT_EQ(first(), "none");  // going at the end of the frame: already skipped
  // Finishes the frame, which completes the removal: from here on the object cannot be found by
  // path either.
  Steps(1);
  EXPECT_EQ(first(), "none");
  EXPECT_EQ(w.FindByPath("Wall"), nullptr);
}

}  // namespace
