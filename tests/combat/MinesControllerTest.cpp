// Mines: the player's touch blows one up at once, hurting only the player's colliders within 3 m; shot to
// pieces it vanishes without a blast. Either way it goes once, whatever touches or hits it in that frame.
#include <gtest/gtest.h>

#include "combat/EnemyScene.h"
#include "combat/MinesController.h"
#include "physics/BoxCollider.h"
#include "physics/SphereCollider.h"
#include "shooter/ThirdPersonCamera.h"

namespace combattest {
namespace {

using engine::Vector3;

// OpenMines has to come first in a test, because PlayerHits reads the log that it attaches. The
// scene holds a mine at (0, 0, 10) and a Bystander near enough for the blast to reach.
class MinesControllerTest : public EnemyScene {
 protected:
  combat::MinesController& Mine() { return Get<combat::MinesController>("Mine"); }
  void StepOn() { PlacePlayer(Pos("Mine") + Vector3(0, 0.02f, 0)); }
  // Keeps only the Shotgun hits, the type the mine's blast carries, so hits of another type on the
  // player don't count. Returns copies, which stay valid however the log changes later.
  std::vector<shooter::HitRecord> PlayerHits() {
    std::vector<shooter::HitRecord> out;
    for (const shooter::HitRecord& h : Get<kittest::HitLog>("Level/Players/Player").hits)
      if (h.hitType == shooter::HitType::Shotgun) out.push_back(h);
    return out;
  }
  // The probes go on after the scene is open, since they belong on the player of that scene. A
  // test that opens the scene again gets them on the new player too.
  void OpenMines() {
    Open("Mines");
    Player().AddComponent<kittest::HitLog>();
    Player().AddComponent<OrderProbe>();
  }
};

TEST_F(MinesControllerTest, ThePlayersTouchBlowsItUpAndHurtsThePlayerOnly) {
  OpenMines();
  // The reference turns null once the mine is removed, so the test can wait on it; a plain pointer
  // would be left dangling.
  engine::ObjectRef<engine::GameObject> mine = &At("Mine");
  const float health = PlayerHealth();
  StepOn();
  ASSERT_TRUE(RunUntil([&] { return !mine; }, 0.2));
  const std::vector<shooter::HitRecord> hits = PlayerHits();
  ASSERT_EQ(hits.size(), 1u);
  const shooter::HitRecord& hit = hits[0];
  EXPECT_EQ(hit.damage, 15);
  EXPECT_EQ(hit.reactionDelay, 10);
  EXPECT_EQ(hit.target.get(), &Player());
  EXPECT_EQ(hit.attacker.get(), nullptr);
  // The hit reports the mine's own place, (0, 0, 10), while the Boom copy checked below stands at
  // y = 1.
  EXPECT_LT(glm::length(hit.position - Vector3(0, 0, 10)), 1e-4f);
  EXPECT_LT(PlayerHealth(), health);
  EXPECT_EQ(Get<kittest::HitLog>("Bystander").count(), 0) << "an enemy within 3 m takes nothing";
  // Had the damage come before the log line, the front entry would be the player's hit.
  EXPECT_EQ(Events().front(), "log:Tha");
  EXPECT_EQ(CountEvents("log:Tha"), 1);
  EXPECT_FLOAT_EQ(Get<shooter::ThirdPersonCamera>("Level/PlayerCamera").shakeIntensity(), 0.5f);
  ASSERT_EQ(RootsNamed("Boom").size(), 1u);
  EXPECT_LT(glm::length(RootsNamed("Boom")[0]->transform().position() - Vector3(0, 1, 10)), 1e-4f) << "1 m up";
  // Going off by touch is no kill: nothing is counted and time keeps its normal speed.
  EXPECT_EQ(Manager().enemyCount, 0);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(MinesControllerTest, APlayerWithThreeCollidersInReachTakesThreeHitsButItBlowsUpOnce) {
  OpenMines();
  // Two more colliders on the player's own object: all three touch the trigger in the same step.
  auto* chest = Player().AddComponent<engine::BoxCollider>();
  // The box spans 1.0 to 1.4 m above the player's origin and the feet sphere 0 to 0.4 m.
  chest->size = Vector3(0.4f);
  chest->center = Vector3(0, 1.2f, 0);
  auto* feet = Player().AddComponent<engine::SphereCollider>();
  feet->radius = 0.2f;
  feet->center = Vector3(0, 0.2f, 0);
  engine::ObjectRef<engine::GameObject> mine = &At("Mine");
  StepOn();
  ASSERT_TRUE(RunUntil([&] { return !mine; }, 0.2));
  // The blast sends one hit per collider, not per object: the player's own collider, the chest and
  // the feet make three. The log line and the Boom belong to the blast as a whole and stay single.
  EXPECT_EQ(PlayerHits().size(), 3u);
  EXPECT_EQ(CountEvents("log:Tha"), 1);
  EXPECT_EQ(RootsNamed("Boom").size(), 1u);
}

TEST_F(MinesControllerTest, EnemiesWalkingOverItDoNothing) {
  OpenMines();
  At("Bystander").transform().SetPosition(Pos("Mine"));
  // The player's touch has to work within 0.2 s, so 0.5 s is ample for a wrong trigger to show.
  RunFor(0.5);
  EXPECT_TRUE(Exists("Mine"));
  EXPECT_EQ(CountEvents("log:Tha"), 0);
}

TEST_F(MinesControllerTest, ShotApartItVanishesWithoutDamageAndIgnoresALaterTouch) {
  OpenMines();
  engine::ObjectRef<engine::GameObject> mine = &At("Mine");
  // The two hits add up to 20: after 19.5 the mine must stand, and the last 0.5 finishes it. A
  // limit slightly lower or higher would fail one of the checks.
  Hit("Mine", 19.5f);
  EXPECT_TRUE(Exists("Mine"));
  Hit("Mine", 0.5f);
  ASSERT_EQ(RootsNamed("Boom").size(), 1u);
  EXPECT_LT(glm::length(RootsNamed("Boom")[0]->transform().position() - Vector3(0, 0, 10)), 1e-4f) << "no lift";
  // Still there until the frame ends: a touch and more hits now change nothing.
  Hit("Mine", 50);
  // Called directly, so that only the mine's own state can refuse the blast, not the lack of a
  // touch.
  Mine().SuicideBlast();
  EXPECT_EQ(RootsNamed("Boom").size(), 1u);
  StepOn();
  Frames(1);
  EXPECT_FALSE(mine);
  RunFor(0.3);
  EXPECT_TRUE(PlayerHits().empty());
  EXPECT_EQ(CountEvents("log:Tha"), 0);
}

TEST_F(MinesControllerTest, BlownUpAndShotInOneFrameItGoesOnceReachingThePlayerWithinThreeMetres) {
  // The player off the trigger, metres away along the ground: the near side of its capsule (0.4 m radius,
  // its lower end 0.4 m up) is about 2.8 m from the mine's centre at 3.15 m, about 3.2 m at 3.6 m.
  struct Case {
    float metres;
    size_t hits;
  };
  for (const Case c : {Case{2, 1}, Case{3.15f, 1}, Case{3.6f, 0}}) {
    SCOPED_TRACE(c.metres);
    OpenMines();
    Events().clear();
    PlacePlayer(Pos("Mine") + Vector3(0, 0.02f, c.metres));
    Frames(1);
    Mine().SuicideBlast();
    Hit("Mine", 50);
    Mine().SuicideBlast();
    EXPECT_EQ(RootsNamed("Boom").size(), 1u);
    EXPECT_EQ(CountEvents("log:Tha"), 1);
    EXPECT_EQ(PlayerHits().size(), c.hits);
    Frames(1);
    EXPECT_FALSE(Exists("Mine"));
  }
}

TEST_F(MinesControllerTest, AMineWithoutPositiveDamageStillGoesOffButHurtsNobody) {
  for (float damage : {0.0f, -5.0f}) {
    SCOPED_TRACE(damage);
    OpenMines();
    // Set on each pass, because opening the scene brings back a mine with its loaded damage.
    Mine().Damage = damage;
    engine::ObjectRef<engine::GameObject> mine = &At("Mine");
    StepOn();
    ASSERT_TRUE(RunUntil([&] { return !mine; }, 0.2));
    EXPECT_TRUE(PlayerHits().empty());
    // The shake goes with the hurt, not with the explosion: at 15 damage it was 0.5, here it never
    // starts.
    EXPECT_EQ(Get<shooter::ThirdPersonCamera>("Level/PlayerCamera").shakeIntensity(), 0);
  }
}

}  // namespace
}  // namespace combattest
