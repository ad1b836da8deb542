// The health contract: deals within 0 and the maximum, the death reports by tag, the motor's single
// death, and the death effect that replaces an enemy character.
#include <gtest/gtest.h>

#include <cmath>

#include "presentation/ParticleEffect.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/KitScene.h"

namespace kittest {
namespace {

using shooter::CharacterHealth;
using shooter::CharacterMotor;

// Deals damage straight to characters in the "Characters" scene and checks what follows from it. A
// deal changes the health value first; when that reaches zero, the motor dies, the game's hook for
// the character's tag is called and the death listeners run. The hooks write their names into the
// fixture's shared list of calls, and some tests add their own listeners to the same list, so both
// the number and the order of events can be compared. All of this happens within the deal, and
// frames are stepped only to see what must stay as it is or be removed afterwards.
class HealthTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Characters");
    Frames(1);
  }
};

struct DealCase {
  const char* name;
  float start;  // NaN: as the character woke (its maximum)
  float multiplier;
  bool takesDamage;
  float deal;
  float expected;
  bool alive;  // the motor afterwards
  float taken;  // health the deal took, as healthTaken() adds it up
};

std::ostream& operator<<(std::ostream& os, const DealCase& c) { return os << c.name; }

// The last column is the health really lost, not the damage asked for: 80 dealt to 50 takes 50,
// and 10 dealt to 400 ends at the maximum of 50 and so takes 350. Healing counts as 0, so 40 with
// a deal of -30 stops at 50 with nothing taken.
const DealCase kDeals[] = {
    {"ExactlyToZeroKills", NAN, 1, true, 50, 0, false, 50},
    {"OverkillStopsAtZero", NAN, 1, true, 80, 0, false, 50},
    {"PartialDeal", NAN, 1, true, 20, 30, true, 20},
    {"MultiplierScales", NAN, 2, true, 10, 30, true, 20},
    {"MultiplierDoublesIntoDeath", NAN, 2, true, 25, 0, false, 50},
    {"ZeroMultiplierTakesNothing", NAN, 0, true, 40, 50, true, 0},
    {"SwitchedOffTakesNothing", NAN, 1, false, 40, 50, true, 0},
    {"SwitchedOffEvenWhenLethal", NAN, 1, false, 500, 50, true, 0},
    {"HealingStopsAtMaximum", 40, 1, true, -30, 50, true, 0},
    {"AboveMaximumDropsToMaximum", 400, 1, true, 10, 50, true, 350},
    {"AtZeroNoDealHeals", 0, 1, true, -30, 0, true, 0},  // set to 0 by hand: nothing dealt, nobody died
};

class DealTest : public HealthTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(DealTest, HealthStaysWithinZeroAndMaximum) {
  const DealCase& c = GetParam();
  auto& health = Get<CharacterHealth>("Bystander");  // MaxHealth 50, untagged
  health.DamageMultiplier = c.multiplier;
  health.TakesDamage = c.takesDamage;
  // NaN marks "leave as it woke" because 0 is a real starting value in the table. It has to be
  // tested with isnan, as NaN is not equal even to itself.
  if (!std::isnan(c.start)) health.SetHealth(c.start);
  health.Deal(c.deal);
  EXPECT_FLOAT_EQ(health.health(), c.expected);
  EXPECT_EQ(Get<CharacterMotor>("Bystander").isAlive(), c.alive);
  EXPECT_FLOAT_EQ(health.healthTaken(), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, DealTest, ::testing::ValuesIn(kDeals),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(HealthTest, SmallDealsAddUpToDeath) {
  auto& health = Get<CharacterHealth>("Bystander");
  health.SetHealth(1);
  // Four deals of 0.2 leave 0.2 of the single point, so fractions must be kept and not rounded.
  // The next deal of 0.25 goes past zero and must end at exactly 0.
  for (int i = 0; i < 4; ++i) health.Deal(0.2f);
  EXPECT_NEAR(health.health(), 0.2f, 1e-5);
  EXPECT_TRUE(Get<CharacterMotor>("Bystander").isAlive());
  health.Deal(0.25f);
  EXPECT_EQ(health.health(), 0);
  EXPECT_FALSE(Get<CharacterMotor>("Bystander").isAlive());
}

TEST_F(HealthTest, HealthTakenAddsUpEveryDealAndKitsGiveNoneBack) {
  auto& health = Get<CharacterHealth>("Player");
  health.Deal(70);
  health.SetHealth(100);  // a kit
  health.Deal(30);
  health.Deal(-10);
  // 70 and 30 add up to 100. Setting the health back to 100 does not lower the sum, and the
  // healing deal of -10 neither adds to it nor replaces the last hurt.
  EXPECT_FLOAT_EQ(health.healthTaken(), 100);
  EXPECT_FLOAT_EQ(health.lastHurt().amount, 30) << "the last deal that took health";
}

TEST_F(HealthTest, HealthSetAboveMaximumStays) {
  auto& health = Get<CharacterHealth>("Player");
  health.Deal(70);
  // SetHealth may exceed the maximum and later frames do not pull it back; it is a deal that
  // brings health down to the maximum.
  health.SetHealth(400);
  Frames(3);
  EXPECT_EQ(health.health(), 400);
  EXPECT_FALSE(health.isDead());
}

struct DeathCase {
  const char* object;
  std::vector<std::string> calls;  // hooks after two lethal deals
  bool motorDies;
};

std::ostream& operator<<(std::ostream& os, const DeathCase& c) { return os << c.object; }

// A report needs both a motor and a known tag: the untagged bystander dies unreported, and the
// dummy falls to zero health with no report.
const DeathCase kDeaths[] = {
    {"Player", {"playerDeath"}, true},
    {"Enemy", {"enemyDeath"}, true},
    {"Bystander", {}, true},
    {"Dummy", {}, false},  // tagged "Enemy" but without a motor: no death handling at all
};

class DeathReportTest : public HealthTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathReportTest, ReportedOnceByTag) {
  const DeathCase& c = GetParam();
  auto& health = Get<CharacterHealth>(c.object);
  health.Deal(health.MaxHealth);
  // The character is already dead, so this deal and the one after the frames must not add a second
  // report.
  health.Deal(health.MaxHealth);
  Frames(2);
  health.Deal(10);
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(health.health(), 0);
  // The dummy has no motor, so there is nothing to check for it here.
  if (auto* motor = At(c.object).GetComponent<CharacterMotor>()) {
    EXPECT_EQ(motor->isAlive(), !c.motorDies);
  }
  EXPECT_NE(w.FindByPath(c.object), nullptr) << "without a death effect the character stays";
}

INSTANTIATE_TEST_SUITE_P(Tags, DeathReportTest, ::testing::ValuesIn(kDeaths),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.object); });

TEST_F(HealthTest, ChangeThenReportThenDeathListeners) {
  auto& health = Get<CharacterHealth>("Player");
  // Listeners and hooks share one list, which makes their order relative to each other visible.
  health.OnHealthChanged.AddListener([this](float h) { calls.push_back("changed " + std::to_string(int(h))); });
  health.OnDeath.AddListener([this] { calls.push_back("died"); });
  health.Deal(60);
  health.Deal(40);
  // Dealt to a dead character: it adds no entry, not even a health change.
  health.Deal(40);
  EXPECT_EQ(calls, (std::vector<std::string>{"changed 40", "changed 0", "playerDeath", "died"}));
}

TEST_F(HealthTest, SecondMotorDeathDoesNothing) {
  auto& health = Get<CharacterHealth>("Enemy");
  int deaths = 0;
  health.OnDeath.AddListener([&] { ++deaths; });
  // Called on the motor directly, past the health's deals, so the death listeners run once but the
  // tag's hook does not.
  Get<CharacterMotor>("Enemy").Die();
  Get<CharacterMotor>("Enemy").Die();
  EXPECT_EQ(deaths, 1);
  EXPECT_TRUE(calls.empty()) << "a motor's death alone reports nothing to the game";
}

TEST_F(HealthTest, DeathEffectReplacesTheEnemy) {
  // An ObjectRef turns false once its object is removed, so it can still be tested after the frame
  // where a plain reference would dangle.
  engine::ObjectRef<CharacterMotor> robot = &Get<CharacterMotor>("Robot");
  // Place and rotation are copied before the lethal deal, because the character will be gone when
  // the effect is compared with them.
  engine::Vector3 pose = robot->transform().position();
  engine::Quaternion turn = robot->transform().rotation();
  Get<CharacterHealth>("Robot").Deal(30);
  EXPECT_EQ(calls, (std::vector<std::string>{"enemyDeath", "deathEffect"}));
  Frames(1);
  EXPECT_FALSE(robot) << "the character's object is removed";
  EXPECT_EQ(w.FindByPath("Robot"), nullptr);
  engine::GameObject* effect = w.FindByPath("DeathEffect");
  ASSERT_NE(effect, nullptr);
  EXPECT_NE(effect->GetComponent<engine::ParticleEffect>(), nullptr);
  EXPECT_NEAR(glm::length(effect->transform().position() - pose), 0, 1e-5);
  EXPECT_NEAR(engine::math::Angle(effect->transform().rotation(), turn), 0, 1e-3);
  EXPECT_EQ(w.FindGameObjectsWithTag("Enemy").size(), 2u) << "Enemy and Dummy remain";
}

}  // namespace
}  // namespace kittest
