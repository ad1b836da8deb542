// Lifecycle order of behaviours: creation, activation, deactivation, enabling, and the same
// changes made from inside another behaviour's callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/World.h"
#include "engine/core/Probe.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Takes probes through creation, switching and removal, and compares the journal they write with
// the exact sequence expected. A test changes something, reads and empties the journal with Take,
// then runs frames and reads again, so an expectation covers what happened since the last Take.
// Handlers set with On let a probe change the World from inside its own callback, which is how the
// nested cases are built.
class Lifecycle : public ::testing::Test {
 protected:
  void Frame() { w.Step(0.02); }  // exactly one fixed step per frame
  /// An object made inactive before its probes are added, so nothing has woken yet.
  GameObject& Dormant(const char* name, Transform* parent = nullptr) {
    GameObject& go = w.CreateObject(name, parent);
    go.SetActive(false);
    return go;
  }
  Journal j;  // outlives the World, whose end still calls back
  World w;
};

TEST_F(Lifecycle, AwakeAndOnEnableAtCreationStartBeforeTheFirstUpdate) {
  MakeProbe(w, j, "A");
  MakeProbe(w, j, "B");
  // Waking goes probe by probe, Awake and OnEnable together, whereas in a frame each phase runs
  // through both probes before the next phase begins.
  EXPECT_THAT(Take(j), ElementsAre("A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"));
  Frame();
  EXPECT_THAT(Take(j), ElementsAre("A.Start", "B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                   "A.LateUpdate", "B.LateUpdate"));
  Frame();
  EXPECT_THAT(Take(j), ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                                   "B.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnItsFirstActivationOnly) {
  GameObject& go = Dormant("A");
  Probe* a = go.AddComponent<Probe>(j, "A");
  Frame();
  EXPECT_THAT(Take(j), IsEmpty());

  go.SetActive(true);
  EXPECT_THAT(Take(j), ElementsAre("A.Awake", "A.OnEnable"));
  Frame();
  go.SetActive(false);
  Frame();
  go.SetActive(true);
  Frame();
  // The frame run while the object was off leaves no entry, and the second activation brings
  // OnEnable without another Awake or Start.
  EXPECT_THAT(Take(j), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable",
                                   "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
  EXPECT_EQ(a->count(Call::Awake), 1);
  EXPECT_EQ(a->count(Call::Start), 1);
}

TEST_F(Lifecycle, ObjectThatNeverActivatedGetsNoCallbacksOnRemoval) {
  GameObject& go = Dormant("A");
  go.AddComponent<Probe>(j, "A");
  w.Destroy(&go);
  Frame();
  // The probe never woke, so there is nothing for OnDisable or OnDestroy to answer, though the
  // object itself is removed.
  EXPECT_THAT(j, IsEmpty());
  EXPECT_EQ(w.objectCount(), 0u);
}

TEST_F(Lifecycle, DisabledComponentAwakesButWaitsForEnable) {
  GameObject& go = Dormant("A");
  Probe* a = go.AddComponent<Probe>(j, "A");
  // Awake depends only on the object being active, while OnEnable, Start and the frame calls also
  // need the component to be enabled.
  a->SetEnabled(false);
  go.SetActive(true);
  Frame();
  Frame();
  EXPECT_THAT(Take(j), ElementsAre("A.Awake"));
  EXPECT_FALSE(a->isActiveAndEnabled());

  a->SetEnabled(true);
  // OnEnable comes at once from SetEnabled; Start is left to the next frame.
  EXPECT_THAT(Take(j), ElementsAre("A.OnEnable"));
  Frame();
  EXPECT_THAT(Take(j), ElementsAre("A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
  a->SetEnabled(false);
  Frame();
  EXPECT_THAT(Take(j), ElementsAre("A.OnDisable"));
}

TEST_F(Lifecycle, SetActiveFalseInsideOnEnableDisablesAfterOnEnableReturns) {
  GameObject& host = Dormant("Host");
  Probe* a = host.AddComponent<Probe>(j, "Host");
  Probe* b = host.AddComponent<Probe>(j, "Second");
  Probe& child = MakeProbe(w, j, "Child", &host.transform());
  // Switches the object off while its activation is still under way. The extra journal line marks
  // where the handler ends, which shows that OnDisable is held back until then.
  a->On(Call::OnEnable, [&](Probe& p) {
    p.gameObject().SetActive(false);
    j.push_back("Host.OnEnable returns");
  });

  host.SetActive(true);
  // Second and Child are absent because the activation stops before it reaches them.
  EXPECT_THAT(Take(j), ElementsAre("Host.Awake", "Host.OnEnable", "Host.OnEnable returns", "Host.OnDisable"));
  EXPECT_FALSE(host.activeSelf());
  EXPECT_FALSE(a->isActiveAndEnabled());
  Frame();
  Frame();
  EXPECT_THAT(Take(j), IsEmpty()) << "Start waits until the object is active again";

  // Without removing the handler, the next activation would switch the object off again.
  a->On(Call::OnEnable, nullptr);
  host.SetActive(true);
  // Host has already had its Awake; Second and Child get theirs only now, since the first
  // activation never reached them.
  EXPECT_THAT(Take(j), ElementsAre("Host.OnEnable", "Second.Awake", "Second.OnEnable", "Child.Awake",
                                   "Child.OnEnable"));
  Frame();
  EXPECT_THAT(Only(j, "Host."), ElementsAre("Host.Start", "Host.FixedUpdate", "Host.Update", "Host.LateUpdate"));
  EXPECT_EQ(b->count(Call::Start), 1);
  EXPECT_EQ(child.count(Call::Update), 1);
}

TEST_F(Lifecycle, ParentDeactivationReachesChildrenButNotOneSwitchedOffItself) {
  Probe& parent = MakeProbe(w, j, "P");
  Probe& child = MakeProbe(w, j, "C", &parent.transform());
  MakeProbe(w, j, "G", &child.transform());
  Probe& off = *Dormant("Off", &parent.transform()).AddComponent<Probe>(j, "Off");
  Frame();
  // Silences the frame calls in the journal so that only activation changes show. The probes go on
  // counting them, and the checks below rely on those counts.
  for (Probe* p : w.FindObjectsOfType<Probe>(true)) p->journalFrameCalls = false;
  Take(j);

  parent.gameObject().SetActive(false);
  EXPECT_THAT(Take(j), ElementsAre("P.OnDisable", "C.OnDisable", "G.OnDisable"));
  // Turning off a parent leaves the child's own flag on, which is why the child comes back with
  // the parent while Off does not.
  EXPECT_TRUE(child.gameObject().activeSelf());
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  Frame();
  EXPECT_EQ(child.count(Call::Update), 1) << "no updates while the parent is off";

  parent.gameObject().SetActive(true);
  EXPECT_THAT(Take(j), ElementsAre("P.OnEnable", "C.OnEnable", "G.OnEnable"));
  Frame();
  EXPECT_FALSE(off.gameObject().activeInHierarchy());
  EXPECT_EQ(off.count(Call::Awake), 0);
  EXPECT_EQ(off.count(Call::Update), 0);
  // One update before the parent went off and one after it came back.
  EXPECT_EQ(child.count(Call::Update), 2);
}

TEST_F(Lifecycle, ObjectCreatedInsideUpdateWakesAtOnceAndStartsNextFrame) {
  Probe& spawner = MakeProbe(w, j, "A");
  Frame();
  // The handler would make another B in each frame, so it is removed after one.
  spawner.On(Call::Update, [&](Probe&) {
    MakeProbe(w, j, "B");
    j.push_back("A.spawned");
  });
  Take(j);

  Frame();
  spawner.On(Call::Update, nullptr);
  // B is awake but has not started, so it gets neither Update nor LateUpdate in the frame that
  // made it.
  EXPECT_THAT(Take(j), ElementsAre("A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.spawned",
                                   "A.LateUpdate"));
  Frame();
  EXPECT_THAT(Take(j), ElementsAre("B.Start", "A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update",
                                   "A.LateUpdate", "B.LateUpdate"));
}

TEST_F(Lifecycle, ObjectsSwitchedFromInsideUpdateChangeAtOnce) {
  Probe& a = MakeProbe(w, j, "A");
  Probe& b = MakeProbe(w, j, "B");
  GameObject& c = Dormant("C");
  c.AddComponent<Probe>(j, "C");
  Frame();
  // A runs before B, so switching B off here takes away B's Update in this same frame.
  a.On(Call::Update, [&](Probe&) {
    b.gameObject().SetActive(false);
    c.SetActive(true);
  });
  Take(j);

  Frame();
  a.On(Call::Update, nullptr);
  // B comes after A in update order and is already off; C has not started, so it waits a frame.
  EXPECT_THAT(Take(j), ElementsAre("A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.OnDisable", "C.Awake",
                                   "C.OnEnable", "A.LateUpdate"));
  Frame();
  EXPECT_THAT(Only(j, "C."), ElementsAre("C.Start", "C.FixedUpdate", "C.Update", "C.LateUpdate"));
  EXPECT_THAT(Only(j, "B."), IsEmpty());
}

TEST_F(Lifecycle, ComponentAddedInsideAwakeWakesBeforeAddComponentReturns) {
  GameObject& go = Dormant("A");
  Probe* first = go.AddComponent<Probe>(j, "First");
  // First is between its own Awake and OnEnable at this point. Added goes through both of its
  // calls inside AddComponent, so it is enabled before First is.
  first->On(Call::Awake, [&](Probe& p) {
    Probe* added = p.gameObject().AddComponent<Probe>(j, "Added");
    j.push_back("Added awake " + std::to_string(added->count(Call::Awake)));
  });
  go.SetActive(true);
  EXPECT_THAT(Take(j), ElementsAre("First.Awake", "Added.Awake", "Added.OnEnable", "Added awake 1",
                                   "First.OnEnable"));
  Frame();
  EXPECT_THAT(Only(j, "Added."), ElementsAre("Added.Start", "Added.FixedUpdate", "Added.Update",
                                             "Added.LateUpdate"));
}

TEST_F(Lifecycle, DisablingItselfInsideOnEnableEndsWithOnDisable) {
  GameObject& go = Dormant("A");
  Probe* a = go.AddComponent<Probe>(j, "A");
  a->On(Call::OnEnable, [&](Probe& p) {
    p.SetEnabled(false);
    j.push_back("A.OnEnable returns");
  });
  go.SetActive(true);
  Frame();
  // OnDisable waits for OnEnable to return, and the frame adds nothing because a disabled probe
  // does not start.
  EXPECT_THAT(Take(j), ElementsAre("A.Awake", "A.OnEnable", "A.OnEnable returns", "A.OnDisable"));
  EXPECT_FALSE(a->isActiveAndEnabled());
}

TEST_F(Lifecycle, WorldEndDisablesAndDestroysEveryLiveBehaviour) {
  {
    // The inner scope ends this World while the fixture's journal is still there to be read.
    World local;
    Probe& p = MakeProbe(local, j, "P");
    MakeProbe(local, j, "C", &p.transform());
    GameObject& dormant = local.CreateObject("D");
    dormant.SetActive(false);
    dormant.AddComponent<Probe>(j, "D");
    Take(j);
  }
  // Both probes are disabled before either is destroyed, parent first each time. D never woke and
  // gets no calls.
  EXPECT_THAT(j, ElementsAre("P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"));
}

}  // namespace
