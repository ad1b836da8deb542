// One frame of the World: the order of its phases, the game delta, and the fixed steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "core/World.h"
#include "engine/core/Probe.h"
#include "routine/Routine.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

namespace {

// Steps a World by chosen real deltas and checks what a frame does with them: the order in which
// posted calls, callbacks, coroutines and removals run, how real time becomes game time, and how
// many fixed steps follow from it. Ticker adds a coroutine that writes to the same journal as the
// probes, so its turn can be placed among theirs. The clock tests need no probes and read the
// World's clock directly.
class Ticker : public Component {
 public:
  explicit Ticker(Journal& j) : j_(&j) {}
  // Waits before it writes, so each entry marks one resumption by the frame loop.
  Routine Tick() {
    for (;;) {
      co_await NextFrame();
      j_->push_back("routine");
    }
  }

 private:
  Journal* j_;
};

TEST(FrameLoop, PhasesRunInOrder) {
  Journal j;  // outlives the World, whose end still calls back
  World w;
  Probe& a = MakeProbe(w, j, "A");
  Probe& doomed = MakeProbe(w, j, "D");
  doomed.journalFrameCalls = false;
  a.gameObject().AddComponent<Ticker>(j);
  // Gets the first Start of A and D out of the way before the frame under test.
  w.Step(0.02);
  a.GetComponent<Ticker>()->StartCoroutine(a.GetComponent<Ticker>()->Tick());
  w.Destroy(&doomed.gameObject());
  w.Post([&] { j.push_back("posted"); });
  // Made after the first step, so that its Start falls inside the frame under test.
  MakeProbe(w, j, "New").journalFrameCalls = false;
  Take(j);

  w.Step(0.02);
  EXPECT_THAT(j, ElementsAre("posted", "New.Start", "A.FixedUpdate", "A.Update", "routine", "A.LateUpdate",
                             "D.OnDisable", "D.OnDestroy"));
}

// Components with work in some phases only: each phase calls those with work in it, in creation order,
// frame after frame, and one made during a frame joins from its next frame at its place in that order.
class UpdateOnly : public Component {
 public:
  UpdateOnly(Journal& j, std::string name) : j_(&j), name_(std::move(name)) {}
  void Update() override { j_->push_back(name_ + ".Update"); }

 private:
  Journal* j_;
  std::string name_;
};
class LateOnly : public Component {
 public:
  LateOnly(Journal& j, std::string name) : j_(&j), name_(std::move(name)) {}
  void LateUpdate() override { j_->push_back(name_ + ".LateUpdate"); }

 private:
  Journal* j_;
  std::string name_;
};
class Spawner : public Component {
 public:
  explicit Spawner(Journal& j) : j_(&j) {}
  void Update() override {
    if (!spawned_) gameObject().AddComponent<UpdateOnly>(*j_, "Spawned");
    spawned_ = true;
  }

 private:
  Journal* j_;
  bool spawned_ = false;
};

TEST(FrameLoop, EachPhaseCallsOnlyThoseWithWorkInItInCreationOrder) {
  Journal j;
  World w;
  GameObject& go = w.CreateObject("Mixed");
  go.AddComponent<LateOnly>(j, "L1");
  go.AddComponent<UpdateOnly>(j, "U1");
  go.AddComponent<Spawner>(j);
  go.AddComponent<LateOnly>(j, "L2");
  go.AddComponent<UpdateOnly>(j, "U2");
  w.Step(0.02);
  EXPECT_THAT(Take(j), ElementsAre("U1.Update", "U2.Update", "L1.LateUpdate", "L2.LateUpdate"));
  for (int frame = 0; frame < 3; ++frame) {
    w.Step(0.02);
    EXPECT_THAT(Take(j), ElementsAre("U1.Update", "U2.Update", "Spawned.Update", "L1.LateUpdate", "L2.LateUpdate"))
        << "frame " << frame;
  }
  go.GetComponent<UpdateOnly>()->SetEnabled(false);
  w.Step(0.02);
  EXPECT_THAT(Take(j), ElementsAre("U2.Update", "Spawned.Update", "L1.LateUpdate", "L2.LateUpdate"));
  go.GetComponent<UpdateOnly>()->SetEnabled(true);
  w.Step(0.02);
  EXPECT_THAT(Take(j), ElementsAre("U1.Update", "U2.Update", "Spawned.Update", "L1.LateUpdate", "L2.LateUpdate"));
}

// Components switched off and on from inside the phase that is calling them: one ahead that leaves is
// not called, one ahead that comes back is, and none is called twice — not one that leaves and comes
// back from its own call, nor one behind the caller that does.
TEST(FrameLoop, SwitchingComponentsDuringAPhaseNeitherSkipsNorRepeats) {
  Journal j;
  World w;
  Probe& a = MakeProbe(w, j, "A");
  Probe& b = MakeProbe(w, j, "B");
  Probe& c = MakeProbe(w, j, "C");
  Probe& d = MakeProbe(w, j, "D");
  w.Step(0.02);
  d.SetEnabled(false);
  w.Step(0.02);
  auto updates = [&] {
    Journal out;
    for (const std::string& line : Take(j))
      if (line.ends_with(".Update")) out.push_back(line);
    return out;
  };
  updates();

  a.On(Call::Update, [&](Probe&) { c.SetEnabled(false); });
  b.On(Call::Update, [&](Probe& self) {
    self.SetEnabled(false);
    self.SetEnabled(true);
    d.SetEnabled(true);
  });
  d.On(Call::Update, [&](Probe&) {
    a.SetEnabled(false);
    a.SetEnabled(true);
  });
  w.Step(0.02);
  EXPECT_THAT(updates(), ElementsAre("A.Update", "B.Update", "D.Update"));
  for (Probe* p : {&a, &b, &d}) p->On(Call::Update, nullptr);
  c.SetEnabled(true);
  w.Step(0.02);
  EXPECT_THAT(updates(), ElementsAre("A.Update", "B.Update", "C.Update", "D.Update")) << "creation order kept";
}

// The game delta is real times scale, cut to a third afterwards: 0.5 x 0.5 gives 0.25 uncut, while
// 0.2 x 2 = 0.4 becomes 1/3.
struct DeltaCase {
  double real;
  double scale;
  double game;
};

TEST(FrameLoop, GameDeltaIsScaledRealDeltaClampedToAThirdOfASecond) {
  const DeltaCase cases[] = {
      {0.1, 1, 0.1}, {0.1, 0.3, 0.03}, {0.1, 0, 0}, {0.5, 0.5, 0.25}, {1.0, 1, 1.0 / 3}, {2.0, 0.5, 1.0 / 3},
      {0.2, 2, 1.0 / 3},
  };
  for (const DeltaCase& c : cases) {
    World w;
    w.clock().timeScale = c.scale;
    for (int i = 0; i < 3; ++i) w.Step(c.real);
    const FrameClock& clock = w.clock();
    EXPECT_DOUBLE_EQ(clock.deltaTime, c.game) << c.real << " x " << c.scale;
    // The clamp leaves real time alone: a frame of 1.0 moves realtimeSinceStartup by a full second
    // and game time by a third.
    EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime, c.real);
    EXPECT_NEAR(clock.time, 3 * c.game, 1e-12);
    EXPECT_NEAR(clock.realtimeSinceStartup, 3 * c.real, 1e-12);
    EXPECT_EQ(clock.frameCount, 3);
  }
}

TEST(FrameLoop, UnusableRealDeltaCountsAsNoTime) {
  for (double bad : {-0.5, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    World w;
    w.clock().timeScale = 0;  // infinity times zero must not poison the clock either
    w.Step(bad);
    w.clock().timeScale = 1;
    w.Step(bad);
    EXPECT_EQ(w.clock().time, 0) << bad;
    EXPECT_EQ(w.clock().realtimeSinceStartup, 0) << bad;
    // A frame with an unusable delta adds no time but is still counted.
    EXPECT_EQ(w.clock().frameCount, 2);
  }
}

TEST(FrameLoop, TimeScaleIsNeverNegative) {
  World w;
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0);
  Time::SetTimeScale(0.3);
  EXPECT_EQ(w.clock().timeScale, 0.3);
}

struct FixedCase {
  double real;
  double scale;
  int frames;
  int fixedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, ComeFromGameTimeInStepsOfTwentyMilliseconds) {
  const FixedCase c = GetParam();
  Journal j;  // outlives the World, whose end still calls back
  World w;
  Probe& p = MakeProbe(w, j, "P");
  p.journalFrameCalls = false;
  std::vector<double> deltas, times;
  p.On(Call::FixedUpdate, [&](Probe&) {
    deltas.push_back(Time::deltaTime());
    times.push_back(Time::time());
  });
  w.clock().timeScale = c.scale;
  for (int i = 0; i < c.frames; ++i) w.Step(c.real);
  EXPECT_EQ(p.count(Call::FixedUpdate), c.fixedSteps);
  for (size_t i = 0; i < times.size(); ++i) {
    EXPECT_DOUBLE_EQ(deltas[i], 0.02);
    // The clock has already advanced when a step runs, so the first one reads 0.02 and not 0.
    EXPECT_NEAR(times[i], 0.02 * double(i + 1), 1e-9) << "the fixed clock inside FixedUpdate";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameLoop, FixedSteps,
                         ::testing::Values(FixedCase{0.02, 1, 10, 10},   // one per frame
                                           FixedCase{0.01, 1, 10, 5},    // every other frame
                                           FixedCase{0.05, 1, 4, 10},    // 2, 3, 2, 3 from the remainder
                                           FixedCase{1.0 / 60, 1, 60, 50},
                                           FixedCase{0.1, 0.2, 5, 5},    // slow motion
                                           FixedCase{0.1, 0, 20, 0},     // paused
                                           FixedCase{1.0, 1, 1, 16}));   // a long frame is clamped first

}  // namespace
