// The "OnHit" notification and the character's hit handling: who gets a hit, in which order, and when a
// hit plays a reaction while its damage is dealt regardless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/World.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/HitReceiver.h"
#include "shooter/KitScene.h"

namespace kittest {
namespace {

using shooter::HitRecord;
using shooter::HitType;

/// Writes "label:damage" for each hit into a shared list, and keeps the last record.
class Recorder : public engine::Component, public shooter::HitReceiver {
 public:
  // The list is held by reference, so several recorders append to one list and its order is the
  // order in which they were called.
  Recorder(std::vector<std::string>& out, std::string label) : out_(out), label_(std::move(label)) {}
  void OnHit(const HitRecord& hit) override {
    // The damage is cut to a whole number here: 12.5 would be written as 12. A test that needs the
    // exact value reads it from last.
    out_.push_back(label_ + ":" + std::to_string(int(hit.damage)));
    last = hit;
  }
  HitRecord last;

 private:
  std::vector<std::string>& out_;
  std::string label_;
};

/// A component that takes no hits, between receivers.
class Bystander : public engine::Component {};

class SendHitTest : public KitScene {
 protected:
  // The members are initialised before this body runs, so the list and the three objects exist
  // when the recorders are attached. The recorders on parent and child are there to show up in the
  // list if a hit ever travels up or down the hierarchy.
  SendHitTest() {
    parent.AddComponent<Recorder>(got, "parent");
    struck.transform().SetParent(&parent.transform());
    struck.AddComponent<Recorder>(got, "first");
    // Sits between the two receivers, so a search that gave up at the first component that takes
    // no hits would miss "second".
    struck.AddComponent<Bystander>();
    second = struck.AddComponent<Recorder>(got, "second");
    child.transform().SetParent(&struck.transform());
    child.AddComponent<Recorder>(got, "child");
    Frames(1);
  }
  std::vector<std::string> got;
  engine::GameObject& parent = w.CreateObject("Parent");
  engine::GameObject& struck = w.CreateObject("Struck");
  engine::GameObject& child = w.CreateObject("Child");
  Recorder* second = nullptr;
};

// The whole list is compared, so an entry from parent or child, a repeated call or a swapped order
// fails the test as well.
TEST_F(SendHitTest, EveryReceiverOfTheStruckObjectOnlyInComponentOrder) {
  HitRecord hit;
  hit.damage = 7;
  shooter::SendHit(&struck, hit);
  EXPECT_EQ(got, (std::vector<std::string>{"first:7", "second:7"}));
}

TEST_F(SendHitTest, RecordArrivesWhole) {
  engine::GameObject& dealer = w.CreateObject("Dealer");
  // Filled by position, so this line depends on the order of the fields in HitRecord: position,
  // normal, damage, attacker, target, hit type, reaction delay.
  HitRecord hit{{1, 2, 3}, {0, 1, 0}, 12.5f, &dealer, &struck, HitType::Explosion, 10};
  shooter::SendHit(&struck, hit);
  const HitRecord& r = second->last;
  EXPECT_EQ(r.position, engine::Vector3(1, 2, 3));
  EXPECT_EQ(r.normal, engine::Vector3(0, 1, 0));
  EXPECT_EQ(r.damage, 12.5f);
  EXPECT_EQ(r.attacker.get(), &dealer);
  EXPECT_EQ(r.target.get(), &struck);
  EXPECT_EQ(int(r.hitType), 10);
  EXPECT_EQ(r.reactionDelay, 10.0f);
}

TEST_F(SendHitTest, NothingForInactiveOrMissingObjects) {
  // No frame is stepped after switching the object off, so the hit must be held back at once.
  struck.SetActive(false);
  shooter::SendHit(&struck, HitRecord{});
  shooter::SendHit(nullptr, HitRecord{});
  EXPECT_TRUE(got.empty());
}

TEST_F(SendHitTest, ObjectWithoutReceiversIgnoresIt) {
  engine::GameObject& plain = w.CreateObject("Plain");
  // Gives the object a component to look through, so this is not merely the case of an empty
  // object.
  plain.AddComponent<Bystander>();
  shooter::SendHit(&plain, HitRecord{});
  EXPECT_TRUE(got.empty());
}

class HitReactionTest : public KitScene {
 protected:
  void SetUp() override {
    Load("Characters");
    Frames(1);
  }
  // Goes through SendHit instead of calling the health directly, so the motor's part in taking a
  // hit is tested too. Fields not set here keep their defaults.
  void Hit(const std::string& who, float damage, float delay) {
    HitRecord hit;
    hit.damage = damage;
    hit.reactionDelay = delay;
    shooter::SendHit(&At(who), hit);
  }
};

struct ReactionCase {
  const char* name;
  float delay;
  int gapFrames;  // frames of 0.02 s between two hits
  int reactions;  // after both hits
};

std::ostream& operator<<(std::ostream& os, const ReactionCase& c) { return os << c.name; }

// With 0.02 s frames, 25 frames are 0.5 s, inside the 1 s delay, while 51 are 1.02 s, just past it
// and clear of rounding at exactly 1 s. A gap of 0 puts both hits in the same frame. In the last
// case the first hit comes far sooner than 10 s after the load and must still play, so the delay
// counts from an earlier reaction and not from the start of time.
const ReactionCase kReactions[] = {
    {"SecondWithinDelaySkipped", 1.0f, 25, 1},
    {"SecondJustAfterDelayPlays", 1.0f, 51, 2},
    {"ZeroDelayAlwaysPlays", 0.0f, 0, 2},
    {"LongDelayFirstStillPlays", 10.0f, 100, 1},
};

class ReactionTableTest : public HitReactionTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(ReactionTableTest, DamageDealtWhateverTheReaction) {
  const ReactionCase& c = GetParam();
  auto& motor = Get<shooter::CharacterMotor>("Player");
  Hit("Player", 5, c.delay);
  Frames(c.gapFrames);
  Hit("Player", 5, c.delay);
  EXPECT_EQ(motor.hitReactionCount(), c.reactions);
  // The same health is expected in every case, including the two where the second hit plays no
  // reaction.
  EXPECT_FLOAT_EQ(Get<shooter::CharacterHealth>("Player").health(), 90);
}

INSTANTIATE_TEST_SUITE_P(Delays, ReactionTableTest, ::testing::ValuesIn(kReactions),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The delay is 0, so the spacing of the hits cannot suppress a reaction. Three hits with only two
// reactions therefore come down to the death alone.
TEST_F(HitReactionTest, LethalHitThroughTheNotificationReportsOnce) {
  Hit("Enemy", 30, 0);
  Hit("Enemy", 30, 0);
  Hit("Enemy", 30, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"enemyDeath"});
  EXPECT_FALSE(Get<shooter::CharacterMotor>("Enemy").isAlive());
  EXPECT_EQ(Get<shooter::CharacterMotor>("Enemy").hitReactionCount(), 2) << "the dead play no reaction";
}

// SendHit reaches hit receivers only, and health by itself is not one: without a motor to pass the
// damage on, the value stays at 50.
TEST_F(HitReactionTest, HealthWithoutMotorTakesNoHits) {
  Hit("Dummy", 30, 0);
  EXPECT_EQ(Get<shooter::CharacterHealth>("Dummy").health(), 50);
}

}  // namespace
}  // namespace kittest
