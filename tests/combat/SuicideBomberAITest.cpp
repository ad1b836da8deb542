// The suicide bomber: idle beyond its attack distance, chasing within it, a blinking countdown closer
// than 4 m that stepping back out cancels, and a blast 1.8 s after the countdown that hurts every
// collider within 5 m. Shot dead before it goes off it leaves a dead body and plays the slow motion;
// never counted.
#include <gtest/gtest.h>

#include "combat/EnemyScene.h"
#include "combat/MinesController.h"
#include "combat/SuicideBomberAI.h"
#include "combat/rotating.h"
#include "presentation/Animator.h"
#include "presentation/Material.h"
#include "physics/BoxCollider.h"
#include "presentation/MeshRenderer.h"
#include "scene/AssetLibrary.h"
#include "shooter/ThirdPersonCamera.h"

namespace combattest {
namespace {

using engine::Color;
using engine::Vector3;

class SuicideBomberAITest : public EnemyScene {
 protected:
  combat::SuicideBomberAI& Bomber(const std::string& path = "Bomber") { return Get<combat::SuicideBomberAI>(path); }
  /// Puts the player metres from the bomber (south of it).
  void PlayerAt(float metres) { PlacePlayer(Pos("Bomber") + Vector3(0, 0, -metres)); }
  Color Main() { return Bomber().material()->color(); }
  Color Emission() { return Bomber().material()->GetColor("_EmissionColor"); }
  bool Rolling() { return Get<combat::rotating>("Bomber/Ball").enabled(); }
  bool BallAnimating() { return Get<engine::Animator>("Bomber/Ball").enabled(); }
  /// Starts a countdown with the player 3 m away and steps until the blast effect shows.
  void CountDownToBlast() {
    PlayerAt(3);
    Frames(1);
    ASSERT_TRUE(Bomber().counting());
    ASSERT_TRUE(RunUntil([&] { return Bomber().detonated(); }, 3));
  }
};

TEST_F(SuicideBomberAITest, ItsOwnMaterialCopyStartsAtTheNormalColour) {
  Open("Bombers");
  const engine::Material* own = Bomber().material();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(Get<engine::MeshRenderer>("Bomber").sharedMaterial.get(), own) << "the renderer draws the copy";
  EXPECT_EQ(own->shader().name(), "Standard");
  EXPECT_FLOAT_EQ(own->GetFloat("_Glossiness"), 0.25f) << "properties copied from thisMaterial";
  EXPECT_EQ(Main(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(Emission(), (Color{0, 0, 1, 1}));
  EXPECT_NE(own, Bomber().thisMaterial.get());
}

TEST_F(SuicideBomberAITest, DistanceDecidesBetweenIdleChaseAndCountdown) {
  struct Case {
    float metres;
    bool chases;     // agent heads for the player and moves
    bool counts;     // a countdown starts
    bool rolling;
  };
  const Case cases[] = {
      {12.5f, false, false, true}, {12.0f, true, false, true}, {6.0f, true, false, true},
      {4.0f, true, false, true},  {3.9f, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.metres);
    Open("Bombers");
    PlayerAt(c.metres);
    Frames(1);
    EXPECT_EQ(Bomber().counting(), c.counts);
    EXPECT_EQ(Rolling(), c.rolling);
    EXPECT_EQ(BallAnimating(), !c.rolling);
    if (c.chases) {
      EXPECT_LT(Flat(Agent("Bomber").destination(), Pos("Level/Players/Player")), 0.3f);
      EXPECT_FALSE(Agent("Bomber").isStopped);
    }
    if (c.counts) {
      EXPECT_TRUE(Agent("Bomber").isStopped);
    }
    if (!c.chases && !c.counts) {
      EXPECT_FALSE(Agent("Bomber").hasPath()) << "idle: no orders";
    }
  }
}

TEST_F(SuicideBomberAITest, TheCountdownBlendsTheColourInGameTimeAndSteppingBackCancelsIt) {
  Open("Bombers");
  Agent("Bomber").speed = 0;  // it stays where the test puts the player's distance
  PlayerAt(3);
  Frames(1);
  ASSERT_TRUE(Bomber().counting());
  RunFor(1.0);
  // Half of BlastDelay 2: about half way from blue to red.
  EXPECT_NEAR(Main().r, 0.5f, 0.03f);
  EXPECT_NEAR(Main().b, 0.5f, 0.03f);
  EXPECT_EQ(Emission(), Main());
  RunAtScale(0, 2);
  EXPECT_NEAR(Main().r, 0.5f, 0.03f) << "the countdown is game time";

  PlayerAt(5);  // within PlayerAttackDistance 12, beyond 4 m
  RunAtScale(1, 0.04);
  EXPECT_FALSE(Bomber().counting());
  EXPECT_EQ(Main(), (Color{0, 0, 1, 1})) << "the colour snaps back";
  RunFor(3);
  EXPECT_FALSE(Bomber().detonated()) << "cancelled";
  EXPECT_FALSE(Bomber().counting());

  PlayerAt(3);
  Frames(1);
  RunFor(0.5);
  EXPECT_NEAR(Main().r, 0.25f, 0.03f) << "a new countdown starts from 0";
}

TEST_F(SuicideBomberAITest, BeyondItsReachARunningCountdownGoesOn) {
  Open("Bombers");
  PlayerAt(3);
  Frames(1);
  PlayerAt(20);
  ASSERT_TRUE(RunUntil([&] { return Bomber().detonated(); }, 2.5));
  EXPECT_TRUE(Rolling()) << "out of reach it rolls again";
}

TEST_F(SuicideBomberAITest, WithAnAttackDistanceBelowFourMetresACountdownCannotBeCancelled) {
  Open("Bombers");
  Bomber().PlayerAttackDistance = 3.5f;
  PlayerAt(3);
  Frames(1);
  PlayerAt(3.8f);
  ASSERT_TRUE(RunUntil([&] { return Bomber().detonated(); }, 2.5));
}

TEST_F(SuicideBomberAITest, TheBlastWritesItsLineThenHitsEveryColliderWithinFiveMetres) {
  // The dummy's two 1 m boxes, one above the other, at a gap from the bomber's centre to the near face of
  // the lower one; the upper one is a metre higher, so a little farther (4.8 m gap: 4.9 m).
  struct Case {
    float gap;
    int hits;
  };
  for (const Case c : {Case{2.5f, 2}, Case{4.8f, 2}, Case{5.2f, 0}}) {
    SCOPED_TRACE(c.gap);
    Open("Bombers");
    Events().clear();
    At("Dummy").transform().SetPosition(Pos("Bomber") + Vector3(c.gap + 0.5f, 0, 0));
    At("Dummy").AddComponent<OrderProbe>();
    engine::ObjectRef<engine::GameObject> bomber = &At("Bomber");
    const float health = PlayerHealth();
    CountDownToBlast();
    ASSERT_EQ(RootsNamed("Boom").size(), 1u);
    const engine::GameObject& boom = *RootsNamed("Boom")[0];
    EXPECT_LT(glm::length(boom.transform().position() - (Pos("Bomber") + Vector3(0, 1, 0))), 1e-4f);
    EXPECT_LT(engine::math::Angle(boom.transform().rotation(), engine::math::Euler(0, 90, 0)), 0.01f)
        << "at the effect template's own orientation";

    const double goneOff = Now();
    ASSERT_TRUE(RunUntil([&] { return !bomber; }, 2.5));
    EXPECT_NEAR(Now() - goneOff, 1.8, 0.05);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), "log:Tha");
    EXPECT_EQ(CountEvents("log:Tha"), 1);
    EXPECT_EQ(CountEvents("hit:Dummy"), c.hits) << "once per collider in reach";
    auto& log = Get<kittest::HitLog>("Dummy");
    ASSERT_EQ(log.count(), c.hits);
    for (const shooter::HitRecord& hit : log.hits) {
      EXPECT_EQ(hit.damage, 25);
      EXPECT_EQ(hit.hitType, shooter::HitType::Explosion);
      EXPECT_EQ(hit.reactionDelay, 0);
      EXPECT_EQ(hit.target.get(), &At("Dummy"));
      EXPECT_EQ(hit.attacker.get(), nullptr);
      EXPECT_EQ(hit.normal, Vector3(0));
    }
    EXPECT_LT(PlayerHealth(), health) << "the player within 3 m takes the blast";
    auto& camera = Get<shooter::ThirdPersonCamera>("Level/PlayerCamera");
    EXPECT_FLOAT_EQ(camera.shakeIntensity(), 0.75f);
    EXPECT_TRUE(RootsNamed("Scrap").empty()) << "a detonated bomber leaves no dead body";
    EXPECT_EQ(Manager().enemyCount, 0) << "never counted";
    EXPECT_EQ(engine::Time::timeScale(), 1) << "no slow motion for its own blast";
  }
}

TEST_F(SuicideBomberAITest, ABlastWithoutDamageHurtsNobodyButStillGoesOff) {
  Open("Bombers");
  Bomber().Damage = 0;
  At("Dummy").transform().SetPosition(Pos("Bomber") + Vector3(3, 0, 0));
  engine::ObjectRef<engine::GameObject> bomber = &At("Bomber");
  CountDownToBlast();
  ASSERT_TRUE(RunUntil([&] { return !bomber; }, 2.5));
  EXPECT_EQ(Get<kittest::HitLog>("Dummy").count(), 0);
  EXPECT_EQ(CountEvents("log:Tha"), 1);
}

TEST_F(SuicideBomberAITest, ShotDeadItLeavesABodyAndSlowMotionUnlessItHasGoneOff) {
  struct Case {
    const char* when;
    bool afterGoingOff;
  };
  for (const Case c : {Case{"countdown", false}, Case{"last 1.8 s", true}}) {
    SCOPED_TRACE(c.when);
    Open("Bombers");
    engine::ObjectRef<engine::GameObject> bomber = &At("Bomber");
    PlayerAt(3);
    Frames(1);
    if (c.afterGoingOff) {
      ASSERT_TRUE(RunUntil([&] { return Bomber().detonated(); }, 3));
    } else {
      RunFor(0.5);
    }
    const Vector3 at = Pos("Bomber");
    Hit("Bomber", 30);
    EXPECT_EQ(Manager().enemyCount, 0);
    if (!c.afterGoingOff) {
      EXPECT_FLOAT_EQ(float(engine::Time::timeScale()), 0.3f);
      ASSERT_EQ(RootsNamed("Scrap").size(), 1u);
      EXPECT_LT(Flat(RootsNamed("Scrap")[0]->transform().position(), at), 1e-4f);
      Frames(1);
      EXPECT_FALSE(bomber);
      RunFor(3);
      EXPECT_EQ(CountEvents("log:Tha"), 0) << "no blast";
    } else {
      EXPECT_EQ(engine::Time::timeScale(), 1);
      EXPECT_TRUE(RootsNamed("Scrap").empty());
      ASSERT_TRUE(RunUntil([&] { return !bomber; }, 2.5));
      EXPECT_EQ(CountEvents("log:Tha"), 1) << "it explodes anyway";
      EXPECT_TRUE(RootsNamed("Scrap").empty());
    }
  }
}

TEST_F(SuicideBomberAITest, ShotAsItsCountdownEndsItDoesNotBlowUp) {
  Open("Bombers");
  engine::ObjectRef<engine::GameObject> bomber = &At("Bomber");
  PlayerAt(3);
  Frames(1);
  // Step to the last frame before the countdown ends, then kill it ahead of that frame's routines.
  // The blend of the last frame before it goes off is 0.98 (t = 1.96 of 2).
  ASSERT_TRUE(RunUntil([&] { return Main().r > 0.975f; }, 3));
  ASSERT_FALSE(Bomber().detonated());
  Hit("Bomber", 30);
  Frames(1);
  EXPECT_FALSE(bomber);
  RunFor(3);
  EXPECT_TRUE(RootsNamed("Boom").empty());
  EXPECT_EQ(CountEvents("log:Tha"), 0);
}

TEST_F(SuicideBomberAITest, ABlastSkipsTargetsThatEarlierHitsOfItKilled) {
  Open("Bombers");
  // A mine and a second collider on its object: the first hit shoots it apart, the second finds it dead.
  engine::GameObject& mine = w.CreateObject("LooseMine");
  mine.transform().SetPosition(Pos("Bomber") + Vector3(2, 0, 0));
  auto* a = mine.AddComponent<engine::BoxCollider>();
  a->size = Vector3(0.5f);
  auto* b = mine.AddComponent<engine::BoxCollider>();
  b->size = Vector3(0.5f);
  b->center = Vector3(0, 0.5f, 0);
  b->isTrigger = true;
  auto* controller = mine.AddComponent<combat::MinesController>();
  controller->Health = 10;
  controller->DestroyEffect = engine::Prefab(engine::AssetLibrary::Of(w).Template("Boom"));
  mine.AddComponent<OrderProbe>();
  engine::ObjectRef<engine::GameObject> bomber = &At("Bomber");
  CountDownToBlast();
  const size_t booms = RootsNamed("Boom").size();
  ASSERT_TRUE(RunUntil([&] { return !bomber; }, 2.5));
  EXPECT_EQ(CountEvents("hit:LooseMine"), 1) << "the second collider's turn finds the mine on its way out";
  EXPECT_EQ(RootsNamed("Boom").size(), booms + 1) << "shot apart once, without a blast of its own";
  EXPECT_EQ(CountEvents("log:Tha"), 1);
}

TEST_F(SuicideBomberAITest, TheBallSpinsPerFrameAndOnWhilePaused) {
  Open("Bombers");
  PlayerAt(20);
  Frames(1);
  const engine::Quaternion before = At("Bomber/Ball").transform().rotation();
  RunAtScale(0, 0.2, 0.02);  // 10 frames paused
  EXPECT_NEAR(engine::math::Angle(before, At("Bomber/Ball").transform().rotation()), 50.0f, 0.1f);
  const engine::Quaternion mid = At("Bomber/Ball").transform().rotation();
  RunAtScale(1, 0.2, 0.04);  // 5 longer frames
  EXPECT_NEAR(engine::math::Angle(mid, At("Bomber/Ball").transform().rotation()), 25.0f, 0.1f);
}

TEST_F(SuicideBomberAITest, TheSpinTurnsAboutZThenXThenYAboutTheWorldsOrItsOwnAxes) {
  // Worked by hand: quarter turns about three axes give a different pose for each of the six orders.
  struct Case {
    const char* name;
    Vector3 angles;       // xAngle, yAngle, zAngle
    bool self;
    float startYaw;       // degrees about the world's up before the frame
    Vector3 forward, up;  // after one frame
  };
  const Case cases[] = {
      {"z, x, y about the world", {90, 90, 90}, false, 0, {0, -1, 0}, {0, 0, 1}},
      {"x about the world's right", {90, 0, 0}, false, 90, {1, 0, 0}, {0, 0, 1}},
      {"x about its own right", {90, 0, 0}, true, 90, {0, -1, 0}, {1, 0, 0}},
  };
  Open("Bombers");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject& spinner = w.CreateObject("Spinner");
    spinner.transform().SetRotation(engine::math::AngleAxis(c.startYaw, engine::math::kUp));
    auto* spin = spinner.AddComponent<combat::rotating>();
    spin->xAngle = c.angles.x;
    spin->yAngle = c.angles.y;
    spin->zAngle = c.angles.z;
    spin->is_self = c.self;
    Frames(1);
    EXPECT_LT(glm::length(spinner.transform().forward() - c.forward), 1e-4f);
    EXPECT_LT(glm::length(spinner.transform().up() - c.up), 1e-4f);
    w.Destroy(&spinner);
    Frames(1);
  }
}

}  // namespace
}  // namespace combattest
