// Removal: end of frame or after a delay in game time, with children; handles read null afterwards,
// and removals asked for during the frame never disturb the loop that is running.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "core/Log.h"
#include "core/ObjectRef.h"
#include "core/World.h"
#include "engine/core/Probe.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Steps a World frame by frame and checks when destroyed objects and components leave it. Probes
// journal their callbacks, ObjectRef handles show by reading null that their target is gone, and
// object counts confirm the rest. Many tests run one frame first and empty the journal, so that
// only the removal under test is left to compare. The two parameterised suites build their own
// World: one covers delays in game time, the other overlapping requests for the same objects.
class Removal : public ::testing::Test {
 protected:
  // The default of 0.02 s gives one FixedUpdate per frame, which the exact journal in the first
  // test depends on.
  void Frame(double dt = 0.02) { w.Step(dt); }
  Journal j;  // outlives the World, whose end still calls back
  World w;
};

TEST_F(Removal, HappensAtEndOfFrameWithChildren) {
  Probe& other = MakeProbe(w, j, "Other");
  Probe& parent = MakeProbe(w, j, "P");
  Probe& child = MakeProbe(w, j, "C", &parent.transform());
  Probe& grandchild = MakeProbe(w, j, "G", &child.transform());
  ObjectRef<GameObject> parentRef = &parent.gameObject();
  ObjectRef<GameObject> grandchildRef = &grandchild.gameObject();
  ObjectRef<Probe> childProbe = &child;
  Frame();
  // Four objects exist here, so the check after the removal expects 4 - 3 = 1.
  const size_t before = w.objectCount();

  w.Destroy(&parent.gameObject());
  EXPECT_TRUE(parent.gameObject().destroyRequested());
  EXPECT_TRUE(parentRef && grandchildRef && childProbe) << "nothing goes before the end of the frame";
  Take(j);

  Frame();
  // The three doomed objects still get their whole frame. Then the subtree is disabled, parent
  // first, before the first OnDestroy runs.
  EXPECT_THAT(Take(j), ElementsAre("Other.FixedUpdate", "P.FixedUpdate", "C.FixedUpdate", "G.FixedUpdate",
                                   "Other.Update", "P.Update", "C.Update", "G.Update", "Other.LateUpdate",
                                   "P.LateUpdate", "C.LateUpdate", "G.LateUpdate", "P.OnDisable", "C.OnDisable",
                                   "G.OnDisable", "P.OnDestroy", "C.OnDestroy", "G.OnDestroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(grandchildRef);
  EXPECT_FALSE(childProbe);
  EXPECT_EQ(w.objectCount(), before - 3);
  EXPECT_THAT(w.roots(), ElementsAre(&other.gameObject()));
}

// The expected frame is the delay divided by the scaled frame time: at scale 0.5 each 0.1 s frame
// adds 0.05 s, so one second takes 20 frames.
struct DelayCase {
  double timeScale;
  int expectedFrame;  // 0: never within the frames stepped
};

class DelayedRemoval : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedRemoval, CountsGameTime) {
  World w;
  w.clock().timeScale = GetParam().timeScale;
  GameObject& go = w.CreateObject("Shell");
  ObjectRef<GameObject> ref = &go;
  w.Destroy(&go, 1.0);
  int goneAt = 0;
  // Stops at the first frame after which the handle reads null. The limit of 40 is twice the
  // slowest finite case, and at time scale 0 the loop runs out with goneAt still 0.
  for (int frame = 1; frame <= 40 && !goneAt; ++frame) {
    w.Step(0.1);
    if (!ref) goneAt = frame;
  }
  EXPECT_EQ(goneAt, GetParam().expectedFrame);
}

// One second of game time with 0.1 s frames.
INSTANTIATE_TEST_SUITE_P(Removal, DelayedRemoval,
                         ::testing::Values(DelayCase{1.0, 10}, DelayCase{0.5, 20}, DelayCase{0.0, 0}));

TEST_F(Removal, HandleStaysNullWhenTheSlotIsReused) {
  GameObject& a = w.CreateObject("A");
  Probe* probe = a.AddComponent<Probe>(j, "A");
  ObjectRef<GameObject> refA = &a;
  // After the removal the raw probe pointer dangles, so the old component is only asked about
  // through this handle.
  ObjectRef<Probe> refProbe = probe;
  w.Destroy(&a);
  Frame();

  // The freed slots go to the next objects made.
  GameObject& b = w.CreateObject("B");
  Probe* probeB = b.AddComponent<Probe>(j, "B");
  ObjectRef<GameObject> refB = &b;
  EXPECT_EQ(refA.get(), nullptr);
  EXPECT_EQ(refProbe.get(), nullptr);
  EXPECT_EQ(refB.get(), &b);
  // Handles to the old and new object must differ even if both used the same slot.
  EXPECT_FALSE(refA == refB);
  EXPECT_EQ(ObjectRef<Probe>(probeB)->label(), "B");
}

// The name becomes the test's suffix, so it must be unique and made of characters GoogleTest
// accepts. The act runs before the first frame, while both objects are alive.
struct RepeatCase {
  const char* name;
  std::function<void(World&, GameObject& parent, GameObject& child)> act;
};

class RepeatedRemoval : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatedRemoval, IsHarmless) {
  Journal j;  // outlives the World, whose end still calls back
  World w;
  Probe& parent = MakeProbe(w, j, "P");
  Probe& child = MakeProbe(w, j, "C", &parent.transform());
  ObjectRef<GameObject> parentRef = &parent.gameObject();
  ObjectRef<GameObject> childRef = &child.gameObject();
  GetParam().act(w, parent.gameObject(), child.gameObject());
  // Three frames of 0.5 s outlast the longest delay. In NowAndDelayed the parent goes at the end
  // of frame 1, so the 0.7 s request falls due in frame 2, when its target is already gone.
  for (int i = 0; i < 3; ++i) {
    w.Step(0.5);
    // Asking again once it is gone goes through the handle, which reads null by then.
    w.Destroy(parentRef.get());
    // The free Destroy takes no World, so a null request is tried through both forms.
    Destroy(childRef.get());
  }
  // ElementsAre with one entry fails on a second OnDestroy as well as on a missing one.
  EXPECT_THAT(Only(j, "P.OnDestroy"), ElementsAre("P.OnDestroy"));
  EXPECT_THAT(Only(j, "C.OnDestroy"), ElementsAre("C.OnDestroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(w.objectCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Removal, RepeatedRemoval,
    ::testing::Values(
        RepeatCase{"Twice", [](World& w, GameObject& p, GameObject&) { w.Destroy(&p), w.Destroy(&p); }},
        RepeatCase{"ChildThenParent", [](World& w, GameObject& p, GameObject& c) { w.Destroy(&c), w.Destroy(&p); }},
        RepeatCase{"ParentThenChild", [](World& w, GameObject& p, GameObject& c) { w.Destroy(&p), w.Destroy(&c); }},
        RepeatCase{"NowAndDelayed", [](World& w, GameObject& p, GameObject&) { w.Destroy(&p, 0.7), w.Destroy(&p); }},
        RepeatCase{"DelayedChildNowParent",
                   [](World& w, GameObject& p, GameObject& c) { w.Destroy(&c, 0.4), w.Destroy(&p); }},
        RepeatCase{"NullAndComponentFirst",
                   [](World& w, GameObject& p, GameObject&) {
                     w.Destroy(nullptr);
                     // The probe is asked for by itself and then again as part of its object, yet
                     // may journal only one OnDestroy.
                     w.Destroy(p.GetComponent<Probe>());
                     w.Destroy(&p);
                   }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Removal, UpdateThatCreatesAndDestroysKeepsTheRunningLoopWhole) {
  Probe& before = MakeProbe(w, j, "Before");
  Probe& spawner = MakeProbe(w, j, "Spawner");
  Probe& victim = MakeProbe(w, j, "Victim");
  Probe& after = MakeProbe(w, j, "After");
  // Only the journal lines are silenced; Record still counts each call, and the counts are what
  // this test checks.
  for (Probe* p : {&before, &spawner, &victim, &after}) p->journalFrameCalls = false;
  ObjectRef<GameObject> victimRef = &victim.gameObject();
  std::vector<ObjectRef<Probe>> spawned;
  // Runs once only: the spawner removes itself at the end of the same frame, so exactly ten
  // objects are made.
  spawner.On(Call::Update, [&](Probe&) {
    for (int i = 0; i < 10; ++i) spawned.push_back(&MakeProbe(w, j, "S" + std::to_string(i)));
    w.Destroy(&victim.gameObject());
    w.Destroy(&spawner.gameObject());
  });
  Frame();
  EXPECT_FALSE(victimRef);
  ASSERT_EQ(spawned.size(), 10u);
  Frame();
  Frame();
  // One Update for each of the three frames: neighbours of the removed objects are neither skipped
  // nor run twice.
  EXPECT_EQ(before.count(Call::Update), 3);
  EXPECT_EQ(after.count(Call::Update), 3);
  for (auto& s : spawned) {
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count(Call::Start), 1);
    // Made during the Update of frame 1, they get their first Update in frame 2, so three frames
    // give two.
    EXPECT_EQ(s->count(Call::Update), 2) << s->label();
  }
  // Four originals, less victim and spawner, plus ten spawned: 4 - 2 + 10 = 12.
  EXPECT_EQ(w.objectCount(), 12u);
}

TEST_F(Removal, ComponentAloneGoesAndTheObjectStays) {
  Probe& a = MakeProbe(w, j, "A");
  Probe* b = a.gameObject().AddComponent<Probe>(j, "B");
  ObjectRef<Probe> refA = &a;
  Frame();
  Take(j);
  // Passes the component, not its object, so B on the same object must live on.
  w.Destroy(&a);
  EXPECT_EQ(b->gameObject().GetComponent<Probe>(), b) << "a component asked to go is no longer looked up";
  // With frame calls silenced, the journal holds just the removal callbacks, and any stray one
  // from B would show.
  a.journalFrameCalls = b->journalFrameCalls = false;
  Frame();
  EXPECT_THAT(Take(j), ElementsAre("A.OnDisable", "A.OnDestroy"));
  EXPECT_FALSE(refA);
  EXPECT_THAT(b->gameObject().GetComponents<Probe>(), ElementsAre(b));
  Frame();
  EXPECT_EQ(b->count(Call::Update), 3);
}

TEST_F(Removal, OnDestroyMayRemoveAndCreateOthers) {
  Probe& a = MakeProbe(w, j, "A");
  Probe& b = MakeProbe(w, j, "B");
  ObjectRef<GameObject> bRef = &b.gameObject();
  Probe* debris = nullptr;
  // The hook runs in the middle of the removal phase, after that frame's updates are over.
  a.On(Call::OnDestroy, [&](Probe&) {
    w.Destroy(&b.gameObject());
    debris = &MakeProbe(w, j, "Debris");
  });
  a.journalFrameCalls = b.journalFrameCalls = false;
  Frame();
  Take(j);
  w.Destroy(&a.gameObject());
  Frame();
  // B, asked for during A's OnDestroy, still goes in the same frame. Debris wakes at once inside
  // the hook, and so comes before B's callbacks.
  EXPECT_THAT(Take(j), ElementsAre("A.OnDisable", "A.OnDestroy", "Debris.Awake", "Debris.OnEnable", "B.OnDisable",
                                   "B.OnDestroy"));
  EXPECT_FALSE(bRef);
  ASSERT_NE(debris, nullptr);
  ObjectRef<Probe> debrisRef = debris;
  Frame();
  ASSERT_TRUE(debrisRef);
  // Debris was made too late for an Update in its first frame, so the one counted comes from the
  // frame just run.
  EXPECT_EQ(debrisRef->count(Call::Update), 1);
}

TEST_F(Removal, HierarchyCannotChangeAcrossARemovalInProgress) {
  LogCapture log;
  Probe& parent = MakeProbe(w, j, "P");
  Probe& child = MakeProbe(w, j, "C", &parent.transform());
  Probe& bystander = MakeProbe(w, j, "X");
  ObjectRef<GameObject> childRef = &child.gameObject();
  ObjectRef<GameObject> bystanderRef = &bystander.gameObject();
  // Both moves are tried while the parent's removal is under way; each must be refused and log one
  // error, hence the two errors counted below.
  parent.On(Call::OnDestroy, [&](Probe&) {
    child.transform().SetParent(nullptr);               // a dying child cannot be saved
    bystander.transform().SetParent(&parent.transform());  // nor can a live one be dragged along
  });
  w.Destroy(&parent.gameObject());
  Frame();
  EXPECT_FALSE(childRef);
  EXPECT_THAT(Only(j, "C.OnDestroy"), ElementsAre("C.OnDestroy"));
  ASSERT_TRUE(bystanderRef);
  EXPECT_EQ(bystander.transform().parent(), nullptr);
  EXPECT_TRUE(bystander.gameObject().activeInHierarchy());
  // The prefix matches both OnDisable and OnDestroy, so the bystander must have had neither.
  EXPECT_THAT(Only(j, "X.OnD"), IsEmpty());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_THAT(w.roots(), ElementsAre(&bystander.gameObject()));
}

}  // namespace
