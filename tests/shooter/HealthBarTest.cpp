// The health bar follows its character's health as the fill of its image.
#include <gtest/gtest.h>

#include "shooter/CharacterHealth.h"
#include "shooter/HealthBar.h"
#include "shooter/KitScene.h"
#include "ui/Image.h"

namespace kittest {
namespace {

// The scene's bar starts out on the player, whose maximum health is 100.
class HealthBarTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Characters");
    Frames(1);
  }
  float Fill() { return Get<engine::Image>("HUD/HealthBar").fillAmount(); }
};

struct FillCase {
  float health;
  float fill;
};

std::ostream& operator<<(std::ostream& os, const FillCase& c) { return os << "health " << c.health; }

class HealthBarFillTest : public HealthBarTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(HealthBarFillTest, FillIsHealthOverMaximum) {
  Get<shooter::CharacterHealth>("Player").SetHealth(GetParam().health);
  // The bar is read a frame after the change, which gives it the chance to take over the new
  // health.
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(), GetParam().fill);
  EXPECT_FLOAT_EQ(Get<shooter::HealthBar>("HUD/HealthBar").fraction(), GetParam().fill);
}

// 25 of 100 gives 0.25. Health may be set above its maximum, as with 400, but the fill stops at 1.
INSTANTIATE_TEST_SUITE_P(Health, HealthBarFillTest,
                         ::testing::Values(FillCase{100, 1}, FillCase{25, 0.25f}, FillCase{0, 0}, FillCase{400, 1}));

TEST_F(HealthBarTest, FollowsDealsAndANewTarget) {
  EXPECT_FLOAT_EQ(Fill(), 1);
  Get<shooter::CharacterHealth>("Player").Deal(40);
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(), 0.6f);
  Get<shooter::CharacterHealth>("Enemy").Deal(10);  // 40 of 50
  // The fraction must use the new target's own maximum: 40 of 50 is 0.8, while dividing by the
  // player's 100 would give 0.4.
  Get<shooter::HealthBar>("HUD/HealthBar").SetTarget(&At("Enemy"));
  Frames(1);
  EXPECT_FLOAT_EQ(Fill(), 0.8f);
}

TEST_F(HealthBarTest, RemovedTargetShowsEmpty) {
  Get<shooter::HealthBar>("HUD/HealthBar").SetTarget(&At("Robot"));
  // The bar still points at the robot when it is destroyed, and must drop to 0 and not keep its
  // last fill.
  w.Destroy(&At("Robot"));
  Frames(2);
  EXPECT_FLOAT_EQ(Fill(), 0);
}

}  // namespace
}  // namespace kittest
