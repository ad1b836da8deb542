// The player's hit feedback: a border flash as strong as the hit, a marker on the screen's edge on the
// side the hit came from as the camera sees it, both fading on real time; nothing for hits on others.
#include <gtest/gtest.h>

#include "shooter/CharacterHealth.h"
#include "shooter/DamageFeedback.h"
#include "shooter/HitReceiver.h"
#include "shooter/KitScene.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace kittest {
namespace {

class DamageFeedbackTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Characters");
    Frames(1);
  }
  shooter::CharacterHealth& Player() { return Get<shooter::CharacterHealth>("Player"); }
  float FlashAlpha() { return Get<engine::Image>("HUD/Hurt/Flash").color.a; }
  bool Shown(const std::string& path) { return At(path).activeSelf(); }
  engine::Vector2 MarkerAt(int i) {
    return Get<engine::RectTransform>("HUD/Hurt/Marker" + std::to_string(i)).anchoredPosition;
  }
};

TEST_F(DamageFeedbackTest, TheFlashIsAsStrongAsTheHitAndFades) {
  EXPECT_FALSE(Shown("HUD/Hurt/Flash"));
  Player().Deal(10);
  Frames(1, 0.001);
  EXPECT_NEAR(FlashAlpha(), 0.35f, 0.01f);
  Player().Deal(60);
  Frames(1, 0.001);
  EXPECT_NEAR(FlashAlpha(), 0.8f, 0.01f) << "a hard hit flashes as strongly as it may";
  Frames(30, 0.02);  // 0.6 s of real time, past the flash's half second
  EXPECT_FALSE(Shown("HUD/Hurt/Flash"));
  EXPECT_FLOAT_EQ(shooter::DamageFeedback::FlashAlpha(5, 100), 0.275f);
  EXPECT_FLOAT_EQ(shooter::DamageFeedback::FlashAlpha(1, 0), 0.8f);
}

TEST_F(DamageFeedbackTest, EachHitsMarkerStandsOnTheSideItCameFrom) {
  struct Case {
    const char* name;
    engine::Vector3 offset;  // from the camera, on the ground
    int sideX, sideY;        // expected signs of the marker's place (0: near the middle)
  };
  const Case cases[] = {{"ahead", {0, 0, 10}, 0, 1},    {"behind", {0, 0, -10}, 0, -1},
                        {"right", {10, 0, 0}, 1, 0},    {"left", {-10, 0, 0}, -1, 0},
                        {"ahead right", {7, 0, 7}, 1, 1}};
  const engine::Vector3 eye = At("Eye").transform().position();
  int marker = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player().SetHealth(100);
    Player().Deal(5, eye + c.offset);
    Frames(1, 0.001);
    const engine::Vector2 at = MarkerAt(marker);
    EXPECT_TRUE(Shown("HUD/Hurt/Marker" + std::to_string(marker)));
    auto sign = [](float v) { return std::abs(v) < 1 ? 0 : (v > 0 ? 1 : -1); };
    EXPECT_EQ(sign(at.x), c.sideX) << at.x;
    EXPECT_EQ(sign(at.y), c.sideY) << at.y;
    marker = (marker + 1) % 2;
  }
}

// A hit record's attacker is where the hit came from, not where it struck.
TEST_F(DamageFeedbackTest, AHitPointsAtItsAttacker) {
  shooter::HitRecord hit;
  hit.damage = 5;
  hit.position = At("Player").transform().position();
  hit.attacker = &At("Bystander");  // to the camera's right
  shooter::SendHit(&At("Player"), hit);
  Frames(1, 0.001);
  EXPECT_GT(MarkerAt(0).x, 1);
  EXPECT_EQ(Player().lastHurt().from, At("Bystander").transform().position());
}

TEST_F(DamageFeedbackTest, HitsOnOthersAndDealsThatTakeNothingShowNothing) {
  Get<shooter::CharacterHealth>("Enemy").Deal(20);
  Player().TakesDamage = false;
  Player().Deal(20);
  Frames(1, 0.001);
  EXPECT_FALSE(Shown("HUD/Hurt/Flash"));
  EXPECT_FALSE(Shown("HUD/Hurt/Marker0"));
}

}  // namespace
}  // namespace kittest
