// The level's trigger volumes, entered by the player: checkpoints, doors and detection zones. Only the
// collider tagged "Player" sets them off.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelScene.h"
#include "level/GateController.h"
#include "level/RangeDetectorController.h"
#include "level/SoundsHandler.h"
#include "presentation/Animator.h"
#include "presentation/AudioSource.h"
#include "physics/CapsuleCollider.h"
#include "presentation/Material.h"

namespace leveltest {
namespace {

// Drives the level's trigger volumes by moving colliders into them and stepping frames, then reads
// back what changed. The player's own collider should set off a checkpoint, the gate or a
// detection zone, while an intruder tagged "Enemy" sent to the same places should change nothing.
// Results are read from the game manager, from the gate's animator and audio voices, and from the
// detection flag that the zones share through the world's statics. A test that depends on a saved
// setting writes it before Begin starts the level, and positions are read after Begin because the
// scene's objects are looked up in the loaded level.
class TriggersTest : public LevelScene {
 protected:
  /// Moves the player to a point on the ground and steps two frames.
  void WalkTo(engine::Vector3 p) {
    // Just x and z come from the target; the height is fixed at 0.02, so the centre of a raised
    // volume can be passed as it is.
    gm().currentPlayer->transform().SetPosition({p.x, 0.02f, p.z});
    Frames(2);
  }
  // Counts the voices that are both one-shots and playing the named clip; each match adds 1
  // through the bool. Looped voices and other clips on the same source don't count.
  int OneShots(engine::AudioSource& source, const char* clip) {
    int n = 0;
    for (const auto& voice : source.voices()) n += voice.oneShot && voice.clip.name() == clip;
    return n;
  }
  engine::GameObject& Intruder() {
    // A collider not tagged "Player".
    engine::GameObject& go = w.CreateObject("Intruder");
    go.SetTag("Enemy");
    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
    // Half of the 1.8 height, so the capsule stands on the object's origin and can be placed at
    // ground level like the player.
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    return go;
  }
};

TEST_F(TriggersTest, ACheckpointAnnouncesSetsTheGroupWakesItAndSwitchesItselfOff) {
  Begin("Gameplay", 0);
  // A count other than zero, so that a reset on entry would show up below.
  gm().enemyCount = 2;
  Enter("Levels/Level0/Route/CP0");
  EXPECT_EQ(OneShots(*gm().thisSources[1], "InPosition"), 1);
  EXPECT_EQ(gm().TotalEnemies, 3);
  EXPECT_EQ(gm().enemyCount, 2) << "the kill count is not reset";
  EXPECT_TRUE(Active("Levels/Level0/Group0"));
  EXPECT_FALSE(At("Levels/Level0/Route/CP0").activeSelf());
  EXPECT_EQ(gm().waypointsPointer, 0) << "CP0 does not advance the route on entry";
}

TEST_F(TriggersTest, TheLastCheckpointIsNotAnnounced) {
  saved().SetInt("Sound", 1);
  Begin("Gameplay", 1);
  Enter("Levels/Level1/Route/CP0");
  Enter("Levels/Level1/Route/CP1");
  EXPECT_EQ(OneShots(*gm().thisSources[1], "InPosition"), 2);
  // If this were not yet the last point, the unchanged count after CP2 would prove nothing, so the
  // test stops here.
  ASSERT_TRUE(gm().checkLastPoint());
  Enter("Levels/Level1/Route/CP2");
  EXPECT_EQ(OneShots(*gm().thisSources[1], "InPosition"), 2);
}

TEST_F(TriggersTest, AnnouncementsFollowTheSoundSetting) {
  saved().SetInt("Sound", 0);
  Begin("Gameplay", 0);
  Enter("Levels/Level0/Route/CP0");
  EXPECT_EQ(OneShots(*gm().thisSources[1], "InPosition"), 0);
  // Killing all three bots clears the group, which moves the route pointer from 0 to 1 even though
  // neither clip is played.
  for (const char* bot : {"Bot0", "Bot1", "Bot2"}) Kill(std::string("Levels/Level0/Group0/") + bot);
  EXPECT_EQ(OneShots(*gm().thisSources[1], "SectorClear"), 0);
  EXPECT_EQ(gm().waypointsPointer, 1) << "the route advances all the same";
}

TEST_F(TriggersTest, OthersThanThePlayerSetNothingOff) {
  Begin("Gameplay", 0);
  engine::GameObject& intruder = Intruder();
  for (const char* target : {"Levels/Level0/Route/CP0", "Gate", "ZoneA"}) {
    engine::Vector3 p = At(target).transform().position();
    intruder.transform().SetPosition({p.x, 0.02f, p.z});
    Frames(2);
  }
  EXPECT_TRUE(At("Levels/Level0/Route/CP0").activeSelf());
  EXPECT_EQ(gm().TotalEnemies, 0);
  EXPECT_FALSE(Get<engine::Animator>("Gate").GetBool("Open"));
  EXPECT_FALSE(level::RangeDetectorController::Statics(w).playerDetected);
}

struct GateCase {
  const char* name;
  int sound;  // -1: never saved
  bool sounds;
};
std::ostream& operator<<(std::ostream& os, const GateCase& c) { return os << c.name; }

class GateTest : public TriggersTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(GateTest, TheDoorFollowsThePlayersPresence) {
  const GateCase& c = GetParam();
  // For -1 the key stays absent, so the "Default" case shows that a missing setting plays sounds
  // just as 1 does.
  if (c.sound >= 0) saved().SetInt("Sound", c.sound);
  Begin("Gameplay", 0);
  auto& door = Get<engine::Animator>("Gate");
  auto& audio = Get<engine::AudioSource>("Gate");
  // Copied before the walk, because the way out of the trigger is to go back to where the player
  // began.
  const engine::Vector3 start = gm().currentPlayer->transform().position();
  WalkTo(At("Gate").transform().position());
  EXPECT_TRUE(door.GetBool("Open"));
  EXPECT_EQ(OneShots(audio, "DoorOpen"), c.sounds ? 1 : 0);
  WalkTo(start);
  EXPECT_FALSE(door.GetBool("Open"));
  EXPECT_EQ(OneShots(audio, "DoorClose"), c.sounds ? 1 : 0);
  WalkTo(At("Gate").transform().position());
  EXPECT_TRUE(door.GetBool("Open")) << "it opens again";
}

INSTANTIATE_TEST_SUITE_P(Sound, GateTest,
                         ::testing::Values(GateCase{"Default", -1, true}, GateCase{"On", 1, true}, GateCase{"Off", 0, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(TriggersTest, DoorSoundsComeFromTheScenesHandler) {
  Load("Gameplay");
  // Checked straight after loading, before a frame has run; the gate's clips and references are
  // read after the first frame.
  EXPECT_EQ(level::SoundsHandler::Statics(w).instance, &Get<level::SoundsHandler>("Sounds"));
  Frames(1);
  auto& gate = Get<level::GateController>("Gate");
  EXPECT_EQ(gate.doorOpenClip.name(), "DoorOpen");
  EXPECT_EQ(gate.doorCloseClip.name(), "DoorClose");
  EXPECT_EQ(gate.thisAnimator.get(), &Get<engine::Animator>("Gate"));
  EXPECT_EQ(gate.thisSource.get(), &Get<engine::AudioSource>("Gate"));
}

TEST_F(TriggersTest, OneZoneEnteredAlarmsEveryZoneForTheRestOfTheLevel) {
  // Reads the material afresh on each call, so the same lambda serves before and after the alarm.
  auto colour = [this](const char* zone) { return Get<level::RangeDetectorController>(zone).thisMateral->color(); };
  const engine::Color green{0, 1, 0, 1}, blue{0, 0, 1, 1}, red{1, 0, 0, 1}, orange{1, 0.5f, 0, 1};
  level::RangeDetectorController::Statics(w).playerDetected = true;  // left over from an earlier level
  Begin("Gameplay", 0);
  EXPECT_FALSE(level::RangeDetectorController::Statics(w).playerDetected) << "a level starts undetected";
  EXPECT_EQ(colour("ZoneA"), green);
  EXPECT_EQ(colour("ZoneB"), blue);
  const engine::Vector3 start = gm().currentPlayer->transform().position();
  WalkTo(At("ZoneA").transform().position());
  EXPECT_TRUE(level::RangeDetectorController::Statics(w).playerDetected);
  // The flag is checked right after the walk; the colours are given one more frame to follow it.
  Frames(1);
  EXPECT_EQ(colour("ZoneA"), red);
  EXPECT_EQ(colour("ZoneB"), orange) << "a zone the player never entered";
  WalkTo(start);
  // Twenty frames outside the zone: leaving it neither clears the alarm nor fades the colour.
  Frames(20);
  EXPECT_EQ(colour("ZoneA"), red) << "it never returns to normal during the level";

  Begin("Gameplay", 0);  // the next level
  // The flag lives in the world's statics, not in a zone, so it has to be cleared when a level
  // begins or the alarm would carry over.
  EXPECT_FALSE(level::RangeDetectorController::Statics(w).playerDetected);
  EXPECT_EQ(colour("ZoneA"), green);
}

TEST_F(TriggersTest, ADroneAlertSetByOthersTurnsTheZonesToo) {
  Begin("Gameplay", 0);
  // Written directly with no zone entered, which shows that zones take their colour from the
  // shared flag and not just from their own trigger.
  level::RangeDetectorController::Statics(w).playerDetected = true;  // as a hit drone does
  Frames(1);
  EXPECT_EQ(Get<level::RangeDetectorController>("ZoneA").thisMateral->color(), (engine::Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace leveltest
