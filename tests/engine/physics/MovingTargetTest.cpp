// Fast shots at bodies that move between steps, as robots walked by their agents do: the shot must be
// reported as a hit even when the target has moved on before the next step looks at contacts.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

struct MovingCase {
  const char* name;
  float speed;  // metres per second the target moves along the shot (negative: towards it)
  float impulse;
};

class MovingTargets : public PhysicsTest, public ::testing::WithParamInterface<MovingCase> {};

TEST_P(MovingTargets, ShotIsReportedOnceByTheTargetItReached) {
  const MovingCase& c = GetParam();
  ASSERT_TRUE(Build(Json::parse(R"({"objects": [
    {"name": "Runner", "position": [0, 1, 10], "components": [
      {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
      {"type": "BoxCollider", "fields": {"size": [1, 2, 1]}},
      {"type": "Recorder"}]}]})")).ok());
  GameObject& runner = Obj("Runner");
  GameObject* bullet = Instantiate(Template("Bullet"), {0, 1, 0}, math::Identity());
  ASSERT_NE(bullet, nullptr);
  ObjectRef<GameObject> shot(bullet);
  Recorder& log = *bullet->GetComponent<Recorder>();
  log.onHit = [](Recorder& self, const Collision&) { engine::Destroy(&self.gameObject()); };
  bullet->GetComponent<Rigidbody>()->AddForce({0, 0, c.impulse}, ForceMode::Impulse);
  for (int i = 0; i < 30 && shot; ++i) {
    runner.transform().SetPosition(runner.transform().position() + Vector3(0, 0, c.speed * float(kStep)));
    Steps(1);
  }
  EXPECT_FALSE(shot) << "the shot never reported reaching the target; it stopped at z "
                     << (shot ? shot->transform().position().z : 0.0f);
  ASSERT_EQ(runner.GetComponent<Recorder>()->hits.size(), 1u);
  EXPECT_EQ(runner.GetComponent<Recorder>()->hits[0].collider, "Bullet");
}

INSTANTIATE_TEST_SUITE_P(Physics, MovingTargets,
                         ::testing::Values(MovingCase{"Still", 0, 600}, MovingCase{"Away", 3.5f, 600},
                                           MovingCase{"AwayFast", 8, 600}, MovingCase{"AwaySlowShot", 3.5f, 40},
                                           MovingCase{"Towards", -3.5f, 600}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
