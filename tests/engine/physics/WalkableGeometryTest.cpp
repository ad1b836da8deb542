// The static solid colliders marked walkable, as world-space triangles for the navigation bake.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"
#include "physics/StaticGeometry.h"

using namespace physicstest;

namespace {

// Pairs one scene object with the triangles expected from it. The count is checked first; the
// bounds and the number of upward faces matter only when that count is not zero.
struct WalkableCase {
  const char* name;
  const char* object;  // one scene object, as scene data
  size_t triangles;    // 0: none expected
  Vector3 lo, hi;      // world bounds of the triangles
  int facingUp;        // triangles whose normal points straight up (counter-clockwise seen from above)
};

class Walkable : public PhysicsTest, public ::testing::WithParamInterface<WalkableCase> {};

TEST_P(Walkable, StaticSolidWalkableCollidersGiveWorldTriangles) {
  const WalkableCase& c = GetParam();
  // The case holds a bare object, so it is wrapped in an "objects" array to form a complete scene.
  BuildResult r = Build(Json::parse(std::string(R"({"objects": [)") + c.object + "]}"));
  ASSERT_TRUE(r.ok()) << r.errors[0].ToString();
  const TriangleSoup soup = CollectWalkableGeometry(w);
  ASSERT_EQ(soup.triangles.size(), c.triangles);
  // With no triangles the bounds below would keep their start values and could not match the case.
  if (c.triangles == 0) return;
  // Start values far outside the scenes used here, so the first vertex replaces both.
  Vector3 lo(1e9f), hi(-1e9f);
  int up = 0;
  for (auto& t : soup.triangles) {
    // The cast turns a negative index into a huge one, so this single comparison catches both ends
    // of the range. It has to be fatal, because the indices are used right after it.
    for (int i : t) ASSERT_LT(size_t(i), soup.vertices.size());
    const Vector3 a = soup.vertices[size_t(t[0])], b = soup.vertices[size_t(t[1])], d = soup.vertices[size_t(t[2])];
    for (Vector3 p : {a, b, d}) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // The cross product follows the winding, so a triangle wound the other way points down and is
    // not counted. The ramp's first triangle gives (-8, 16, 0), whose normalized y is about 0.894,
    // so it stays under the limit.
    if (math::Normalized(glm::cross(b - a, d - a)).y > 0.999f) ++up;
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(lo[k], c.lo[k], 1e-3) << "axis " << k;
    EXPECT_NEAR(hi[k], c.hi[k], 1e-3) << "axis " << k;
  }
  EXPECT_EQ(up, c.facingUp);
}

// The bounds come from the object's transform: a box of size 10 at scale 2 spans -10 to 10, and
// its height of 1 around y = -0.5 spans -1 to 0. Its 6 faces give 12 triangles, 2 of them on top.
// An inactive parent does not exclude a collider, as the Deck shows, but a disabled collider
// component is left out, and so is a body even when it is kinematic.
INSTANTIATE_TEST_SUITE_P(
    Physics, Walkable,
    ::testing::Values(
        WalkableCase{"ScaledFloorBox",
                     R"({"name": "Floor", "position": [0, -0.5, 0], "scale": [2, 1, 2],
                         "components": [{"type": "BoxCollider", "fields": {"size": [10, 1, 10]}}]})",
                     12, {-10, -1, -10}, {10, 0, 10}, 2},
        WalkableCase{"PlaneInASwitchedOffLevel",
                     R"({"name": "Level2", "active": false, "children": [{"name": "Deck", "position": [100, 5, 0],
                         "rotation": [0, 90, 0], "components": [{"type": "MeshCollider", "fields": {"primitive": "Plane"}}]}]})",
                     2, {95, 5, -5}, {105, 5, 5}, 2},
        WalkableCase{"MeshRampAsWritten",
                     R"({"name": "Ramp", "components": [{"type": "MeshCollider", "fields": {
                         "vertices": [[0, 0, 0], [4, 2, 0], [4, 2, 4], [0, 0, 4]], "triangles": [0, 3, 2, 0, 2, 1]}}]})",
                     2, {0, 0, 0}, {4, 2, 4}, 0},
        WalkableCase{"CubePrimitive",
                     R"({"name": "Block", "position": [0, 0.5, 0], "components": [{"type": "MeshCollider", "fields": {"primitive": "Cube"}}]})",
                     12, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, 2},
        WalkableCase{"Rock", R"({"name": "Rock", "position": [5, 1, 5], "components": [{"type": "SphereCollider"}]})",
                     80, {4.5f, 0.5f, 4.5f}, {5.5f, 1.5f, 5.5f}, 0},
        WalkableCase{"NotTriggersOrUnwalkable",
                     R"({"name": "Zone", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}],
                         "children": [{"name": "Decor", "components": [{"type": "BoxCollider", "fields": {"Walkable": false}}]}]})",
                     0, {}, {}, 0},
        WalkableCase{"NotBodiesControllersOrSwitchedOff",
                     R"({"name": "Crate", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}, {"type": "BoxCollider"}],
                         "children": [{"name": "Player", "components": [{"type": "CharacterController"}]},
                                      {"name": "Off", "components": [{"type": "BoxCollider", "enabled": false}]}]})",
                     0, {}, {}, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
