// The weapon list: selection by number through the input, the gun held in the right hand, the ammunition
// refill reaching that gun, the grenade input that reports every press before it checks for a throw, and
// the on-screen grenade control pressing that input for the character the camera follows.
#include <gtest/gtest.h>

#include "shooter/AmmoDisplay.h"
#include "shooter/CharacterWeapons.h"
#include "presentation/Camera.h"
#include "shooter/CharacterMotor.h"
#include "shooter/Grenade.h"
#include "shooter/GrenadeButton.h"
#include "shooter/GrenadeThrower.h"
#include "shooter/Gun.h"
#include "shooter/KitScene.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"
#include "ui/Text.h"

namespace kittest {
namespace {

using shooter::CharacterWeapons;
using shooter::Gun;
using shooter::ThirdPersonInput;

// The tests drive a loaded character through its input component, run frames so the request is
// carried out, and read the result from the gun in the right hand, the ammunition display or the
// grenade thrower. The fixtures build on each other: the base loads the scene, the grenade one
// adds a hook that records the throw count at each press, and the button one adds cameras and an
// on-screen control. The scene must be loaded before a component is looked up, so a derived SetUp
// calls the base first.
class WeaponsTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Characters");
    Frames(1);
  }
  std::string HeldGun() {
    Gun* gun = CharacterWeapons::GunInRightHand(At("Player"));
    return gun ? gun->gameObject().name() : "none";
  }
  // Counts the guns switched on, to show that selecting one switches the others off. At throws on
  // a missing path, so this cannot be used after one of the three guns has been destroyed.
  int ActiveGuns() {
    int n = 0;
    for (const char* g : {"Player/RightHand/Rifle", "Player/RightHand/Pistol", "Player/RightHand/Shotgun"})
      n += At(g).activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(WeaponsTest, StartsWithTheFirstGun) {
  EXPECT_EQ(HeldGun(), "Rifle");
  EXPECT_EQ(ActiveGuns(), 1);
}

struct SelectCase {
  int number;
  const char* held;
};

std::ostream& operator<<(std::ostream& os, const SelectCase& c) { return os << "number " << c.number; }

const SelectCase kSelections[] = {
    {1, "Rifle"}, {2, "Pistol"}, {3, "Shotgun"},
    {0, "Pistol"}, {4, "Pistol"}, {-1, "Pistol"},  // no such number: the gun stays as it was
};

class SelectByNumberTest : public WeaponsTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectByNumberTest, NumberNSelectsGunNMinusOne) {
  auto& input = Get<ThirdPersonInput>("Player");
  // Starting from the pistol and not the initial rifle makes a refused number visible: 0 and 4
  // must leave the pistol, while a fallback to the first gun would show the rifle.
  input.SelectWeapon(2);
  Frames(1);
  input.SelectWeapon(GetParam().number);
  Frames(1);
  EXPECT_EQ(HeldGun(), GetParam().held);
  EXPECT_EQ(ActiveGuns(), 1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SelectByNumberTest, ::testing::ValuesIn(kSelections));

TEST_F(WeaponsTest, SelectionFromAnInputFrame) {
  shooter::InputFrame frame;
  frame.weaponNumber = 3;
  Get<ThirdPersonInput>("Player").Give(frame);
  Frames(1);
  EXPECT_EQ(HeldGun(), "Shotgun");
  // Zero means that no selection was made in this frame, so it must not be read as a gun number.
  frame.weaponNumber = 0;
  Get<ThirdPersonInput>("Player").Give(frame);
  Frames(2);
  EXPECT_EQ(HeldGun(), "Shotgun") << "a frame without a number keeps the gun";
}

TEST_F(WeaponsTest, RefillGoesToTheGunInTheRightHand) {
  CharacterWeapons::GunInRightHand(At("Player"))->AddSpareBullets(120);
  Frames(1);
  // The rifle shows 30 loaded and 180 spare, so it held 60 spare before the 120 were added.
  EXPECT_EQ(Get<shooter::AmmoDisplay>("HUD/Ammo").shown(), "30/180");
  Get<ThirdPersonInput>("Player").SelectWeapon(2);
  Frames(1);
  CharacterWeapons::GunInRightHand(At("Player"))->AddSpareBullets(120);
  Frames(1);
  EXPECT_EQ(Get<Gun>("Player/RightHand/Pistol").SpareBullets, 144);
  // The second refill went to the pistol alone, from 24 to 144; the rifle keeps its 180.
  EXPECT_EQ(Get<Gun>("Player/RightHand/Rifle").SpareBullets, 180);
  EXPECT_EQ(Get<shooter::AmmoDisplay>("HUD/Ammo").shown(), "12/144");
  EXPECT_EQ(Get<engine::Text>("HUD/Ammo").text, "12/144");
}

TEST_F(WeaponsTest, RemovedGunReadsAsNone) {
  w.Destroy(&At("Player/RightHand/Rifle"));
  Frames(1);
  shooter::InputFrame frame;
  // Firing and reloading are requested with no gun in hand, and both must pass without effect over
  // several frames.
  frame.fire = true;
  frame.reload = true;
  Get<ThirdPersonInput>("Player").Give(frame);
  Frames(3);
  EXPECT_EQ(Get<CharacterWeapons>("Player").current(), nullptr);
  EXPECT_EQ(HeldGun(), "none");
  EXPECT_EQ(Get<shooter::AmmoDisplay>("HUD/Ammo").shown(), "");
  Get<ThirdPersonInput>("Player").SelectWeapon(1);
  Frames(1);
  EXPECT_EQ(HeldGun(), "none") << "number 1 names the removed gun";
  // The removed gun keeps its place in the numbering: the pistol is still number 2 and does not
  // move up to 1.
  Get<ThirdPersonInput>("Player").SelectWeapon(2);
  Frames(1);
  EXPECT_EQ(HeldGun(), "Pistol");
}

TEST_F(WeaponsTest, NoGunInTheRightHandOfAnUnarmedCharacter) {
  EXPECT_EQ(CharacterWeapons::GunInRightHand(At("Enemy")), nullptr);
}

class GrenadeInputTest : public WeaponsTest {
 protected:
  void SetUp() override {
    WeaponsTest::SetUp();
    // The pointer belongs to the loaded scene, so it can be taken only after the base SetUp. The
    // hook reads it at each press.
    thrower = &Get<shooter::GrenadeThrower>("Player");
    // What the game sees when it is told: the grenades thrown so far.
    shooter::KitHooks::Of(w).grenade = [this] { seen.push_back(thrower->thrown()); };
  }
  void Press() { Get<ThirdPersonInput>("Player").ThrowGrenade(); }
  shooter::GrenadeThrower* thrower = nullptr;
  std::vector<int> seen;
};

TEST_F(GrenadeInputTest, HookBeforeTheThrowAndForEveryPress) {
  Press();
  Frames(1);
  EXPECT_EQ(seen, std::vector<int>{0}) << "told before the grenade left";
  EXPECT_EQ(thrower->thrown(), 1);
  Press();
  // At 0.02 s a frame, 25 frames are 0.5 s. The presses before and after them reach the hook,
  // which sees one grenade thrown both times, but start no new throw.
  Frames(25);  // 0.5 s: the first throw is still under way
  Press();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1}));
  EXPECT_EQ(thrower->thrown(), 1);
  // By now 1 + 25 + 1 + 30 = 57 frames have passed, 1.14 s since the first press, so the next
  // press can throw.
  Frames(30);  // past the 1 s throw
  Press();
  Frames(1);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(thrower->thrown(), 2);
  EXPECT_EQ(w.FindObjectsOfType<shooter::Grenade>().size(), 2u);
}

TEST_F(GrenadeInputTest, TwoPressesInOneFrameTellTheGameTwice) {
  Press();
  Press();
  Frames(1);
  // The presses are handled one after the other: the first reports 0 and throws, so the second
  // already reports 1, and its own throw is refused.
  EXPECT_EQ(seen, (std::vector<int>{0, 1}));
  EXPECT_EQ(thrower->thrown(), 1);
}

TEST_F(WeaponsTest, AdditionsSaturateInsteadOfWrapping) {
  Gun& rifle = *CharacterWeapons::GunInRightHand(At("Player"));
  rifle.SpareBullets = 2147483647 - 100;
  // The sum would pass the largest 32-bit int by 20, so the count stops at that limit and does not
  // turn negative.
  rifle.AddSpareBullets(120);
  EXPECT_EQ(rifle.SpareBullets, 2147483647);
}

class GrenadeButtonTest : public GrenadeInputTest {
 protected:
  /// A kit camera following character (none when null).
  shooter::ThirdPersonCamera& Camera(const char* name, engine::GameObject* character) {
    engine::GameObject& go = w.CreateObject(name);
    go.AddComponent<engine::Camera>();
    auto* camera = go.AddComponent<shooter::ThirdPersonCamera>();
    // Without a character the target is left unset, which gives a camera that follows nobody.
    if (character) camera->SetTarget(character->GetComponent<shooter::CharacterMotor>());
    return *camera;
  }
  // Each call creates another button object, so a test that needs the same button again keeps the
  // reference.
  shooter::GrenadeButton& Button() { return *w.CreateObject("GrenadeBtn").AddComponent<shooter::GrenadeButton>(); }
};

TEST_F(GrenadeButtonTest, PressesTheGrenadeInputOfTheFollowedCharacter) {
  Camera("PlayerCamera", &At("Player"));
  auto& button = Button();
  button.Throw();  // the current kit camera's character
  Frames(1);
  EXPECT_EQ(seen, std::vector<int>{0}) << "through the input: the game is told first";
  EXPECT_EQ(thrower->thrown(), 1);
}

TEST_F(GrenadeButtonTest, ItsOwnCameraChoosesTheCharacter) {
  auto& idle = Camera("Idle", nullptr);
  Camera("PlayerCamera", &At("Player"));
  auto& button = Button();
  // A camera set on the button takes precedence even when it follows nobody; the button does not
  // fall back to the player's camera.
  button.Camera = &idle;  // follows nobody
  button.Throw();
  Frames(1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(thrower->thrown(), 0);
}

TEST_F(GrenadeButtonTest, WithoutACameraNothingIsPressed) {
  Button().Throw();
  Frames(1);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(thrower->thrown(), 0);
}

}  // namespace
}  // namespace kittest
