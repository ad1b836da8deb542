// Trigger enter, stay and exit as a scene plays them: who moves, how a touch ends, sleeping bodies,
// and receivers that act from inside the callback.
#include <gmock/gmock.h>

#include "engine/physics/PhysicsFixture.h"

using namespace physicstest;

namespace {

// ---------------------------------------------------------------- movers

struct MoverCase {
  const char* mover;       // object in triggers.json
  const char* receiver;    // the object whose Recorder hears about it
  // For Sensor this is "Probe" while the Recorder sits on "Sensor", so the name in the
  // checkpoint's log and the object that hears the callbacks are kept as separate fields.
  const char* touchName;   // the collider object the checkpoint sees
};

class TriggerMovers : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {
 protected:
  // Moves the object by the route its components call for. A CharacterController takes a
  // displacement, so the current position is subtracted from the target; anything else has its
  // position written directly.
  void MoveTo(GameObject& go, Vector3 target) {
    if (auto* cc = go.GetComponent<CharacterController>())
      cc->Move(target - go.transform().position());
    else
      go.transform().SetPosition(target);
  }
};

// Counts callbacks by step. With the mover inside for 5 steps, the first gives the enter and the
// other 4 give stays. The first step after it leaves gives the exit and no further stay, so the
// stay count is still 4 at the end. Both sides of the touch must agree on these numbers.
TEST_P(TriggerMovers, EnterOnceStayEveryStepExitOnce) {
  Load("triggers.json");
  const MoverCase& c = GetParam();
  GameObject& mover = Obj(c.mover);
  Recorder& checkpoint = Get<Recorder>("Checkpoint");
  Recorder& self = Get<Recorder>(c.receiver);
  // Copied before the first move, so the mover can be sent back to where the scene placed it.
  const Vector3 outside = mover.transform().position();
  // The std::string makes this a comparison of text; two const char pointers would be compared by
  // address.
  const Vector3 inside(0, c.mover == std::string("Controller") ? 0.1f : 1.0f, 0);
  Steps(3);
  EXPECT_EQ(checkpoint.enters, 0);

  MoveTo(mover, inside);
  Steps(5);
  EXPECT_EQ(checkpoint.enters, 1);
  EXPECT_EQ(checkpoint.stays, 4);
  // Counts by name as well as in total, so an enter reported for the wrong collider object does
  // not pass.
  EXPECT_EQ(checkpoint.count(std::string("enter ") + c.touchName), 1);
  EXPECT_EQ(self.enters, 1);
  EXPECT_EQ(self.stays, 4);
  EXPECT_EQ(self.count("enter Checkpoint"), 1);

  MoveTo(mover, outside);
  Steps(3);
  EXPECT_EQ(checkpoint.exits, 1);
  EXPECT_EQ(self.exits, 1);
  EXPECT_EQ(checkpoint.stays, 4);
  EXPECT_EQ(checkpoint.enters, 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerMovers,
                         ::testing::Values(MoverCase{"Walker", "Walker", "Walker"},
                                           MoverCase{"Kinematic", "Kinematic", "Kinematic"},
                                           MoverCase{"Controller", "Controller", "Controller"},
                                           MoverCase{"Sensor", "Sensor", "Probe"}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.mover); });

// ---------------------------------------------------------------- how a touch ends

struct EndCase {
  const char* name;
  // Ends a touch that is already under way. It may destroy or deactivate either object, so the
  // caller must not use the two references afterwards.
  std::function<void(PhysicsTest&, GameObject& walker, GameObject& checkpoint)> end;
  int checkpointExits;  // -1: the checkpoint is gone
  int walkerExits;      // -1: the walker is gone
};

class TriggerEnds : public PhysicsTest, public ::testing::WithParamInterface<EndCase> {};

// The three steps inside give one enter and two stays. The touch is then ended and four more steps
// run, long enough for a late stay or a second exit to show up in the counts.
TEST_P(TriggerEnds, TheSidesStillThereGetOneExit) {
  Load("triggers.json");
  GameObject& walker = Obj("Walker");
  GameObject& checkpoint = Obj("Checkpoint");
  // Held as ObjectRef because the case may destroy the object: the reference then tests false,
  // where a plain pointer would dangle.
  ObjectRef<Recorder> walkerLog = walker.GetComponent<Recorder>();
  ObjectRef<Recorder> checkpointLog = checkpoint.GetComponent<Recorder>();
  walker.transform().SetPosition({0, 1, 0});
  Steps(3);
  ASSERT_EQ(walkerLog->enters, 1);
  ASSERT_EQ(checkpointLog->enters, 1);

  GetParam().end(*this, walker, checkpoint);
  Steps(4);
  const EndCase& c = GetParam();
  if (c.checkpointExits < 0) {
    EXPECT_FALSE(checkpointLog);
  } else {
    // Fatal on purpose of order: the log is read on the next lines, so a recorder that has
    // vanished must end the test here.
    ASSERT_TRUE(checkpointLog);
    EXPECT_EQ(checkpointLog->exits, c.checkpointExits);
    EXPECT_EQ(checkpointLog->stays, 2);  // nothing after the touch ended
  }
  if (c.walkerExits < 0) {
    EXPECT_FALSE(walkerLog);
  } else {
    ASSERT_TRUE(walkerLog);
    EXPECT_EQ(walkerLog->exits, c.walkerExits);
    EXPECT_EQ(walkerLog->stays, 2);
  }
}

// The expected counts follow from what is left of each side. A destroyed object has no log to read
// (-1), and a deactivated one hears nothing (0) while its partner still gets its exit. Where just
// the collider is disabled, removed or turned solid, or the walker moves away, both objects stay
// active and both get one exit.
INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerEnds,
    ::testing::Values(
        EndCase{"WalkerRemoved", [](auto&, GameObject& w, GameObject&) { Destroy(&w); }, 1, -1},
        EndCase{"CheckpointRemoved", [](auto&, GameObject&, GameObject& c) { Destroy(&c); }, -1, 1},
        EndCase{"WalkerDeactivated", [](auto&, GameObject& w, GameObject&) { w.SetActive(false); }, 1, 0},
        EndCase{"CheckpointDeactivated", [](auto&, GameObject&, GameObject& c) { c.SetActive(false); }, 0, 1},
        EndCase{"WalkerColliderOff",
                [](auto&, GameObject& w, GameObject&) { w.GetComponent<Collider>()->SetEnabled(false); }, 1, 1},
        EndCase{"CheckpointColliderOff",
                [](auto&, GameObject&, GameObject& c) { c.GetComponent<Collider>()->SetEnabled(false); }, 1, 1},
        EndCase{"ColliderComponentRemoved",
                [](auto&, GameObject&, GameObject& c) { Destroy(c.GetComponent<Collider>()); }, 1, 1},
        EndCase{"CheckpointTurnedSolid",
                [](auto&, GameObject&, GameObject& c) { c.GetComponent<Collider>()->isTrigger = false; }, 1, 1},
        EndCase{"WalkerLeaves", [](auto&, GameObject& w, GameObject&) { w.transform().SetPosition({6, 1, 0}); }, 1, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// ---------------------------------------------------------------- sleeping, and acting from the callback

TEST_F(PhysicsTest, StayEveryStepWhileASleepingBodyRestsInside) {
  Load("rest.json");
  Recorder& zone = Get<Recorder>("Zone");
  Recorder& crate = Get<Recorder>("Crate");
  // Long enough for the crate to fall asleep, which the next check confirms; without that the stay
  // counts would say nothing about sleeping bodies.
  Steps(200);
  EXPECT_TRUE(Get<Rigidbody>("Crate").IsSleeping());
  EXPECT_EQ(zone.enters, 1);
  // 200 steps less the one that gave the enter.
  EXPECT_EQ(zone.stays, 199);
  EXPECT_EQ(crate.count("stay Zone"), 199);
  EXPECT_EQ(zone.exits, 0);
}

TEST_F(PhysicsTest, CheckpointThatSwitchesItselfOffOnEnterFiresOnce) {
  Load("triggers.json");
  GameObject& walker = Obj("Walker");
  // Two colliders of the walker enter in the same step.
  GameObject& hand = w.CreateObject("Hand", &walker.transform());
  // A small offset keeps the hand close to the walker, so one move of the parent carries both
  // colliders into the checkpoint.
  hand.transform().SetLocalPosition({0.3f, 0, 0});
  hand.AddComponent<SphereCollider>()->radius = 0.2f;
  Recorder& checkpoint = Get<Recorder>("Checkpoint");
  // The Recorder switches its own object off from inside the enter callback, while the second
  // collider's enter from the same step may still be waiting.
  checkpoint.DeactivateOnEnter = true;
  Recorder& walkerLog = Get<Recorder>("Walker");

  walker.transform().SetPosition({0, 1, 0});
  Steps(5);
  EXPECT_EQ(checkpoint.enters, 1);
  EXPECT_EQ(checkpoint.stays, 0);
  EXPECT_FALSE(Obj("Checkpoint").activeSelf());
  // Whatever the walker heard is closed: no exit without its enter, no touch left open.
  EXPECT_EQ(walkerLog.enters, walkerLog.exits);

  // Switched on again with the walker still inside, it fires again.
  checkpoint.DeactivateOnEnter = false;
  Obj("Checkpoint").SetActive(true);
  Steps(2);
  // Of the two steps since the checkpoint came back, the first adds an enter to the earlier one
  // and the second adds a stay.
  EXPECT_EQ(checkpoint.enters, 2);
  EXPECT_EQ(checkpoint.stays, 1);
}

TEST_F(PhysicsTest, ObjectRemovedDuringDispatchGetsNoMoreCallbacks) {
  Load("triggers.json");
  // A second checkpoint on the same spot; the first removes whatever enters it.
  GameObject& second = w.CreateObject("Checkpoint2");
  second.transform().SetPosition({0, 1, 0});
  auto* box = second.AddComponent<BoxCollider>();
  box->size = Vector3(2);
  box->isTrigger = true;
  Recorder& secondLog = *second.AddComponent<Recorder>();
  // The walker is destroyed inside the first checkpoint's callback, in the same step in which it
  // also reaches the second one.
  Get<Recorder>("Checkpoint").DestroyOtherOnEnter = true;
  // Tracks the walker without owning it, so its removal can be checked after the steps.
  ObjectRef<GameObject> walker = &Obj("Walker");

  walker->transform().SetPosition({0, 1, 0});
  Steps(3);
  EXPECT_FALSE(walker);
  EXPECT_EQ(Get<Recorder>("Checkpoint").enters, 1);
  // The second checkpoint must not be told of an object that is already destroyed, and since it
  // never heard an enter it must not get an exit either.
  EXPECT_EQ(secondLog.enters, 0);
  EXPECT_EQ(secondLog.exits, 0);
}

}  // namespace
