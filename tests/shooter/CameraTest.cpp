// The third-person camera: its aim ray marks enemies under the crosshair and fires at them when
// auto-shoot is on, the crosshair's colours follow the mark and the aim flag, the shake reaches the
// camera that follows the shaken character, and a cut-scene camera takes over the view.
#include <gtest/gtest.h>

#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "presentation/Camera.h"
#include "shooter/CharacterMotor.h"
#include "shooter/Crosshair.h"
#include "shooter/Gun.h"
#include "shooter/KitScene.h"
#include "shooter/ThirdPersonCamera.h"
#include "storage/SavedState.h"
#include "ui/Image.h"

namespace kittest {
namespace {

using shooter::ThirdPersonCamera;

// Exercises the third-person camera in the "Range" scene, together with what depends on it: the
// gun, the crosshair and the choice of the current view. Tests change the inputs, such as the
// motor's aim, the target's tag, the kit's hooks or a saved setting, then step frames so that the
// camera moves and casts its ray. They read back the camera's place, its enemy mark, the shots
// fired and the crosshair's colour. The mark is state that lasts between frames, so the order in
// which things are shown to the camera matters.
class CameraTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Range");
    Frames(2);
  }
  ThirdPersonCamera& Camera() { return Get<ThirdPersonCamera>("PlayerCamera"); }
  /// Where the camera rests for the player's aim: 1.6 m up, 2.5 m behind.
  engine::Vector3 Rest() {
    auto& motor = Get<shooter::CharacterMotor>("Player");
    // Worked out anew from the motor on each call, so the expected place follows a later SetAim.
    // At yaw 0 the aim is +z and the camera rests at z -2.5; at yaw 90 the aim is +x and it rests
    // at x -2.5.
    return motor.transform().position() + engine::Vector3(0, 1.6f, 0) - motor.aimDirection() * 2.5f;
  }
  /// Sets the target's tag, or switches it off for "", and lets the camera look.
  void Show(const std::string& tag) {
    if (tag.empty()) At("Target").SetActive(false);
    else {
      // An earlier call with "" may have switched the target off, so it is switched on again
      // before it gets its tag.
      At("Target").SetActive(true);
      At("Target").SetTag(tag);
    }
    Frames(2);
  }
};

TEST_F(CameraTest, FollowsBehindTheAim) {
  EXPECT_NEAR(glm::length(Camera().transform().position() - Rest()), 0, 1e-4);
  EXPECT_NEAR(Rest().z, -2.5f, 1e-3);
  Get<shooter::CharacterMotor>("Player").SetAim(90, 0);
  // One frame is enough: the camera is expected at its new place at once, with no easing towards
  // it.
  Frames(1);
  EXPECT_NEAR(glm::length(Camera().transform().position() - Rest()), 0, 1e-4);
  EXPECT_NEAR(Rest().x, -2.5f, 1e-3);
  EXPECT_NEAR(glm::length(Camera().aimDirection() - engine::Vector3(1, 0, 0)), 0, 1e-4);
}

// A wall between the character and the camera's place brings the camera in front of it, so the view
// never shows the inside of a wall; a body that moves (a robot walking behind) does not.
TEST_F(CameraTest, ComesInFrontOfAWallBehindTheCharacterButNotOfAMovingBody) {
  struct Case {
    const char* name;
    bool moving;
    float expectedBehind;  // metres behind the pivot the camera stands
  };
  // The wall's near face is 1.5 m behind the pivot and the camera stops a margin short of it; with
  // the moving body it keeps its full 2.5 m.
  const Case cases[] = {{"a wall 1.5 m behind", false, 1.5f - ThirdPersonCamera::kWallMargin}, {"a robot 1.5 m behind", true, 2.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& motor = Get<shooter::CharacterMotor>("Player");
    motor.SetAim(0, 0);
    engine::GameObject& block = w.CreateObject("Block");
    // The box is 0.5 m deep, so its centre lies another 0.25 m back to put the near face exactly
    // 1.5 m behind the pivot.
    block.transform().SetPosition(motor.transform().position() + engine::Vector3(0, 1.6f, -1.5f - 0.25f));
    block.AddComponent<engine::BoxCollider>()->size = engine::Vector3(6, 4, 0.5f);
    // The Rigidbody is what makes the block count as a moving body; being kinematic, it stays
    // where it was placed and does not fall.
    if (c.moving) block.AddComponent<engine::Rigidbody>()->isKinematic = true;
    Frames(2);
    const engine::Vector3 pivot = motor.transform().position() + engine::Vector3(0, 1.6f, 0);
    const engine::Vector3 at = Camera().transform().position();
    // With the aim at yaw 0 the camera looks along +z, so the distance behind the pivot is simply
    // the difference in z.
    EXPECT_NEAR(pivot.z - at.z, c.expectedBehind, 0.02f);
    EXPECT_NEAR(glm::length(at - Camera().aimOrigin()), 0, 1e-4) << "the aim ray starts where the camera stands";
    // Where the camera stands is where it says it would for that aim.
    EXPECT_NEAR(glm::length(Camera().PlaceFor(motor.transform().position(), 0, 0) - at), 0, 1e-4);
    // Both cases share one scene, so the block has to go before the next one is built in the same
    // place.
    w.Destroy(&block);
    Frames(2);
    EXPECT_NEAR(glm::length(Camera().transform().position() - Rest()), 0, 1e-4) << "back at its place once the wall is gone";
  }
}

struct MarkCase {
  const char* name;
  const char* before;  // tag under the crosshair first
  const char* after;   // then; "" for nothing under it
  bool marked;
};

std::ostream& operator<<(std::ostream& os, const MarkCase& c) { return os << c.name; }

// Where a tag should clear the mark, the first tag sets it, so that the result is a real change.
// The two "Nothing" rows start from opposite states to show that a ray striking nothing leaves the
// mark as it was.
const MarkCase kMarks[] = {
    {"EnemyMarks", "Untagged", "Enemy", true},
    {"HeadMarks", "Untagged", "Head", true},
    {"OtherTagClears", "Enemy", "Untagged", false},
    {"PlayerTagClears", "Head", "Player", false},
    {"NothingKeepsTheMark", "Enemy", "", true},
    {"NothingKeepsNoMark", "Untagged", "", false},
};

class AimMarkTest : public CameraTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(AimMarkTest, MarkFollowsWhatTheRayStrikes) {
  Show(GetParam().before);
  // Each first tag other than "Untagged" in the table is an enemy's or a head's, so the comparison
  // tells whether the mark should be set by now.
  ASSERT_EQ(Camera().enemyMarked(), std::string(GetParam().before) != "Untagged");
  Show(GetParam().after);
  EXPECT_EQ(Camera().enemyMarked(), GetParam().marked);
}

INSTANTIATE_TEST_SUITE_P(Tags, AimMarkTest, ::testing::ValuesIn(kMarks),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CameraTest, RaySeesThroughTriggersAndTheCharacter) {
  Show("Enemy");
  EXPECT_TRUE(Camera().enemyMarked()) << "the zone trigger and the player's capsule lie on the ray";
}

TEST_F(CameraTest, HeadColliderOnAnUntaggedBodyMarks) {
  // With the target gone, the ray from the player's new place can reach the helmet instead.
  At("Target").SetActive(false);
  At("Player").transform().SetPosition({10, 0, 0});  // the helmet stands straight ahead at pivot height
  Frames(3);
  EXPECT_TRUE(Camera().enemyMarked());
}

struct AutoShootCase {
  const char* name;
  int saved;  // -1: never saved
  const char* tag;
  bool fires;
};

std::ostream& operator<<(std::ostream& os, const AutoShootCase& c) { return os << c.name; }

// Only the exact value 1 turns auto-shoot on; a missing setting and the value 2 both count as off.
const AutoShootCase kAutoShoot[] = {
    {"OnAtAnEnemy", 1, "Enemy", true},
    {"OnAtAHead", 1, "Head", true},
    {"OnAtAnythingElse", 1, "Untagged", false},
    {"Off", 0, "Enemy", false},
    {"NeverSaved", -1, "Enemy", false},
    {"OtherValue", 2, "Enemy", false},
};

class AutoShootTest : public CameraTest, public ::testing::WithParamInterface<AutoShootCase> {};

TEST_P(AutoShootTest, FiresOnlyWithAutoShootOne) {
  const AutoShootCase& c = GetParam();
  shooter::KitHooks::Of(w).autoShoot = nullptr;  // the kit reads the saved setting itself
  if (c.saved >= 0) w.savedState().SetInt("AutoShoot", c.saved);
  At("Target").SetTag(c.tag);
  // Thirty frames of 0.02 s make 0.6 s; at five shots a second that leaves room for about three
  // shots, so at least two are required.
  Frames(30);
  auto& rifle = Get<shooter::Gun>("Player/RightHand/Rifle");
  auto& log = Get<HitLog>("Target");
  if (c.fires) {
    EXPECT_GE(rifle.shotsFired(), 2) << "about five shots a second while the enemy stays marked";
    // Each shot must land on the target, and the magazine must fall from 10 by the same number,
    // with no reload in between.
    EXPECT_EQ(log.count(), rifle.shotsFired());
    EXPECT_EQ(rifle.BulletsInMagazine, 10 - rifle.shotsFired());
  } else {
    EXPECT_EQ(rifle.shotsFired(), 0);
    EXPECT_EQ(log.count(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, AutoShootTest, ::testing::ValuesIn(kAutoShoot),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct CrossCase {
  const char* name;
  bool aim;
  const char* tag;
  engine::Color color;
};

std::ostream& operator<<(std::ostream& os, const CrossCase& c) { return os << c.name; }

// The mark outranks the aim flag: an enemy or head turns the crosshair red even when not aiming.
// Only without a mark does the flag choose between white and fully transparent.
const CrossCase kCrosses[] = {
    {"AimingWhite", true, "Untagged", {1, 1, 1, 0.8f}},
    {"NotAimingTransparent", false, "Untagged", {0, 0, 0, 0}},
    {"EnemyRed", true, "Enemy", {1, 0, 0, 0.8f}},
    {"EnemyRedWithoutAim", false, "Enemy", {1, 0, 0, 0.8f}},
    {"HeadRedWithoutAim", false, "Head", {1, 0, 0, 0.8f}},
};

class CrosshairTest : public CameraTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(CrosshairTest, ColourFromAimFlagAndMark) {
  const CrossCase& c = GetParam();
  // The flag is copied into the lambda, because the hook stays installed after this statement.
  shooter::KitHooks::Of(w).isAim = [aim = c.aim] { return aim; };
  Show(c.tag);
  EXPECT_EQ(Get<shooter::Crosshair>("HUD/Crosshair").color(), c.color);
  // The component's own colour and the image that is drawn are checked separately, so a colour
  // that is worked out but not passed on would be noticed.
  EXPECT_EQ(Get<engine::Image>("HUD/Crosshair").color, c.color);
}

INSTANTIATE_TEST_SUITE_P(Looks, CrosshairTest, ::testing::ValuesIn(kCrosses),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CameraTest, CrosshairFollowsTheAimFlagAsItChanges) {
  bool aim = false;
  // Captured by reference so that the assignment below reaches the hook. The variable is local, so
  // the hook must not be called once this test has returned.
  shooter::KitHooks::Of(w).isAim = [&] { return aim; };
  Frames(1);
  EXPECT_EQ(Get<engine::Image>("HUD/Crosshair").color, engine::Color::Clear());
  aim = true;
  Frames(1);
  EXPECT_EQ(Get<engine::Image>("HUD/Crosshair").color, (engine::Color{1, 1, 1, 0.8f}));
}

TEST_F(CameraTest, ShakeReachesTheFollowingCamera) {
  ThirdPersonCamera::Shake(&Get<shooter::CharacterMotor>("Player"), 0.5f, 0.2f);
  // The shake is registered at once, before a frame runs; stepping frames only plays it and counts
  // it down.
  EXPECT_FLOAT_EQ(Camera().shakeIntensity(), 0.5f);
  EXPECT_NEAR(Camera().shakeRemaining(), 0.2, 1e-6);
  Frames(1);
  EXPECT_GT(glm::length(Camera().transform().position() - Rest()), 1e-4) << "the view jitters";
  // One 0.02 s frame has used up part of the 0.2 s.
  EXPECT_NEAR(Camera().shakeRemaining(), 0.18, 1e-6);
  // Ten more frames take 0.2 s, longer than the 0.18 s left, so the shake ends and its intensity
  // returns to exactly zero.
  Frames(10);
  EXPECT_EQ(Camera().shakeIntensity(), 0);
  EXPECT_NEAR(glm::length(Camera().transform().position() - Rest()), 0, 1e-4) << "back at rest";
}

TEST_F(CameraTest, OverlappingShakesKeepTheStrongerAndLater) {
  auto* player = &Get<shooter::CharacterMotor>("Player");
  ThirdPersonCamera::Shake(player, 0.75f, 1.0f);
  // Five frames take 0.1 s and leave 0.9 s of the first shake. The second, at 0.5 for 0.2 s, is
  // weaker and would end sooner, so it changes neither value.
  Frames(5);
  ThirdPersonCamera::Shake(player, 0.5f, 0.2f);
  EXPECT_FLOAT_EQ(Camera().shakeIntensity(), 0.75f);
  EXPECT_NEAR(Camera().shakeRemaining(), 0.9, 1e-6);
}

TEST_F(CameraTest, ShakeWithoutAFollowedMotorIsSkipped) {
  ThirdPersonCamera::Shake(nullptr, 0.5f, 0.2f);
  engine::GameObject& other = w.CreateObject("Other");
  // This motor exists but no camera follows it, so the shake must not reach the player's camera.
  ThirdPersonCamera::Shake(other.AddComponent<shooter::CharacterMotor>(), 0.5f, 0.2f);
  EXPECT_EQ(Camera().shakeIntensity(), 0);
  // Here the motor is valid and it is the camera that has lost its target.
  Camera().SetTarget(nullptr);
  ThirdPersonCamera::Shake(&Get<shooter::CharacterMotor>("Player"), 0.5f, 0.2f);
  EXPECT_EQ(Camera().shakeIntensity(), 0);
}

TEST_F(CameraTest, CutSceneCameraTakesOverAndHandsBack) {
  auto& player = Get<engine::Camera>("PlayerCamera");
  auto* cut = At("CutCamera").GetComponent<engine::Camera>();
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(engine::Camera::Current(w), &player);
  At("PlayerCamera").SetActive(false);  // the cut-scene switches the player's camera off, then flies
  At("CutCamera").SetActive(true);
  EXPECT_EQ(engine::Camera::Current(w), cut);
  Frames(2);
  At("CutCamera").SetActive(false);
  // Between the two switches no camera is enabled and Current returns null, so code that asks for
  // the view has to allow for that.
  EXPECT_EQ(engine::Camera::Current(w), nullptr);
  At("PlayerCamera").SetActive(true);
  EXPECT_EQ(engine::Camera::Current(w), &player);
  EXPECT_TRUE(player.isCurrent());
}

TEST_F(CameraTest, LastEnabledCameraIsCurrent) {
  auto* cut = At("CutCamera").GetComponent<engine::Camera>();
  // The player's camera stays enabled underneath, which is why switching this one off falls back
  // to it and not to null.
  At("CutCamera").SetActive(true);
  EXPECT_EQ(engine::Camera::Current(w), cut);
  At("CutCamera").SetActive(false);
  EXPECT_EQ(engine::Camera::Current(w), &Get<engine::Camera>("PlayerCamera")) << "the earlier camera again";
}

TEST_F(CameraTest, SwitchedOffCameraNeitherMarksNorFires) {
  w.savedState().SetInt("AutoShoot", 1);
  // Switched off before the target becomes an enemy, so there is no frame in which the camera
  // could mark it.
  At("PlayerCamera").SetActive(false);
  At("Target").SetTag("Enemy");
  Frames(20);
  EXPECT_FALSE(Camera().enemyMarked());
  EXPECT_EQ(Get<shooter::Gun>("Player/RightHand/Rifle").shotsFired(), 0);
}

}  // namespace
}  // namespace kittest
