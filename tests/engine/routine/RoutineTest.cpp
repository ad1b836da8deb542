// Routines: their first step, the three clocks they wait on, child routines, and every way they end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Log.h"
#include "core/ObjectRef.h"
#include "core/World.h"
#include "routine/Routine.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using Journal = std::vector<std::string>;

// Owner for the routines under test. Its count of updates lets a test tell a component that no
// longer updates from a routine that no longer runs.
class Host : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

// Counts frames released: a routine's locals are destroyed when it ends or is stopped.
struct FrameGuard {
  // Must point at a counter that outlives the routine, because the destructor writes through it
  // even when the World is what ends the routine.
  int* released;
  ~FrameGuard() { ++*released; }
};

// Stamps an entry with the current frame, such as "one@1", so one comparison of the journal checks
// both order and timing.
std::string At(const char* what) { return std::string(what) + "@" + std::to_string(Time::frameCount()); }

// The coroutine keeps the reference, not a copy, so the journal has to outlive every step.
Routine Steps(Journal& j) {
  j.push_back(At("one"));
  co_await NextFrame();
  j.push_back(At("two"));
  co_await NextFrame();
  j.push_back(At("three"));
}

// Has no end of its own: released goes up only when something outside destroys the suspended
// coroutine. The guard is built when the body first runs, so a routine that was refused at its
// start leaves the count alone.
Routine Forever(Journal& j, const char* name, int* released) {
  FrameGuard guard{released};
  for (;;) {
    j.push_back(At(name));
    co_await NextFrame();
  }
}

// A parent parked inside a child that never ends, both holding a guard.
Routine ParentOfForever(Journal& j, int* released) {
  // Stopping this must release two guards, its own and the child's. The last entry would appear
  // only if the child wrongly handed control back.
  FrameGuard guard{released};
  co_await Forever(j, "child", released);
  j.push_back("parent resumed");
}

class Routines : public ::testing::Test {
 protected:
  // Members are initialised in the order they are declared, so w already exists when host is bound
  // to a component inside it.
  Routines() : host(*w.CreateObject("Host").AddComponent<Host>()) {}
  void Frame(double dt = 0.1) { w.Step(dt); }
  Journal j;  // outlive the World, whose end still releases routines
  int released = 0;
  int releasedOther = 0;
  World w;
  Host& host;
};

// The step before the start moves the count to frame 1, so "one@1" shows that the first step ran
// during the call and did not wait for a frame. The third Frame afterwards must add nothing.
TEST_F(Routines, FirstStepRunsInsideStartCoroutine) {
  w.Step(0.1);
  host.StartCoroutine(Steps(j));
  EXPECT_THAT(j, ElementsAre("one@1"));
  Frame();
  Frame();
  Frame();
  EXPECT_THAT(j, ElementsAre("one@1", "two@2", "three@3"));
  EXPECT_EQ(w.routineCount(), 0u);
}

// The kind of wait WaitOn performs: scaled game time, unscaled real time, or simply the next
// frame.
enum class Clock { Game, Real, Frame };

struct ClockCase {
  Clock clock;
  double timeScale;
  int resumesAt;  // frame; 0 for never within the frames stepped
};

// Records the frame in which the wait ended. Callers start resumedAt at 0 and read 0 as still
// waiting, which works because frames are counted from 1 once the world steps.
Routine WaitOn(Clock clock, int64_t* resumedAt) {
  switch (clock) {
    case Clock::Game: co_await WaitSeconds(1); break;
    case Clock::Real: co_await WaitSecondsRealtime(1); break;
    case Clock::Frame: co_await NextFrame(); break;
  }
  *resumedAt = Time::frameCount();
}

class Clocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clocks, OneSecondWaitWithTenthOfASecondFrames) {
  World w;
  Host& host = *w.CreateObject("Host").AddComponent<Host>();
  w.clock().timeScale = GetParam().timeScale;
  int64_t resumedAt = 0;
  host.StartCoroutine(WaitOn(GetParam().clock, &resumedAt));
  // Stops at the first resumption or after 60 frames; the limit is what ends the case whose game
  // clock stands still.
  for (int frame = 0; frame < 60 && !resumedAt; ++frame) w.Step(0.1);
  EXPECT_EQ(resumedAt, GetParam().resumesAt);
}

// At 0.1 s a frame, one second takes 10 frames. At scale 0.3 each frame adds 0.03 s of game time:
// 33 frames make 0.99 and the 34th passes 1. At scale 0 the game wait stays open, while real time
// and frame waits ignore the scale.
INSTANTIATE_TEST_SUITE_P(Routines, Clocks,
                         ::testing::Values(ClockCase{Clock::Game, 1, 10}, ClockCase{Clock::Game, 0.3, 34},
                                           ClockCase{Clock::Game, 0, 0}, ClockCase{Clock::Real, 1, 10},
                                           ClockCase{Clock::Real, 0.3, 10}, ClockCase{Clock::Real, 0, 10},
                                           ClockCase{Clock::Frame, 1, 1}, ClockCase{Clock::Frame, 0.3, 1},
                                           ClockCase{Clock::Frame, 0, 1}));

// Game time gathers 0.5 s in frames 1 to 5, stands still in frames 6 to 15 and gathers the other
// 0.5 s in frames 16 to 20. The real time wait runs on through the pause and ends at frame 10.
TEST_F(Routines, PauseHoldsGameTimeWaitsAndLetsRealTimeWaitsRun) {
  int64_t game = 0, real = 0;
  host.StartCoroutine(WaitOn(Clock::Game, &game));
  host.StartCoroutine(WaitOn(Clock::Real, &real));
  for (int i = 0; i < 5; ++i) Frame();  // half a second of game time
  w.clock().timeScale = 0;
  for (int i = 0; i < 10; ++i) Frame();
  w.clock().timeScale = 1;
  for (int i = 0; i < 10 && !game; ++i) Frame();
  EXPECT_EQ(real, 10);
  EXPECT_EQ(game, 20);
}

TEST_F(Routines, WaitUntilTestsItsConditionOncePerFrameFromTheNextFrame) {
  bool open = false;
  int tests = 0;
  int64_t resumedAt = 0;
  // The pointers are passed as parameters because those are copied into the coroutine's own frame;
  // captures would stay in the lambda object. The inner condition then copies the pointers again.
  auto gate = [](bool* isOpen, int* testCount, int64_t* resumedFrame) -> Routine {
    co_await WaitUntil([=] {
      ++*testCount;
      return *isOpen;
    });
    *resumedFrame = Time::frameCount();
  };
  host.StartCoroutine(gate(&open, &tests, &resumedAt));
  EXPECT_EQ(tests, 0);
  Frame();
  Frame();
  EXPECT_EQ(tests, 2);
  // The gate opens after two tests, so the third, in frame 3, succeeds. The frame after that must
  // not test again, which keeps the count at 3.
  open = true;
  Frame();
  Frame();
  EXPECT_EQ(tests, 3);
  EXPECT_EQ(resumedAt, 3);

  // Already true: still one frame later, not inside the call that started it.
  resumedAt = 0;
  // Four frames have passed by now, so the earliest resumption is frame 5.
  host.StartCoroutine(gate(&open, &tests, &resumedAt));
  EXPECT_EQ(resumedAt, 0);
  Frame();
  EXPECT_EQ(resumedAt, 5);
}

Routine Child(Journal& j) {
  j.push_back("child first");
  co_await NextFrame();
  j.push_back("child end");
}

// Ends without ever suspending, so awaiting it must carry the parent on in the same step. The
// co_return is what makes this a coroutine.
Routine Instant(Journal& j) {
  j.push_back("instant");
  co_return;
}

Routine TimedGrandchild(Journal& j) {
  co_await WaitSeconds(0.3);
  j.push_back(At("grandchild"));
}

// Adds a level between Parent and the timed wait, so that one expiry has to travel up through two
// awaiting routines.
Routine Middle(Journal& j) {
  co_await TimedGrandchild(j);
  j.push_back(At("middle"));
}

Routine Parent(Journal& j) {
  j.push_back("parent first");
  co_await Child(j);
  j.push_back("after child");
  co_await Instant(j);
  j.push_back("after instant");
  co_await Middle(j);
  j.push_back(At("parent end"));
}

// Parent runs into Child during the start and stops at Child's first wait. Frame 1 ends Child,
// resumes Parent, passes through Instant and enters Middle, where the grandchild's wait begins.
// When that wait ends, all three routines finish within one frame.
TEST_F(Routines, AwaitedChildrenRunAtOnceAndResumeTheirParent) {
  host.StartCoroutine(Parent(j));
  EXPECT_THAT(j, ElementsAre("parent first", "child first"));
  j.clear();
  Frame();
  EXPECT_THAT(j, ElementsAre("child end", "after child", "instant", "after instant"));
  j.clear();
  // Goes on to frame 7, past the due frame, so a late or repeated resumption would show up in the
  // journal.
  for (int i = 0; i < 6; ++i) Frame();
  // The grandchild waits 0.3 s from frame 1: due at frame 4.
  EXPECT_THAT(j, ElementsAre("grandchild@4", "middle@4", "parent end@4"));
  EXPECT_EQ(w.routineCount(), 0u);
}

// One way to end a routine from outside, between two steps. stepsAfter is 0 where the routine
// stops during the act itself and 1 where the removal is carried out at the end of the next frame.
struct EndCase {
  const char* name;
  std::function<void(World&, Host&, RoutineHandle)> act;
  int stepsAfter;  // steps still taken after the act (removal waits for the frame's end)
};

class EndOfRoutine : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfRoutine, StopsItAndReleasesEveryFrame) {
  Journal j;
  int released = 0;
  World w;
  // The host sits below a parent so that cases can also switch off or remove the object above it.
  GameObject& parent = w.CreateObject("Parent");
  GameObject& go = w.CreateObject("Host", &parent.transform());
  Host& host = *go.AddComponent<Host>();
  RoutineHandle handle = host.StartCoroutine(ParentOfForever(j, &released));
  ASSERT_TRUE(handle);
  // After the start and two steps the child has written three entries, so before is 3 and the act
  // meets a routine that has already resumed from a wait.
  w.Step(0.1);
  w.Step(0.1);
  const size_t before = j.size();
  GetParam().act(w, host, handle);
  // Steps well past the act, so a routine that was merely delayed would still add entries.
  for (int i = 0; i < 4; ++i) w.Step(0.1);
  EXPECT_EQ(j.size() - before, size_t(GetParam().stepsAfter));
  EXPECT_EQ(released, 2) << "the parent's and the child's frames";
  EXPECT_EQ(w.routineCount(), 0u);
  EXPECT_THAT(j, ::testing::Not(::testing::Contains("parent resumed")));
}

INSTANTIATE_TEST_SUITE_P(
    Routines, EndOfRoutine,
    ::testing::Values(
        EndCase{"Deactivated", [](World&, Host& h, RoutineHandle) { h.gameObject().SetActive(false); }, 0},
        EndCase{"DeactivatedAndBackOn",
                [](World&, Host& h, RoutineHandle) {
                  // Switching off already ends the routine; switching on again straight away must
                  // not bring it back.
                  h.gameObject().SetActive(false);
                  h.gameObject().SetActive(true);
                },
                0},
        EndCase{"ParentDeactivated",
                [](World&, Host& h, RoutineHandle) { h.transform().parent()->gameObject().SetActive(false); }, 0},
        EndCase{"MovedUnderInactive",
                [](World& w, Host& h, RoutineHandle) {
                  // The host's own active flag is untouched here. It becomes inactive through its
                  // new parent, which must end the routine just the same.
                  GameObject& off = w.CreateObject("Off");
                  off.SetActive(false);
                  h.transform().SetParent(&off.transform());
                },
                0},
        EndCase{"ObjectRemoved", [](World& w, Host& h, RoutineHandle) { w.Destroy(&h.gameObject()); }, 1},
        EndCase{"ParentRemoved",
                [](World& w, Host& h, RoutineHandle) { w.Destroy(&h.transform().parent()->gameObject()); }, 1},
        EndCase{"ComponentRemoved", [](World& w, Host& h, RoutineHandle) { w.Destroy(&h); }, 1},
        EndCase{"StopAll", [](World&, Host& h, RoutineHandle) { h.StopAllCoroutines(); }, 0},
        EndCase{"StopByHandle", [](World&, Host& h, RoutineHandle r) { h.StopCoroutine(r); }, 0},
        EndCase{"WorldCleared", [](World& w, Host&, RoutineHandle) { w.Clear(); }, 0}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(Routines, StopByHandleStopsThatOneOnly) {
  RoutineHandle a = host.StartCoroutine(Forever(j, "a", &released));
  RoutineHandle b = host.StartCoroutine(Forever(j, "b", &releasedOther));
  Host& other = *w.CreateObject("Other").AddComponent<Host>();
  other.StopCoroutine(b);  // not its routine
  // An empty handle, like the handle of another owner's routine above, must be ignored without
  // touching the two that run.
  host.StopCoroutine(RoutineHandle{});
  Frame();
  host.StopCoroutine(a);
  // The second stop uses a handle whose routine is already gone. It must do nothing, so released
  // stays at 1 and b goes on to "b@2".
  host.StopCoroutine(a);
  Frame();
  EXPECT_THAT(j, ElementsAre("a@0", "b@0", "a@1", "b@1", "b@2"));
  EXPECT_EQ(released, 1);
  EXPECT_EQ(releasedOther, 0);
  EXPECT_EQ(w.routineCount(), 1u);
}

// Acts on its own owner in its second step, then carries on to its next wait.
Routine ActOnSelf(Journal& j, int* released, std::function<void()> act) {
  // The act runs while this coroutine is itself executing, so its frame may not be destroyed until
  // it suspends again. The second entry proves the step was completed, and the last would show a
  // resumption that must not happen.
  FrameGuard guard{released};
  j.push_back("first");
  co_await NextFrame();
  act();
  j.push_back("rest of the step");
  co_await NextFrame();
  j.push_back("never");
}

// Takes a pointer to the handle because the handle gets its value only after the callback has been
// built.
struct SelfCase {
  const char* name;
  std::function<void(World&, Host&, RoutineHandle*)> act;
};

class SelfEnding : public ::testing::TestWithParam<SelfCase> {};

TEST_P(SelfEnding, IsSafeFromInsideItsOwnStep) {
  Journal j;
  int released = 0;
  World w;
  GameObject& go = w.CreateObject("Host");
  Host& host = *go.AddComponent<Host>();
  RoutineHandle handle;
  // The lambda captures handle by reference and is first called in frame 1, when the assignment is
  // long done; a copy taken here would be empty.
  handle = host.StartCoroutine(ActOnSelf(j, &released, [&] { GetParam().act(w, host, &handle); }));
  for (int i = 0; i < 4; ++i) w.Step(0.1);
  EXPECT_THAT(j, ElementsAre("first", "rest of the step"));
  EXPECT_EQ(released, 1);
  EXPECT_EQ(w.routineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Routines, SelfEnding,
    ::testing::Values(
        SelfCase{"Deactivates", [](World&, Host& h, RoutineHandle*) { h.gameObject().SetActive(false); }},
        SelfCase{"RemovesItsObject", [](World& w, Host& h, RoutineHandle*) { w.Destroy(&h.gameObject()); }},
        SelfCase{"RemovesItsComponent", [](World& w, Host& h, RoutineHandle*) { w.Destroy(&h); }},
        SelfCase{"StopsAll", [](World&, Host& h, RoutineHandle*) { h.StopAllCoroutines(); }},
        SelfCase{"StopsItsHandle", [](World&, Host& h, RoutineHandle* r) { h.StopCoroutine(*r); }}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The owner goes inactive while StartCoroutine is still running the body. The routine is released
// by the time that call returns, yet the handle it gives back is not empty.
TEST_F(Routines, DeactivatingItsObjectInsideTheFirstStep) {
  auto quit = [](Host* h, Journal& journal, int* releases) -> Routine {
    FrameGuard guard{releases};
    h->gameObject().SetActive(false);
    co_await NextFrame();
    journal.push_back("never");
  };
  RoutineHandle handle = host.StartCoroutine(quit(&host, j, &released));
  EXPECT_TRUE(handle);
  EXPECT_EQ(released, 1);
  // Reactivating the object must not revive the routine that ended with it.
  host.gameObject().SetActive(true);
  Frame();
  EXPECT_THAT(j, IsEmpty());
}

// The condition ends its own routine and still returns true. Ending has to win: the body is not
// resumed and its guard is released once.
TEST_F(Routines, ConditionThatDeactivatesItsOwnerIsSafe) {
  auto watch = [](Host* h, Journal& journal, int* releases) -> Routine {
    FrameGuard guard{releases};
    co_await WaitUntil([h] {
      h->gameObject().SetActive(false);
      return true;
    });
    journal.push_back("never");
  };
  host.StartCoroutine(watch(&host, j, &released));
  Frame();
  Frame();
  EXPECT_THAT(j, IsEmpty());
  EXPECT_EQ(released, 1);
}

// Disabling a component stops its Update, which is why updates stays at 1 from the first frame,
// but its routines depend on the object being active and tick on in frames 2 and 3.
TEST_F(Routines, DisabledComponentKeepsItsRoutines) {
  host.StartCoroutine(Forever(j, "tick", &released));
  Frame();
  host.SetEnabled(false);
  Frame();
  Frame();
  EXPECT_THAT(j, ElementsAre("tick@0", "tick@1", "tick@2", "tick@3"));
  EXPECT_EQ(host.updates, 1);
}

// The start is refused with one warning and an empty handle. Nothing is queued either, so
// activating the object later runs nothing.
TEST_F(Routines, InactiveObjectStartsNone) {
  LogCapture log;
  host.gameObject().SetActive(false);
  RoutineHandle handle = host.StartCoroutine(Forever(j, "tick", &released));
  EXPECT_FALSE(handle);
  EXPECT_THAT(j, IsEmpty());
  EXPECT_EQ(released, 0) << "a routine that never started has built no locals";
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  host.gameObject().SetActive(true);
  Frame();
  EXPECT_THAT(j, IsEmpty());
  EXPECT_EQ(w.routineCount(), 0u);
}

TEST_F(Routines, StepMayStartAnotherRoutine) {
  auto spawner = [](Host* h, Journal& journal, int* releases) -> Routine {
    journal.push_back(At("spawner"));
    co_await NextFrame();
    // The new routine's first step runs inside this call, so "spawned@1" comes before "spawner
    // again@1". It must not be stepped a second time in frame 1; its next entry belongs to frame
    // 2.
    h->StartCoroutine(Forever(journal, "spawned", releases));
    journal.push_back(At("spawner again"));
  };
  host.StartCoroutine(spawner(&host, j, &released));
  Frame();
  Frame();
  EXPECT_THAT(j, ElementsAre("spawner@0", "spawned@1", "spawner again@1", "spawned@2"));
  EXPECT_EQ(w.routineCount(), 1u);
}

TEST(RoutineWorld, EndingTheWorldReleasesWaitingRoutines) {
  Journal j;
  int released = 0;
  {
    World w;
    Host& host = *w.CreateObject("Host").AddComponent<Host>();
    host.StartCoroutine(ParentOfForever(j, &released));
    host.StartCoroutine(Forever(j, "other", &released));
    w.Step(0.1);
  }
  // Three guards: the waiting parent, its child and the separate routine. The inner scope destroys
  // the World before the count is read, while the journal and counter are still alive.
  EXPECT_EQ(released, 3);
}

}  // namespace
