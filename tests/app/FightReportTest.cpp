// The fight report: the watcher counts what a level holds and each time the player comes within a
// hazard's reach (a mine's blast, a beam on or off, gas), the report leaves out the kinds a level does
// not hold, its JSON has the recorded shape and reads back as written, and a replay is held to a
// recorded fight exactly on how it ended and within 15 % on the numbers of the fight.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Types.h"
#include "app/autoplay/FightComparison.h"
#include "app/autoplay/FightReport.h"
#include "app/autoplay/FightWatcher.h"
#include "app/autoplay/LevelWatcher.h"
#include "combat/LazerHandler.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/HitReceiver.h"
#include "storage/SavedState.h"

namespace {

using app::FightReport;
using engine::Vector3;

// ---------------------------------------------------------------- the watcher in a level

class FightWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::RegisterAllTypes(engine::TypeRegistry::Global());
    w.SetAssetRoot(TREVANIX_TEST_DATA "/app");
    w.SetSavedState(std::make_shared<engine::MemorySavedState>());
    ASSERT_TRUE(engine::SceneManager::Of(w).LoadSceneNow("FightRange"));
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame() {
    w.Step(1.0 / 60);
    fight.Observe(w);
  }
  /// Puts the player at a point (feet on the ground) for a frame.
  void Visit(Vector3 at) {
    Player().transform().SetPosition(at + Vector3(0, 0.02f, 0));
    Frame();
  }
  engine::GameObject& Player() { return *level::GameManager::Statics(w).instance->currentPlayer.get(); }
  FightReport Report() { return fight.Report(w, watcher, 0, 7); }
  int Chances(const char* kind) {
    const FightReport report = Report();
    const FightReport::Kind* k = report.Find(kind);
    return k ? k->chances : -1;
  }

  engine::World w;
  app::FightWatcher fight;
  app::LevelWatcher watcher{[](const std::string&) {}};
};

TEST_F(FightWatcherTest, ItCountsWhatTheLevelHoldsAndLeavesOutTheKindsItDoesNot) {
  const FightReport r = Report();
  std::vector<std::string> names;
  for (const FightReport::Kind& k : r.kinds) names.push_back(k.name);
  EXPECT_EQ(names, (std::vector<std::string>{"drone", "mine", "laser", "gas"})) << "in the order of the kinds";
  EXPECT_EQ(r.Find("drone")->placed, 2) << "a group still switched off is counted";
  EXPECT_EQ(r.Find("mine")->placed, 1);
  EXPECT_EQ(r.Find("laser")->placed, 1) << "a gate, however many beams";
  EXPECT_EQ(r.Find("gas")->placed, 1);
  EXPECT_EQ(r.Find("laser")->shots, 1) << "its first beams came on with the level";
  EXPECT_EQ(r.Find("big robot"), nullptr);
  EXPECT_EQ(r.chapter, 0);
  EXPECT_EQ(r.seed, 7u);
  EXPECT_FALSE(r.completed);
}

TEST_F(FightWatcherTest, EachComingWithinAMinesBlastReachIsAChanceUntilTheMineIsGone) {
  struct Step {
    float metres;  // from the mine, along the floor
    int chances;   // afterwards
  };
  // The reach is 3 m to any part of the player's capsule (radius 0.4); the trigger that sets it off
  // is only 0.8 m out, so none of these steps blow it up.
  for (const Step s : {Step{6, 0}, Step{3.2f, 1}, Step{2, 1}, Step{4.5f, 1}, Step{3.2f, 2}}) {
    SCOPED_TRACE(s.metres);
    Visit({10 - s.metres, 0, 0});
    EXPECT_EQ(Chances("mine"), s.chances);
  }
  Visit({4, 0, 0});
  shooter::HitRecord shot;
  shot.damage = 100;
  shooter::SendHit(w.FindByPath("Levels/Range/Mine"), shot);
  Visit({8, 0, 0});
  EXPECT_EQ(Chances("mine"), 2) << "a mine shot apart reaches nobody";
  EXPECT_EQ(Report().Find("mine")->killed, 1);
}

TEST_F(FightWatcherTest, EachBeamWalkedIntoIsAChanceWhetherItIsOnOrOffAndSoIsGas) {
  auto& gate = *w.FindByPath("Levels/Range/Gate")->GetComponent<combat::LazerHandler>();
  ASSERT_TRUE(gate.evenOn()) << "the even beam is on, the odd one off";
  Visit({17, 0, 0});
  Visit({18.5f, 0, 3});  // inside the even beam
  EXPECT_EQ(Chances("laser"), 1);
  Visit({20, 0, 3});     // between the beams
  Visit({21.5f, 0, -3});  // inside the odd beam, which is off
  EXPECT_EQ(Chances("laser"), 2);
  Visit({21.5f, 0, 4.9f});
  EXPECT_EQ(Chances("laser"), 2) << "walking along a beam is one chance";
  Visit({21.5f, 0, 6});  // past the gate's end (10 m long)
  EXPECT_EQ(Chances("laser"), 2);
  EXPECT_EQ(Chances("gas"), 0);
  Visit({30, 0, 0});
  Visit({31, 0, 1});
  EXPECT_EQ(Chances("gas"), 1);
  EXPECT_EQ(Chances("mine"), 0) << "the mine was never near";
}

// ---------------------------------------------------------------- the report's forms

FightReport Sample() {
  FightReport r;
  r.chapter = 1;
  r.level = 3;
  r.seed = 2;
  r.completed = true;
  r.gameTime = 95.4;
  r.stars = 3;
  r.kills = 12;
  r.checkpoints = 3;
  r.kinds = {{"drone", 4, 4, 31, 6, 96, 0, 20}, {"gas", 1, 0, 0, 51, 10.2000003, 1, 0}};
  r.player = {210, 120, 1, 2, 0, 1, 180};
  r.friendlyHits = 2;
  r.friendlyDamage = 16;
  return r;
}

TEST(FightReportJson, ItHasTheRecordedShapeAndReadsBackAsWritten) {
  const nlohmann::json j = nlohmann::json::parse(app::FightReportJson(Sample()));
  for (const char* key : {"chapter", "level", "seed", "gameTime", "stars", "kills", "checkpoints"})
    EXPECT_TRUE(j.at(key).is_number()) << key;
  EXPECT_TRUE(j.at("completed").is_boolean());
  EXPECT_EQ(j.at("gameTime"), 95.4);
  ASSERT_EQ(j.at("kinds").size(), 2u);
  EXPECT_EQ(j.at("kinds").at("drone"),
            nlohmann::json::parse(R"({"placed": 4, "killed": 4, "shots": 31, "hits": 6, "damage": 96, "chances": 0,
                                     "playerHits": 20})"));
  EXPECT_TRUE(j.at("kinds").at("drone").at("damage").is_number_integer()) << "whole amounts read as such";
  EXPECT_EQ(j.at("kinds").at("gas").at("damage"), 10.2) << "the noise of small doses rounded off";
  EXPECT_EQ(j.at("player"), nlohmann::json::parse(R"({"shots": 210, "hits": 120, "grenades": 1, "grenadeHits": 2,
                                                      "healthKits": 0, "ammoRefills": 1, "damageTaken": 180})"));
  EXPECT_EQ(j.at("friendlyFire"), nlohmann::json::parse(R"({"hits": 2, "damage": 16})"));

  std::string error;
  const std::optional<FightReport> back = app::ParseFightReport(app::FightReportJson(Sample()), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(app::CompareFights(Sample(), *back, 0).empty()) << "nothing lost on the way";
  EXPECT_EQ(back->Find("gas")->hits, 51);
  EXPECT_EQ(back->player.ammoRefills, 1);
  EXPECT_EQ(back->friendlyHits, 2);
}

TEST(FightReportJson, TextThatIsNoReportIsRefusedWithTheReason) {
  for (const char* text : {"", "[1, 2]", R"({"chapter": 0})", R"({"chapter": "zero"})"}) {
    SCOPED_TRACE(text);
    std::string error;
    EXPECT_FALSE(app::ParseFightReport(text, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(FightReportLines, OneLinePerKindThenThePlayerAndTheFriendlyFire) {
  EXPECT_EQ(app::FightReportLines(Sample()),
            (std::vector<std::string>{
                "fight: drone: placed 4, killed 4, shots 31, hits 6, damage 96, chances 0, struck by the player 20",
                "fight: gas: placed 1, killed 0, shots 0, hits 51, damage 10.2, chances 1, struck by the player 0",
                "fight: player: shots 210, hits 120, grenades 1 (reaching 2), health kits 0, ammo refills 1, damage "
                "taken 180",
                "fight: friendly fire: hits 2, damage 16"}));
}

// ---------------------------------------------------------------- a replay held to the record

TEST(CompareFights, HowItEndedMustMatchAndTheNumbersStayWithinFifteenPercent) {
  struct Case {
    const char* what;
    void (*change)(FightReport&);
    std::vector<std::string> differences;
  };
  const Case cases[] = {
      {"the same fight", [](FightReport&) {}, {}},
      {"shots 15 % up", [](FightReport& r) { r.kinds[0].shots = 35; }, {}},  // 31 × 1.15 = 35.65
      {"shots over 15 % down", [](FightReport& r) { r.kinds[0].shots = 26; },
       {"drone shots: 31 recorded, 26 now (more than 15 % apart)"}},
      {"damage at the edge", [](FightReport& r) { r.kinds[0].damage = 96 * 1.15; }, {}},
      {"a shot where none was", [](FightReport& r) { r.kinds[1].shots = 1; },
       {"gas shots: 0 recorded, 1 now (more than 15 % apart)"}},
      {"one kill fewer", [](FightReport& r) { r.kills = 11; }, {"kills: 12 recorded, 11 now"}},
      {"a kind's kill fewer", [](FightReport& r) { r.kinds[0].killed = 3; }, {"drone killed: 4 recorded, 3 now"}},
      {"not completed", [](FightReport& r) { r.completed = false; }, {"completed: true recorded, false now"}},
      {"a star fewer", [](FightReport& r) { r.stars = 2; }, {"stars: 3 recorded, 2 now"}},
      {"a checkpoint more", [](FightReport& r) { r.checkpoints = 4; }, {"checkpoints: 3 recorded, 4 now"}},
      {"a kind gone", [](FightReport& r) { r.kinds.pop_back(); }, {"gas: recorded, missing now"}},
      {"a kind come", [](FightReport& r) { r.kinds.push_back({"mine", 1, 0, 0, 0, 0, 0, 0}); },
       {"mine: not recorded, there now"}},
      {"the player's damage", [](FightReport& r) { r.player.damageTaken = 250; },
       {"player damage taken: 180 recorded, 250 now (more than 15 % apart)"}},
      // Not held: chances, the player's supplies, friendly fire and the play time.
      {"what is not held", [](FightReport& r) {
         r.kinds[0].chances = 9;
         r.player.grenades = 5;
         r.friendlyHits = 40;
         r.gameTime = 10;
       }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FightReport replayed = Sample();
    c.change(replayed);
    EXPECT_EQ(app::CompareFights(Sample(), replayed), c.differences);
  }
}

// A big robot that fired twice and hit once, 16 a hit: whole shots are its unit, not 15 % of two.
TEST(CompareFights, ASmallRecordedNumberMayMoveByTwoEvents) {
  FightReport recorded = Sample();
  recorded.kinds.push_back({"big robot", 2, 2, 2, 1, 16, 0, 30});
  struct Case {
    const char* what;
    void (*change)(FightReport&);
    std::vector<std::string> differences;
  };
  const Case cases[] = {
      {"two shots and hits more, their damage with them", [](FightReport& r) {
         r.kinds[2] = {"big robot", 2, 2, 4, 3, 48, 0, 30};
         r.player.damageTaken = 180 + 32;
       }, {}},
      {"three shots more", [](FightReport& r) { r.kinds[2].shots = 5; },
       {"big robot shots: 2 recorded, 5 now (more than 15 % apart)"}},
      {"more than two hits' damage", [](FightReport& r) { r.kinds[2].damage = 16 + 33; },
       {"big robot damage: 16 recorded, 49 now (more than 15 % apart)"}},
      // The player's slack is the kinds' together: two drone hits (32) and two big robot hits (32).
      {"the player's damage within the kinds' slack", [](FightReport& r) { r.player.damageTaken = 180 + 64; }, {}},
      {"the player's damage beyond it", [](FightReport& r) { r.player.damageTaken = 180 + 65; },
       {"player damage taken: 180 recorded, 245 now (more than 15 % apart)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FightReport replayed = recorded;
    c.change(replayed);
    EXPECT_EQ(app::CompareFights(recorded, replayed), c.differences);
  }
}

}  // namespace
