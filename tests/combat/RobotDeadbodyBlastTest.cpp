// Dead bodies fly apart whenever they become active: every body on the object and its active children
// takes the explosion push from 1 m above the object, on creation and on every later activation.
#include <gtest/gtest.h>

#include "combat/EnemyScene.h"
#include "combat/RobotDeadbodyBlast.h"
#include "scene/AssetLibrary.h"

namespace combattest {
namespace {

using engine::Vector3;

class RobotDeadbodyBlastTest : public EnemyScene {};

TEST_F(RobotDeadbodyBlastTest, EveryActivationPushesTheActiveBodiesAwayAndUp) {
  Open("Barrier");
  auto scrap = engine::Prefab(engine::AssetLibrary::Of(w).Template("Scrap"));
  engine::GameObject* body = engine::Instantiate(scrap, Vector3(5, 0, 0), engine::math::Identity());
  ASSERT_NE(body, nullptr);
  auto* blast = body->GetComponent<combat::RobotDeadbodyBlast>();
  EXPECT_EQ(blast->bodiesPushed(), 2u) << "the inactive child is left";
  auto velocity = [&](const char* part) { return body->transform().Find(part)->gameObject().GetComponent<engine::Rigidbody>()->velocity(); };
  // Wreck pieces 0.5 m to either side and 0.7 m below the centre: each flies outward and up, at 1 - d/10 of 200 / 2 kg.
  const Vector3 a = velocity("PartA"), b = velocity("PartB");
  EXPECT_GT(a.x, 0);
  EXPECT_LT(b.x, 0);
  EXPECT_GT(a.y, 0);
  const float expected = 200 * (1 - std::sqrt(0.5f * 0.5f + 0.7f * 0.7f) / 10) / 2;
  EXPECT_NEAR(glm::length(a), expected, 0.5f);
  EXPECT_EQ(velocity("Spare"), Vector3(0));

  body->SetActive(false);
  body->transform().Find("Spare")->gameObject().SetActive(true);
  body->SetActive(true);
  EXPECT_EQ(blast->bodiesPushed(), 3u) << "pushed again, the child now active among them";
  EXPECT_GT(glm::length(velocity("Spare")), 1);
}

}  // namespace
}  // namespace combattest
