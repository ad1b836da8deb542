// The breakable barrier: each hit's health left (percent of full) picks one band of the chain: 85 to 90
// breaks piece 0, 60 to 70 pieces 0 and 1, 0 or less all three, the collider off and the whole barrier
// removed 3 s later. Broken pieces fall and are switched off 4 s later; a piece still up breaks again.
#include <gtest/gtest.h>

#include "combat/BarrierDamageController.h"
#include "combat/EnemyScene.h"
#include "physics/BoxCollider.h"

namespace combattest {
namespace {

using engine::Vector3;

class BarrierDamageControllerTest : public EnemyScene {
 protected:
  engine::Rigidbody& Body(int piece) { return Get<engine::Rigidbody>("Barrier/Piece" + std::to_string(piece)); }
  bool Falling(int piece) { return !Body(piece).isKinematic && Body(piece).useGravity; }
  int Effects() { return int(RootsNamed("Boom").size()); }
};

TEST_F(BarrierDamageControllerTest, HitsBreakThePiecesTheirBandAsksFor) {
  Open("Barrier");
  struct Step {
    float damage;
    int effects;  // break effects so far
    bool falling[3];
  };
  // 87.5 %, 75 %, 67.5 % (pieces 0 again and 1), then below 0.
  const Step steps[] = {
      {25, 1, {true, false, false}},
      {25, 1, {true, false, false}},
      {15, 3, {true, true, false}},
      {140, 6, {true, true, true}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.damage);
    Hit("Barrier/Wall", s.damage);
    EXPECT_EQ(Effects(), s.effects);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Falling(p), s.falling[p]) << "piece " << p;
  }
  ASSERT_EQ(RootsNamed("Boom").size(), 6u);
  EXPECT_LT(glm::length(RootsNamed("Boom")[0]->transform().position() - Pos("Barrier/Points/P0")), 1e-4f);
  EXPECT_LT(engine::math::Angle(RootsNamed("Boom")[0]->transform().rotation(), engine::math::Identity()), 0.01f);
  EXPECT_FALSE(Get<engine::BoxCollider>("Barrier/Wall").enabled()) << "the collider goes off";
  Frames(1);
  EXPECT_GT(Body(2).velocity().y, 10) << "pushed up with 2000 N·s on 50 kg";
  RunFor(2.9);
  EXPECT_TRUE(Exists("Barrier"));
  RunFor(0.2);
  EXPECT_FALSE(Exists("Barrier")) << "removed 3 s after its destruction";
}

TEST_F(BarrierDamageControllerTest, AHitThatCrossesABandBreaksNothing) {
  struct Case {
    float damage;
    int effects;
  };
  // 75 %, 80 % and 59.5 % lie between or below the bands; exactly 90 %, 85 % and 70 % are outside them.
  for (const Case c : {Case{50, 0}, Case{40, 0}, Case{20, 0}, Case{30, 0}, Case{60, 0}, Case{81, 0}, Case{24, 1}, Case{70, 2}}) {
    SCOPED_TRACE(c.damage);
    Open("Barrier");
    Hit("Barrier/Wall", c.damage);
    EXPECT_EQ(Effects(), c.effects);
  }
}

TEST_F(BarrierDamageControllerTest, BrokenPiecesVanishFourSecondsLaterAndAreNotBrokenAgain) {
  Open("Barrier");
  Hit("Barrier/Wall", 25);
  RunFor(3.9);
  EXPECT_TRUE(At("Barrier/Piece0").activeSelf());
  RunFor(0.2);
  EXPECT_FALSE(At("Barrier/Piece0").activeSelf());
  Hit("Barrier/Wall", 40);  // 67.5 %: piece 0 is gone, piece 1 breaks
  EXPECT_EQ(Effects(), 2);
  EXPECT_TRUE(Falling(1));
}

TEST_F(BarrierDamageControllerTest, APauseHoldsThePieces) {
  Open("Barrier");
  Hit("Barrier/Wall", 25);
  RunAtScale(0, 6);
  EXPECT_TRUE(At("Barrier/Piece0").activeSelf());
}

}  // namespace
}  // namespace combattest
