// Scene data the physics cannot use is refused at load with the file, object path and field named,
// and nothing of the scene is left behind.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

// Drives a table of unusable scene files through Build and compares the single error each one must
// give, field by field. The fixture name serves as the file name under bad/ and also as the test's
// name suffix, so it has to be unique and limited to letters, digits and underscores. A separate
// test builds a scene that must load, so that the mass and mesh checks cannot pass by refusing
// kinematic bodies too.
struct BadCase {
  const char* fixture;  // under bad/
  const char* object;
  const char* field;
  const char* says;     // part of the message
};

class BadData : public PhysicsTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadData, IsALoadErrorNamingFileObjectAndField) {
  const BadCase& c = GetParam();
  const std::string file = std::string("bad/") + c.fixture + ".json";
  BuildResult r = Build(ReadFixture(file), file);
  // Stops here unless there is exactly one error, because errors[0] is read next. The message is
  // also built when the list is empty, hence its own check.
  ASSERT_EQ(r.errors.size(), 1u) << (r.errors.empty() ? "" : r.errors[0].ToString());
  const LoadError& e = r.errors[0];
  EXPECT_EQ(e.file, file);
  EXPECT_EQ(e.objectPath, c.object);
  EXPECT_EQ(e.field, c.field);
  EXPECT_THAT(e.message, ::testing::HasSubstr(c.says));
  // Objects built before the bad one was met must be gone too, from the world as well as from the
  // physics.
  EXPECT_EQ(w.objectCount(), 0u);
  EXPECT_EQ(physics().objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Physics, BadData,
                         ::testing::Values(BadCase{"box_size", "Level/Crate", "size", "negative"},
                                           BadCase{"sphere_radius", "Ball", "radius", "-0.5"},
                                           BadCase{"capsule_height", "Pillar", "height", "-2"},
                                           BadCase{"capsule_direction", "Pillar", "direction", "3"},
                                           BadCase{"rigidbody_mass", "Drone", "mass", "above 0"},
                                           BadCase{"mesh_on_dynamic_body", "Car/Body", "vertices", "dynamic Rigidbody"},
                                           BadCase{"mesh_index", "Ramp", "triangles[4]", "index 3"},
                                           BadCase{"mesh_primitive", "Ramp", "primitive", "Sphere"},
                                           BadCase{"detection_mode", "Bullet", "collisionDetectionMode", "Fast"},
                                           BadCase{"controller_radius", "Player", "radius", "above 0"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.fixture); });

TEST_F(PhysicsTest, KinematicBodiesMayHaveNoMassAndCarryMeshes) {
  BuildResult r = Build(ReadFixture("bad/fine.json"), "bad/fine.json");
  for (auto& e : r.errors) ADD_FAILURE() << e.ToString();
  EXPECT_EQ(physics().objectCount(), 2u);
}

}  // namespace
