// Guns through the input: automatic fire at the gun's rate while fire is held, magazines and reloads,
// and shots that strike along the camera's aim, through triggers and the shooter's own body, hitting the
// object of the collider they strike with the gun's damage.
#include <gtest/gtest.h>

#include "presentation/AudioSource.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"
#include "shooter/KitScene.h"
#include "shooter/ThirdPersonInput.h"
#include "storage/SavedState.h"

namespace kittest {
namespace {

using shooter::Gun;
using shooter::InputFrame;

// Fires and reloads the rifle by feeding input frames to the player's ThirdPersonInput, as a
// player would, and never by calling the gun directly. Each test steps frames of 0.02 s, then
// compares the gun's counters with the hits logged on the objects in the scene. Time is what links
// input to result: the rate of fire, the reload time and the hit marker's display are all checked
// by how many frames have passed. The rifle starts with 10 bullets in the magazine and 20 spare,
// and tests that need other amounts or a shorter range set them on the gun first.
class GunTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Range");
    Frames(2);
  }
  Gun& Rifle() { return Get<Gun>("Player/RightHand/Rifle"); }
  // The input is given once and stays in force over all the frames stepped, until the next one
  // replaces it. Holding for one frame and then releasing for one therefore gives a single shot.
  void Hold(bool fire, int frames) {
    InputFrame f;
    f.fire = fire;
    Get<shooter::ThirdPersonInput>("Player").Give(f);
    Frames(frames);
  }
  void PressReload() {
    InputFrame f;
    f.reload = true;
    Get<shooter::ThirdPersonInput>("Player").Give(f);
    Frames(1);
  }
};

TEST_F(GunTest, HeldFireShootsAtTheGunsRate) {
  Hold(true, 50);  // 1 s at 5 shots a second
  // Shots 0.2 s apart from the start make five within the second; a sixth may fall right on its
  // end, hence the range.
  EXPECT_GE(Rifle().shotsFired(), 5);
  EXPECT_LE(Rifle().shotsFired(), 6);
  EXPECT_EQ(Rifle().BulletsInMagazine, 10 - Rifle().shotsFired());
  EXPECT_EQ(Rifle().SpareBullets, 20);
  int fired = Rifle().shotsFired();
  Hold(false, 50);
  EXPECT_EQ(Rifle().shotsFired(), fired) << "released: no more shots";
}

TEST_F(GunTest, ShotHitsTheStruckColliderWithTheGunsDamage) {
  Hold(true, 1);
  Hold(false, 1);
  auto& log = Get<HitLog>("Target");
  ASSERT_EQ(log.count(), 1);
  const auto& hit = log.hits[0];
  EXPECT_EQ(hit.damage, 20);
  EXPECT_EQ(hit.hitType, shooter::HitType::Rifle);
  EXPECT_EQ(log.attackers[0], "Player");
  EXPECT_EQ(hit.target.get(), &At("Target"));
  EXPECT_NEAR(hit.position.z, 9.5f, 1e-3) << "the target's near face";
  // The aim runs along +z, so the normal of the face it strikes points back at the shooter.
  EXPECT_NEAR(glm::length(hit.normal - engine::Vector3(0, 0, -1)), 0, 1e-3);
  EXPECT_EQ(Get<HitLog>("Zone").count(), 0) << "triggers on the way take nothing";
}

TEST_F(GunTest, ShotHitsTheColliderObjectNotItsBody) {
  At("Target").SetActive(false);
  At("Player").transform().SetPosition({10, 0, 0});
  Frames(2);
  Hold(true, 1);
  Hold(false, 1);
  // The hit goes to the object that carries the struck collider; neither the parent with the
  // rigidbody nor the sibling collider is told.
  EXPECT_EQ(Get<HitLog>("Robot/Helmet").count(), 1);
  EXPECT_EQ(Get<HitLog>("Robot").count(), 0) << "the rigidbody's object is not the struck object";
  EXPECT_EQ(Get<HitLog>("Robot/Body").count(), 0);
}

// The hit marker: a moment after each shot of the player's that lands on an enemy or a head, not after
// one on anything else.
TEST_F(GunTest, AShotOnAnEnemyShowsTheHitMarkerForAMoment) {
  const std::string marker = "HUD/Crosshair/HitMarker";
  Hold(true, 1);
  Hold(false, 1);
  ASSERT_EQ(Get<HitLog>("Target").count(), 1);
  EXPECT_FALSE(At(marker).activeSelf()) << "the target is no enemy";

  At("Target").SetTag("Enemy");
  // Fifteen frames are 0.3 s, more than the 0.2 s between shots; without the wait the next press
  // might not fire.
  Hold(false, 15);  // past the gun's rate
  const int hits = Get<HitLog>("Target").count();
  Hold(true, 1);
  ASSERT_EQ(Get<HitLog>("Target").count(), hits + 1);
  // A one-millisecond frame lets the marker update while using almost none of its display time.
  Frames(1, 0.001);
  EXPECT_TRUE(At(marker).activeSelf());
  Hold(false, 20);  // 0.4 s of real time
  EXPECT_FALSE(At(marker).activeSelf()) << "it shows for a quarter of a second";

  At("Target").SetActive(false);
  At("Player").transform().SetPosition({10, 0, 0});
  Frames(2);
  Hold(true, 1);
  Frames(1, 0.001);
  ASSERT_EQ(Get<HitLog>("Robot/Helmet").count(), 1);
  EXPECT_TRUE(At(marker).activeSelf()) << "a head counts as an enemy";
}

TEST_F(GunTest, OutOfRangeHitsNothing) {
  // The target's near face is at 9.5 m, so the ray ends before it. The shot is still fired and
  // counted.
  Rifle().Range = 5;
  Hold(true, 1);
  Hold(false, 1);
  EXPECT_EQ(Rifle().shotsFired(), 1);
  EXPECT_EQ(Get<HitLog>("Target").count(), 0);
}

struct ReloadCase {
  const char* name;
  int magazine, spare;
  bool starts;
  int magazineAfter, spareAfter;
};

std::ostream& operator<<(std::ostream& os, const ReloadCase& c) { return os << c.name; }

// A reload moves the smaller of the free room and the spare bullets: from 4 and 20 it moves 6,
// giving 10 and 14; from 4 and 3 it moves 3, giving 7 and 0. With no room or no spare it does not
// start.
const ReloadCase kReloads[] = {
    {"FillsFromSpare", 4, 20, true, 10, 14},
    {"SpareRunsShort", 4, 3, true, 7, 0},
    {"FullMagazineStays", 10, 20, false, 10, 20},
    {"NoSpareNoReload", 4, 0, false, 4, 0},
};

class ReloadTest : public GunTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadTest, MovesBulletsFromSpareAfterTheReloadTime) {
  const ReloadCase& c = GetParam();
  Rifle().BulletsInMagazine = c.magazine;
  Rifle().SpareBullets = c.spare;
  PressReload();
  EXPECT_EQ(Rifle().reloading(), c.starts);
  EXPECT_EQ(Rifle().BulletsInMagazine, c.magazine) << "nothing moves before the reload time";
  Frames(25);  // 0.5 s
  EXPECT_FALSE(Rifle().reloading());
  EXPECT_EQ(Rifle().BulletsInMagazine, c.magazineAfter);
  EXPECT_EQ(Rifle().SpareBullets, c.spareAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadTest, ::testing::ValuesIn(kReloads),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(GunTest, EmptyMagazineReloadsInsteadOfFiring) {
  Rifle().BulletsInMagazine = 1;
  // Five frames are too short for a second shot in any case; what matters is that the empty
  // magazine starts the reload without a reload press.
  Hold(true, 5);
  EXPECT_EQ(Rifle().shotsFired(), 1);
  EXPECT_TRUE(Rifle().reloading());
  // 0.8 s covers the rest of the 0.5 s reload and leaves time to fire again.
  Hold(true, 40);  // the reload ends and held fire goes on
  EXPECT_FALSE(Rifle().reloading());
  EXPECT_GT(Rifle().shotsFired(), 1);
  // One bullet in the magazine and 20 spare make 21, and each is still in the magazine, still
  // spare or fired: a reload neither loses nor creates any.
  EXPECT_EQ(Rifle().BulletsInMagazine + Rifle().SpareBullets + Rifle().shotsFired(), 21);
}

TEST_F(GunTest, NoFireWhileReloading) {
  // The magazine is neither empty nor full, so the reload can start and only the reload can be
  // what holds back fire; the 0.2 s held lies within its 0.5 s.
  Rifle().BulletsInMagazine = 5;
  PressReload();
  Hold(true, 10);
  EXPECT_EQ(Rifle().shotsFired(), 0);
}

struct SoundCase {
  const char* name;
  int saved;  // -1: never saved
  int plays;
};

std::ostream& operator<<(std::ostream& os, const SoundCase& c) { return os << c.name; }

class GunSoundTest : public GunTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(GunSoundTest, FireSoundFollowsTheSoundSetting) {
  if (GetParam().saved >= 0) w.savedState().SetInt("Sound", GetParam().saved);
  Hold(true, 1);
  Hold(false, 1);
  // The shot itself must happen in each case, so that zero plays means a silent shot and not a
  // missing one.
  ASSERT_EQ(Rifle().shotsFired(), 1);
  EXPECT_EQ(Get<engine::AudioSource>("Player/RightHand/Rifle").oneShotCount(), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Settings, GunSoundTest,
                         ::testing::Values(SoundCase{"NeverSaved", -1, 1}, SoundCase{"On", 1, 1}, SoundCase{"Off", 0, 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace kittest
