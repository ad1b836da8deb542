// The auto-shoot toggle in a level: set from the saved state at the level start, saving every flip, and
// the kit's camera firing the player's gun on the updates whose aim ray strikes an "Enemy" or "Head"
// collider while "AutoShoot" is 1.
#include <gtest/gtest.h>

#include "level/ActionsScene.h"
#include "physics/BoxCollider.h"
#include "shooter/Gun.h"
#include "shooter/ThirdPersonCamera.h"
#include "ui/Toggle.h"

namespace leveltest {
namespace {

const char* kToggle = "Canvas/HUD/AutoShoot";

// Reaches the toggle and the gun by scene path, so a level must have been begun before either
// accessor is used.
class AutoShootTest : public ActionsScene {
 protected:
  engine::Toggle& Toggle() { return Get<engine::Toggle>(kToggle); }
  shooter::Gun& Rifle() { return Get<shooter::Gun>("Players/Soldier0/RightHand/Rifle"); }
  /// Puts a 1 m box with the tag 8 m along the camera's aim.
  void PlaceTarget(const std::string& tag) {
    auto& camera = Get<shooter::ThirdPersonCamera>("PlayerCamera");
    // The aim has to exist before it is read, so both callers step 40 frames first. A failure here
    // leaves this helper, not the calling test.
    ASSERT_TRUE(camera.hasAim());
    engine::GameObject& target = w.CreateObject("Target");
    target.SetTag(tag);
    // Centred on the ray as it is at this moment; the box does not follow the camera if the aim
    // moves later.
    target.transform().SetPosition(camera.aimOrigin() + camera.aimDirection() * 8.0f);
    target.AddComponent<engine::BoxCollider>()->size = engine::Vector3(1);
  }
};

struct StartCase {
  const char* name;
  int saved;  // -1: never saved
  bool on;
};
std::ostream& operator<<(std::ostream& os, const StartCase& c) { return os << c.name; }

class ToggleStartTest : public AutoShootTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ToggleStartTest, TheToggleIsOnExactlyWhenAutoShootIsOne) {
  const StartCase& c = GetParam();
  // Written before Begin because the level start is what reads it. The -1 case leaves the key out,
  // so the default is tested.
  if (c.saved >= 0) saved().SetInt("AutoShoot", c.saved);
  Begin("Gameplay", 0);
  EXPECT_EQ(Toggle().isOn(), c.on);
  if (c.saved >= 0) {
    // The fallback -100 matches no case's value, so a deleted key fails here instead of passing as
    // a default.
    EXPECT_EQ(saved().GetInt("AutoShoot", -100), c.saved) << "the start rewrites nothing";
  } else {
    EXPECT_FALSE(saved().HasKey("AutoShoot"));
  }
}

INSTANTIATE_TEST_SUITE_P(Saved, ToggleStartTest,
                         ::testing::Values(StartCase{"NeverSaved", -1, false}, StartCase{"Off", 0, false},
                                           StartCase{"On", 1, true}, StartCase{"OtherValueIsOff", 2, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Starts from 2, which reads as off: the first click therefore turns the toggle on and stores 1,
// the second stores 0.
TEST_F(AutoShootTest, EveryFlipIsSaved) {
  saved().SetInt("AutoShoot", 2);
  Begin("Gameplay", 0);
  ASSERT_TRUE(engine::UiInput::ClickToggle(w, kToggle));
  EXPECT_EQ(saved().GetInt("AutoShoot", -100), 1);
  ASSERT_TRUE(engine::UiInput::ClickToggle(w, kToggle));
  EXPECT_EQ(saved().GetInt("AutoShoot", -100), 0);
  // Loading the scene again shows that the new toggle takes its state from the stored 0.
  Load("Gameplay");
  Frames(1);
  EXPECT_FALSE(Toggle().isOn());
}

struct FireCase {
  const char* name;
  bool toggleOn;
  const char* tag;
  bool fires;
};
std::ostream& operator<<(std::ostream& os, const FireCase& c) { return os << c.name; }

class AutoFireTest : public AutoShootTest, public ::testing::WithParamInterface<FireCase> {};

TEST_P(AutoFireTest, TheCameraFiresAtWhatItsAimRayStrikes) {
  const FireCase& c = GetParam();
  Begin("Gameplay", 0);
  Frames(40);  // past the weapon selection
  engine::UiInput::SetToggle(w, kToggle, c.toggleOn);
  // Confirms that setting the toggle reached the store. In the off cases a key that was never
  // written also reads as 0.
  ASSERT_EQ(saved().GetInt("AutoShoot", 0), c.toggleOn ? 1 : 0);
  PlaceTarget(c.tag);
  Frames(30);
  // The mark depends on the tag alone: OffAtAnEnemy expects it set although no shot is fired.
  EXPECT_EQ(Get<shooter::ThirdPersonCamera>("PlayerCamera").enemyMarked(), std::string(c.tag) != "Untagged");
  if (c.fires) {
    // Two shots or more show that the gun keeps firing while the target stays in the aim, not just
    // once.
    EXPECT_GE(Rifle().shotsFired(), 2);
  } else {
    EXPECT_EQ(Rifle().shotsFired(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, AutoFireTest,
                         ::testing::Values(FireCase{"OnAtAnEnemy", true, "Enemy", true},
                                           FireCase{"OnAtAHead", true, "Head", true},
                                           FireCase{"OnAtAWall", true, "Untagged", false},
                                           FireCase{"OffAtAnEnemy", false, "Enemy", false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(AutoShootTest, FiringStopsWhenTheToggleGoesOff) {
  Begin("Gameplay", 0);
  Frames(40);
  engine::UiInput::SetToggle(w, kToggle, true);
  PlaceTarget("Enemy");
  Frames(20);
  // Baseline taken while firing; it must be above 0, or the checks for stopping would pass with a
  // gun that never fired.
  const int shots = Rifle().shotsFired();
  ASSERT_GT(shots, 0);
  engine::UiInput::SetToggle(w, kToggle, false);
  Frames(1);  // a press the camera gave on its last update still fires
  EXPECT_LE(Rifle().shotsFired(), shots + 1);
  // Second baseline, after the one shot that may still be due; from here the count must not move
  // at all.
  const int after = Rifle().shotsFired();
  Frames(20);
  EXPECT_EQ(Rifle().shotsFired(), after);
}

}  // namespace
}  // namespace leveltest
