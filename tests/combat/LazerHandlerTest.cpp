// The laser cycle: even beams on and odd off, then the other way round, each phase 2 to 4 s of real time,
// on while the game is paused; odd entries beyond the even list are never switched; switching the
// handler off ends the cycle for good.
#include <gtest/gtest.h>

#include "combat/EnemyScene.h"
#include "combat/LazerHandler.h"

namespace combattest {
namespace {

class LazerHandlerTest : public EnemyScene {
 protected:
  combat::LazerHandler& Lasers() { return Get<combat::LazerHandler>("Lasers"); }
  bool On(const char* beam) { return At(std::string("Beams/") + beam).activeSelf(); }
  /// Real seconds until the next phase switch (at most 5).
  double NextSwitch() {
    const int phases = Lasers().phases();
    const double from = w.clock().realtimeSinceStartup;
    EXPECT_TRUE(RunUntil([&] { return Lasers().phases() != phases; }, 5));
    return w.clock().realtimeSinceStartup - from;
  }
};

TEST_F(LazerHandlerTest, ThePhasesAlternateInRealTimeEvenWhilePaused) {
  Open("Lasers");
  ASSERT_EQ(Lasers().phases(), 1);
  EXPECT_TRUE(On("A"));
  EXPECT_TRUE(On("C"));
  EXPECT_FALSE(On("B"));
  EXPECT_FALSE(On("D"));
  EXPECT_FALSE(On("E"));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    engine::Time::SetTimeScale(i % 2 == 0 ? 0.0 : 0.3);
    const double phase = NextSwitch();
    EXPECT_GE(phase, 2.0 - 0.03);
    EXPECT_LE(phase, 4.0 + 0.03);
    const bool even = Lasers().evenOn();
    EXPECT_EQ(On("A"), even);
    EXPECT_EQ(On("C"), even);
    EXPECT_EQ(On("B"), !even);
    EXPECT_EQ(On("D"), !even);
    EXPECT_FALSE(On("E")) << "beyond the even list: never switched";
  }
}

TEST_F(LazerHandlerTest, SwitchingTheHandlerOffEndsTheCycleForGood) {
  Open("Lasers");
  At("Lasers").SetActive(false);
  RunFor(5);
  const int phases = Lasers().phases();
  const bool a = On("A");
  At("Lasers").SetActive(true);
  RunFor(9);
  EXPECT_EQ(Lasers().phases(), phases);
  EXPECT_EQ(On("A"), a);
}

}  // namespace
}  // namespace combattest
