// The slow motion of a kill: time scale 0.3 for one second of real time, then a ramp in game time back
// to 1. Each kill runs its own.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Time.h"
#include "level/LevelScene.h"

namespace leveltest {
namespace {

bool Near(double a, double b) { return std::abs(a - b) < 1e-6; }

struct Sample {
  double real;   // real seconds since the kill, at the end of the frame
  double scale;  // time scale after the frame
  double dt;     // the frame's game time
};

class SlowMotionTest : public LevelScene {
 protected:
  void KillWithEffect(const std::string& bot) {
    Get<FakeEnemy>(bot).KillEffect = true;
    Kill(bot);
  }
  std::vector<Sample> Record(double from, int frames, double dt = 0.02) {
    std::vector<Sample> out;
    for (int i = 0; i < frames; ++i) {
      Frames(1, dt);
      out.push_back({w.clock().realtimeSinceStartup - from, engine::Time::timeScale(), w.clock().deltaTime});
    }
    return out;
  }
};

TEST_F(SlowMotionTest, HoldsForOneRealSecondThenRampsByTwiceTheFramesGameTime) {
  Begin("Gameplay", 0);
  const double killed = w.clock().realtimeSinceStartup;
  KillWithEffect("Levels/Level0/Group0/Bot0");
  EXPECT_FLOAT_EQ(float(engine::Time::timeScale()), 0.3f) << "at once";
  const std::vector<Sample> s = Record(killed, 200);

  size_t ramp = 0;  // the first frame with the ramp's value
  while (ramp < s.size() && Near(s[ramp].scale, 0.3)) ++ramp;
  ASSERT_LT(ramp, s.size());
  ASSERT_GE(ramp, 2u);
  EXPECT_GE(s[ramp - 1].real, 1.0 - 1e-9) << "the hold lasts one second of real time";
  EXPECT_LT(s[ramp - 2].real, 1.0);
  for (size_t i = 0; i < ramp; ++i) EXPECT_NEAR(s[i].dt, 0.02 * 0.3, 1e-9) << "game time runs at 0.3 meanwhile";
  EXPECT_FLOAT_EQ(float(s[ramp].scale), 0.2f);

  size_t end = ramp;
  while (end < s.size() && s[end].scale < 1) ++end;
  ASSERT_LT(end, s.size()) << "the ramp ends";
  for (size_t i = ramp; i + 1 < end; ++i) {
    // Each frame's routine raises the scale by twice that frame's game time (which the previous scale set)
    // for the next frame.
    EXPECT_NEAR(s[i + 1].scale, s[i].scale + 2 * s[i].dt, 1e-6) << "frame " << i;
    EXPECT_NEAR(s[i + 1].dt, 0.02 * s[i].scale, 1e-9);
  }
  EXPECT_EQ(s[end].scale, 1.0) << "exactly 1 at the end";
  // The ending frame writes its value, raises it past 1 and ends with 1.
  const double last = s[end - 1].scale + 2 * s[end - 1].dt;
  EXPECT_LT(last, 1);
  EXPECT_GT(last + 2 * s[end].dt, 1 - 1e-6);
  for (size_t i = end; i < s.size(); ++i) EXPECT_EQ(s[i].scale, 1.0);
}

TEST_F(SlowMotionTest, TheHoldIgnoresAPauseAndTheRampOverwritesIt) {
  Begin("Gameplay", 0);
  const double killed = w.clock().realtimeSinceStartup;
  KillWithEffect("Levels/Level0/Group0/Bot0");
  Frames(5);
  engine::Time::SetTimeScale(0);  // paused: the one real second still runs out
  const std::vector<Sample> s = Record(killed, 60);
  size_t ramp = 0;
  while (ramp < s.size() && s[ramp].scale == 0) ++ramp;
  ASSERT_LT(ramp, s.size());
  ASSERT_GE(ramp, 1u);
  EXPECT_GE(s[ramp - 1].real, 1.0 - 1e-9);
  EXPECT_FLOAT_EQ(float(s[ramp].scale), 0.2f) << "the last writer wins";
}

TEST_F(SlowMotionTest, EachKillRunsItsOwnRoutine) {
  Begin("Gameplay", 0);
  const double first = w.clock().realtimeSinceStartup;
  KillWithEffect("Levels/Level0/Group0/Bot0");
  Frames(25);  // 0.5 s of real time
  KillWithEffect("Levels/Level0/Group0/Bot1");
  const std::vector<Sample> s = Record(first, 150);
  // The first ramp starts at 1 s; at 1.5 s the second starts over from 0.2.
  std::vector<size_t> starts;
  for (size_t i = 1; i < s.size(); ++i)
    if (Near(s[i].scale, 0.2) && !Near(s[i - 1].scale, 0.2)) starts.push_back(i);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(s[starts[0] - 1].real, 1.0, 0.021);
  EXPECT_NEAR(s[starts[1] - 1].real, 1.5, 0.021);
  EXPECT_GT(s[starts[1] - 1].scale, 0.2) << "the first ramp had risen";
  EXPECT_EQ(s.back().scale, 1.0);
}

}  // namespace
}  // namespace leveltest
