// The invisible enemy: dormant until the player comes closer than its range, then a cycle of visible
// (real time), vanishing, hidden at one of its points and appearing (game time) that never stops;
// bursts only while visible and the player in range; a counted death with the slow motion.
#include <gtest/gtest.h>

#include <set>

#include "combat/EnemyScene.h"
#include "combat/InvisibleEnemyAI.h"
#include "presentation/Animator.h"

namespace combattest {
namespace {

using engine::Vector3;

class InvisibleEnemyAITest : public EnemyScene {
 protected:
  combat::InvisibleEnemyAI& Ghost() { return Get<combat::InvisibleEnemyAI>("Ghost"); }
  bool Disapper() { return Get<engine::Animator>("Ghost/Fade").GetBool("Disapper"); }
  /// Puts the player at metres from the enemy, on the line toward the origin.
  void PlayerAt(float metres) { PlacePlayer(Pos("Ghost") + Vector3(0, 0, -metres)); }
};

TEST_F(InvisibleEnemyAITest, TheRangeEdgeDecidesWhetherItTriggers) {
  struct Case {
    float metres;
    bool triggers;
  };
  for (const Case c : {Case{8.0f, false}, Case{8.5f, false}, Case{7.95f, true}, Case{2.0f, true}}) {
    SCOPED_TRACE(c.metres);
    Open("Invisible");
    PlayerAt(c.metres);
    RunFor(3);
    EXPECT_EQ(Ghost().triggered(), c.triggers);
    if (!c.triggers) {
      EXPECT_TRUE(Shots().empty());
      EXPECT_TRUE(At("Ghost/Body").activeSelf());
      EXPECT_FALSE(At("Ghost/Fade").activeSelf());
    }
  }
}

TEST_F(InvisibleEnemyAITest, TheFirstBurstComesTwoToThreeSecondsAfterTriggeringUnlessItHasVanished) {
  Open("Invisible");
  PlayerAt(5);
  Frames(1);
  ASSERT_TRUE(Ghost().triggered());
  const double triggeredAt = Now();
  const double firstBurst = Ghost().nextBurstTime();
  EXPECT_GE(firstBurst - triggeredAt, 2.0 - 1e-6);
  EXPECT_LE(firstBurst - triggeredAt, 3.0 + 1e-6);
  // The visible phase lasts 1 to 2 s of real time, then 0.75 s of vanishing in which it still fires.
  ASSERT_TRUE(RunUntil([&] { return !Shots().empty() || Ghost().invisible(); }, 4));
  if (!Shots().empty()) {
    EXPECT_GE(Shots().front().time, firstBurst - 1e-6);
    EXPECT_LT(Shots().front().time, firstBurst + 0.03);
  } else {
    EXPECT_LT(Now(), firstBurst) << "it vanished before its first burst was due";
  }
}

TEST_F(InvisibleEnemyAITest, TheCycleVanishesMovesToAPointAndReappearsWithTheClocksItUses) {
  Open("Invisible");
  PlayerAt(5);
  Frames(1);
  const double start = w.clock().realtimeSinceStartup;
  // Visible phase: 1 to 2 s of real time, then the vanishing animation begins.
  ASSERT_TRUE(RunUntil([&] { return At("Ghost/Fade").activeSelf(); }, 2.2));
  const double vanishAt = w.clock().realtimeSinceStartup;
  EXPECT_GE(vanishAt - start, 1.0 - 0.03);
  EXPECT_LE(vanishAt - start, 2.0 + 0.03);
  EXPECT_FALSE(At("Ghost/Body").activeSelf());
  EXPECT_TRUE(Disapper());
  EXPECT_FALSE(Ghost().invisible()) << "still counts as visible while it vanishes";

  // 0.75 s of game time later it is hidden at one of its points.
  const double fadeStart = Now();
  ASSERT_TRUE(RunUntil([&] { return Ghost().invisible(); }, 1));
  EXPECT_NEAR(Now() - fadeStart, 0.75, 0.03);
  std::set<float> xs{0, 6, -6};
  EXPECT_TRUE(xs.contains(Pos("Ghost").x)) << Pos("Ghost").x;
  EXPECT_FLOAT_EQ(Pos("Ghost").z, 20);

  // Hidden 2 to 3 s, then appearing for 0.75 s (still hidden), all game time.
  const double hiddenAt = Now();
  ASSERT_TRUE(RunUntil([&] { return !Disapper(); }, 3.2));
  EXPECT_GE(Now() - hiddenAt, 2.0 - 0.03);
  EXPECT_LE(Now() - hiddenAt, 3.0 + 0.03);
  EXPECT_TRUE(Ghost().invisible());
  ASSERT_TRUE(RunUntil([&] { return !Ghost().invisible(); }, 1));
  EXPECT_TRUE(At("Ghost/Body").activeSelf());
  engine::Transform& ghost = At("Ghost").transform();
  const Vector3 aim = Pos("Level/Players/Player") + Vector3(0, 1, 0);
  EXPECT_LT(AngleBetween(ghost.forward(), aim - ghost.position()), 0.5f) << "it reappears facing a metre above the player";
  EXPECT_FALSE(At("Ghost/Fade").activeSelf());

  // And again, with the player long gone out of range: the cycle goes on by itself.
  PlayerAt(30);
  ASSERT_TRUE(RunUntil([&] { return At("Ghost/Fade").activeSelf(); }, 2.2));
  ASSERT_TRUE(RunUntil([&] { return Ghost().invisible(); }, 1));
}

TEST_F(InvisibleEnemyAITest, APauseHoldsEveryWaitButTheFirstOfTheVisiblePhase) {
  Open("Invisible");
  PlayerAt(5);
  Frames(1);
  // Paused: the real-time wait runs out, the vanishing starts, and then it stands still.
  RunAtScale(0, 2.2);
  EXPECT_TRUE(At("Ghost/Fade").activeSelf()) << "the first wait is real time";
  RunAtScale(0, 5);
  EXPECT_FALSE(Ghost().invisible()) << "the vanishing's 0.75 s are game time";
  EXPECT_TRUE(Shots().empty()) << "no burst while paused";
  RunAtScale(1, 0.8);
  EXPECT_TRUE(Ghost().invisible());
  const Vector3 hiddenAt = Pos("Ghost");
  RunAtScale(0, 5);
  EXPECT_TRUE(Ghost().invisible()) << "the hidden phase is game time";
  EXPECT_EQ(Pos("Ghost"), hiddenAt);
}

TEST_F(InvisibleEnemyAITest, BurstsFireBurstBulletsAlongTheAimAndBurstZeroOnlyFlashes) {
  for (int burst : {3, 0}) {
    SCOPED_TRACE(burst);
    Open("Invisible");
    Shots().clear();
    Ghost().Burst = burst;
    PlayerAt(5);
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return At("Ghost/Muzzle/Flash").activeSelf(); }, 10)) << "no burst came";
    const double burstAt = Now();
    RunFor(0.7);
    EXPECT_EQ(int(Shots().size()), burst);
    for (size_t i = 0; i < Shots().size(); ++i) {
      EXPECT_NEAR(Shots()[i].time - burstAt, 0.2 * double(i), 0.05) << "NextBulletWait apart";
      EXPECT_NEAR(glm::length(Shots()[i].velocity), 400.0f, 1.0f) << "impulse 400 on a 1 kg bullet";
    }
    if (!Shots().empty()) {
      // The first bullet leaves in the frame that aimed the muzzle (later ones may follow a vanished gunner).
      const Shot& first = Shots().front();
      const Vector3 aim = Pos("Level/Players/Player") + Vector3(0, 1, 0);
      EXPECT_LT(AngleBetween(first.forward, aim - first.position), 0.5f) << "at a metre above the player";
    }
    RunFor(0.4);
    EXPECT_FALSE(At("Ghost/Muzzle/Flash").activeSelf()) << "the flash lasts a second";
  }
}

TEST_F(InvisibleEnemyAITest, ItsDeathIsCountedWithTheSlowMotionOnceAndStopsItsRoutines) {
  struct Case {
    const char* when;
    bool hidden;
  };
  for (const Case c : {Case{"visible", false}, Case{"hidden", true}}) {
    SCOPED_TRACE(c.when);
    Open("Invisible");
    PlayerAt(5);
    Frames(1);
    if (c.hidden) {
      ASSERT_TRUE(RunUntil([&] { return Ghost().invisible(); }, 3));
    }
    const Vector3 at = Pos("Ghost");
    engine::ObjectRef<engine::GameObject> ghost = &At("Ghost");
    Hit("Ghost", 49.5f);
    EXPECT_EQ(Manager().enemyCount, 0);
    Hit("Ghost", 0.5f);
    EXPECT_EQ(Manager().enemyCount, 1);
    EXPECT_FLOAT_EQ(float(engine::Time::timeScale()), 0.3f);
    Hit("Ghost", 50);
    EXPECT_EQ(Manager().enemyCount, 1) << "a second lethal hit in the frame reports nothing";
    ASSERT_EQ(RootsNamed("Wreck").size(), 1u);
    EXPECT_LT(glm::length(RootsNamed("Wreck")[0]->transform().position() - at), 1e-4f);
    const size_t shots = Shots().size();
    Frames(1);
    EXPECT_FALSE(ghost);
    RunFor(3);
    EXPECT_EQ(Shots().size(), shots) << "a burst under way ends with it";
  }
}

}  // namespace
}  // namespace combattest
