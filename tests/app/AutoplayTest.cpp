// `trevanix autoplay` as a user runs it: real levels played to their end, what the run prints, what the
// save file holds afterwards, and the exit code when a level ends otherwise than asked.
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/ProgramRun.h"
#include "app/autoplay/FightReport.h"
#include "storage/SavedState.h"

namespace {

using apptest::ProgramOutput;
using Keys = std::set<std::string>;

/// Every key the save file holds, read straight from its table.
Keys StoredKeys(const std::string& file) {
  Keys keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key FROM saved_state", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return keys;
}

/// The fight report a run wrote to file; none when it is missing or not a report.
std::optional<app::FightReport> ReadReport(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return app::ParseFightReport(text.str());
}

const Keys kSetUpKeys = {"Chapter", "LevelNo", "Grenades", "AmmoRefill", "HealthKits"};

class AutoplayTest : public apptest::ProgramRun {
 protected:
  ProgramOutput Autoplay(int chapter, int level, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"autoplay", "--chapter", std::to_string(chapter), "--level", std::to_string(level),
                                     "--save", Save()};
    args.insert(args.end(), more.begin(), more.end());
    return Trevanix(args);
  }
  /// The set-up the game and the bot write on every start.
  void ExpectSetUp(const engine::SavedState& saved, int chapter, int level) {
    EXPECT_EQ(saved.GetInt("Chapter", -1), chapter);
    EXPECT_EQ(saved.GetInt("LevelNo", -1), level);
    EXPECT_EQ(saved.GetInt("Grenades", -1), 3);
    EXPECT_EQ(saved.GetInt("AmmoRefill", -1), 2);
    EXPECT_EQ(saved.GetInt("HealthKits", -1), 2);
  }
  const std::string fixtures = std::string(TREVANIX_TEST_DATA) + "/app";
};

TEST_F(AutoplayTest, CompletingTheFirstLevelOfAChapterStoresItsStarsUnlockAndReward) {
  struct Case {
    int chapter;
    int factor;  // the reward of each star is multiplied by the chapter index + 1
  };
  for (const Case& c : {Case{0, 1}, Case{1, 2}}) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter));
    std::filesystem::remove(Save());
    ProgramOutput r = Autoplay(c.chapter, 0, {"--seed", "7"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const int stars = std::atoi(r.After("stars: ").c_str());
    const int reward = std::atoi(r.After("reward: ").c_str());
    ASSERT_GE(stars, 1) << r.out;
    ASSERT_LE(stars, 3) << r.out;
    // Star 1 pays 800, stars 2 and 3 pay 100 each, whichever of them was earned.
    EXPECT_EQ(reward, (800 + 100 * (stars - 1)) * c.factor) << r.out;
    EXPECT_EQ(r.Count("star "), stars) << r.out;
    EXPECT_GE(r.Count("checkpoint "), 2) << r.out;
    EXPECT_GE(r.Count("enemy killed: "), 2) << r.out;
    EXPECT_EQ(r.Count("objective confirmed"), 1) << r.out;
    // The whole result is saved once the stars are decided, before the panel reveals them; "FirstTime"
    // comes last in it, and the run waits for the count-up too.
    EXPECT_LT(r.Line("saved TotalCash = " + std::to_string(reward)), r.Line("star 1 earned"));
    EXPECT_LT(r.Line("saved TotalCash"), r.Line("saved FirstTime = 1"));
    EXPECT_LT(r.Line("saved FirstTime"), r.Line("result: level completed"));

    const std::string ch = std::to_string(c.chapter);
    Keys want = kSetUpKeys;
    want.insert({"LevelsUnlocked" + ch, "LevelNo0Chapter" + ch + "Stars", "TotalCash", "FirstTime"});
    EXPECT_EQ(StoredKeys(Save()), want);
    auto saved = engine::OpenSavedState(Save());
    ExpectSetUp(*saved, c.chapter, 0);
    EXPECT_EQ(saved->GetInt("LevelsUnlocked" + ch, 0), 2);
    EXPECT_EQ(saved->GetInt("LevelNo0Chapter" + ch + "Stars", 0), stars);
    EXPECT_EQ(saved->GetInt("TotalCash", 0), reward);
    EXPECT_EQ(saved->GetInt("FirstTime", 0), 1);
  }
}

TEST_F(AutoplayTest, ReplayingALevelPaysAgainButUnlocksNothingMore) {
  ProgramOutput first = Autoplay(0, 0);
  ASSERT_EQ(first.code, 0) << first.out << first.err;
  ProgramOutput again = Autoplay(0, 0);
  ASSERT_EQ(again.code, 0) << again.out << again.err;
  const int reward = std::atoi(first.After("reward: ").c_str());
  EXPECT_EQ(std::atoi(again.After("reward: ").c_str()), reward);
  EXPECT_EQ(again.Count("saved LevelsUnlocked0"), 0) << again.out;
  EXPECT_EQ(again.Count("saved Grenades"), 0) << again.out;  // the supplies are seeded once
  auto saved = engine::OpenSavedState(Save());
  EXPECT_EQ(saved->GetInt("LevelsUnlocked0", 0), 2);
  EXPECT_EQ(saved->GetInt("TotalCash", 0), 2 * reward);
}

TEST_F(AutoplayTest, FailingALevelWritesNothingButTheSupplies) {
  struct Case {
    int chapter, level;
    bool gunWarning;  // the first chapter warns from its level 2 on while gun 1 is not owned, the second
                      // from its level 2 on while gun 2 is not owned (from level 6 on, nor gun 3)
  };
  for (const Case& c : {Case{0, 0, false}, Case{0, 2, true}, Case{0, 4, true}, Case{1, 1, false}, Case{1, 2, true},
                        Case{1, 8, true}}) {
    SCOPED_TRACE("chapter " + std::to_string(c.chapter) + " level " + std::to_string(c.level));
    std::filesystem::remove(Save());
    ProgramOutput r = Autoplay(c.chapter, c.level, {"--fail"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_EQ(r.Count("level failed: play time"), 1) << r.out;
    EXPECT_LT(r.Line("level failed: play time"), r.Line("failure panel shown"));
    EXPECT_EQ(r.Count("enemy killed"), 0) << r.out;
    EXPECT_EQ(r.Count("gun warning shown"), c.gunWarning ? 1 : 0) << r.out;
    EXPECT_EQ(r.Count("result: level failed (asked to fail)"), 1) << r.out;
    EXPECT_EQ(StoredKeys(Save()), kSetUpKeys);
    ExpectSetUp(*engine::OpenSavedState(Save()), c.chapter, c.level);
  }
}

TEST_F(AutoplayTest, ALevelHoldingEveryKindOfEnemyIsWon) {
  // The control centre's core, the game's last level: drones, big robots, invisible gunners, suicide
  // bombers, a mine, turrets of their own and a central controller with its turrets, laser gates and gas.
  const std::string file = (dir / "report.json").string();
  ProgramOutput r = Autoplay(1, 8, {"--seed", "3", "--report", file});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.Count("result: level completed (asked to win)"), 1) << r.out;
  const std::optional<app::FightReport> report = ReadReport(file);
  ASSERT_TRUE(report) << file;
  auto placed = [&](const char* kind) { return report->Find(kind) ? report->Find(kind)->placed : 0; };
  for (const char* kind : {"drone", "big robot", "invisible gunner", "turret", "central controller"}) {
    ASSERT_GE(placed(kind), 1) << kind;
    EXPECT_EQ(r.Count(std::string("enemy killed: ") + kind + " "), placed(kind)) << kind << "\n" << r.out;
  }
  // Bombers are shot or go off; a mine the player walks round stays, one shot apart or set off is gone.
  ASSERT_GE(placed("suicide bomber"), 1);
  EXPECT_EQ(r.Count("enemy killed: suicide bomber ") + r.Count("suicide bomber went off: "), placed("suicide bomber")) << r.out;
  ASSERT_GE(placed("mine"), 1);
  EXPECT_EQ(r.Count("mine gone: "), report->Find("mine")->killed) << r.out;
  EXPECT_GE(placed("laser"), 1);
  EXPECT_GE(placed("gas"), 1);
  // The controller's death takes its turrets with it and is the one its group counts.
  EXPECT_LT(r.Line("enemy killed: central controller"), r.Line("level complete"));
  // Every checkpoint but the goal is entered, and every one but the first and the goal switched on.
  EXPECT_EQ(r.Count("checkpoint "), 2 * (report->checkpoints + 1) - 3) << r.out;
}

TEST_F(AutoplayTest, TheExitCodeSaysWhetherTheLevelEndedAsAsked) {
  struct Case {
    std::vector<std::string> args;
    std::string said;
  };
  const std::string assets = fixtures;
  for (const Case& c : {
           // An armoured drone the rifle cannot bring down: the player dies.
           Case{{"--chapter", "1", "--level", "0", "--assets", assets}, "result: level failed (asked to win)"},
           // The only checkpoint is walled in: nothing ever ends the level.
           Case{{"--chapter", "1", "--level", "1", "--assets", assets}, "result: level did not end in time (asked to win)"},
           // A level that is won cannot be failed as asked.
           Case{{"--chapter", "0", "--level", "0", "--assets", assets, "--fail"}, "result: level failed (asked to fail)"},
       }) {
    std::vector<std::string> args = {"autoplay", "--save", Save()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::filesystem::remove(Save());
    ProgramOutput r = Trevanix(args);
    const bool asked = c.said.find("(asked to fail)") != std::string::npos;
    EXPECT_EQ(r.code, asked ? 0 : 1) << c.said << "\n" << r.out << r.err;
    EXPECT_EQ(r.Count(c.said), 1) << r.out;
  }
}

TEST_F(AutoplayTest, ALevelTheChapterDoesNotHaveIsRefused) {
  ProgramOutput r = Autoplay(0, 9);
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.err.find("level 9 is not one of the 5 levels of chapter 0"), std::string::npos) << r.err;
  EXPECT_EQ(r.Count("result:"), 0) << r.out;
}

TEST_F(AutoplayTest, TheGunAskedForIsTheOneInHandAndIsSaved) {
  const std::vector<std::string> guns = {"Rifle", "Carbine", "Shotgun", "Sniper"};
  for (int gun = 0; gun < int(guns.size()); ++gun) {
    SCOPED_TRACE("gun " + std::to_string(gun));
    std::filesystem::remove(Save());
    ProgramOutput r = Autoplay(0, 0, {"--gun", std::to_string(gun)});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // The character starts with its first weapon and is armed with the chosen one 0.75 s in.
    const std::string armed = "gun in hand: " + guns[size_t(gun)];
    EXPECT_EQ(r.Count(armed), 1) << r.out;
    EXPECT_LT(r.Line(armed), r.Line("objective shown"));
    EXPECT_EQ(r.Count("gun in hand: "), gun == 0 ? 1 : 2) << r.out;
    EXPECT_EQ(engine::OpenSavedState(Save())->GetInt("SelectedGun", -1), gun);
  }
  // A gun the characters do not carry would leave the first weapon in hand: the run is refused.
  std::filesystem::remove(Save());
  ProgramOutput r = Autoplay(0, 0, {"--gun", "4"});
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.err.find("gun 4 is not one of the 4 guns the character carries"), std::string::npos) << r.err;
  EXPECT_EQ(r.Count("result:"), 0) << r.out;
}

TEST_F(AutoplayTest, BadArgumentsAreRefused) {
  for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
           {"autoplay"},
           {"autoplay", "--chapter", "0"},
           {"autoplay", "--level", "0"},
           {"autoplay", "--chapter", "2", "--level", "0"},
           {"autoplay", "--chapter", "0", "--level", "-1"},
           {"autoplay", "--chapter", "0", "--level", "0", "--seed", "x"},
           {"autoplay", "--chapter", "0", "--level", "0", "--gun", "-1"}}) {
    std::string shown;
    for (auto& a : args) shown += a + " ";
    args.insert(args.end(), {"--save", Save()});
    ProgramOutput r = Trevanix(args);
    EXPECT_NE(r.code, 0) << shown;
    EXPECT_EQ(r.Count("result:"), 0) << shown << r.out;
    EXPECT_FALSE(std::filesystem::exists(Save())) << shown;
  }
}

TEST_F(AutoplayTest, TheReportFileHoldsTheFightItPrinted) {
  const std::string file = (dir / "report.json").string();
  ProgramOutput r = Autoplay(0, 0, {"--assets", fixtures, "--seed", "4", "--report", file});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::optional<app::FightReport> report = app::ParseFightReport(text.str(), &error);
  ASSERT_TRUE(report) << error << "\n" << text.str();
  EXPECT_TRUE(report->completed);
  EXPECT_EQ(report->seed, 4u);
  EXPECT_EQ(report->kills, std::atoi(r.After("level completed (asked to win); ").c_str()));
  EXPECT_EQ(report->checkpoints, 1);
  EXPECT_EQ(report->stars, std::atoi(r.After("stars: ").c_str()));
  // The lines come before the result, and say what the file says.
  for (const std::string& line : app::FightReportLines(*report)) {
    EXPECT_EQ(r.Count(line), 1) << line << "\n" << r.out;
    EXPECT_LT(r.Line(line), r.Line("result: "));
  }
  ASSERT_NE(report->Find("drone"), nullptr);
  EXPECT_EQ(report->Find("drone")->killed, 1);
}

TEST_F(AutoplayTest, AReportThatCannotBeWrittenFailsTheRun) {
  ProgramOutput r = Autoplay(0, 0, {"--assets", fixtures, "--report", (dir / "no" / "such" / "r.json").string()});
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_EQ(r.Count("result: level completed (asked to win)"), 1) << "the level itself was won";
  EXPECT_NE(r.err.find("the report could not be written to"), std::string::npos) << r.err;
}

}  // namespace

// Every shipped level, played by the scripted player on seeds 1 to 5, is won in 60 to 240 s of play,
// and in each run every enemy kind it holds fires (a central controller: its turrets at its command)
// and every mine, laser gate and gas leak has the player inside its reach; asked to fail, it fails.
struct ShippedLevel {
  int chapter;
  int level;
};
std::ostream& operator<<(std::ostream& os, const ShippedLevel& l) { return os << "chapter " << l.chapter << " level " << l.level; }

class ShippedLevelTest : public AutoplayTest, public ::testing::WithParamInterface<ShippedLevel> {};

/// Kinds that fight by firing, and the hazards, whose part is to have the player within reach.
const std::set<std::string> kHazards = {"mine", "laser", "gas"};

TEST_P(ShippedLevelTest, IsWonOnEverySeedWithEveryKindInTheFight) {
  const ShippedLevel& l = GetParam();
  for (int seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::filesystem::remove(Save());
    const std::string file = (dir / "report.json").string();
    ProgramOutput won = Autoplay(l.chapter, l.level, {"--seed", std::to_string(seed), "--report", file});
    ASSERT_EQ(won.code, 0) << won.out << won.err;
    EXPECT_EQ(won.Count("result: level completed (asked to win)"), 1) << won.out;
    // Only the first chapter's level 4 opens the second chapter.
    EXPECT_EQ(won.Count("saved ChapterUnlocked = 2"), l.chapter == 0 && l.level == 4 ? 1 : 0) << won.out;
    const double playTime = std::atof(won.After("level complete: play time ").c_str());
    EXPECT_GE(playTime, 60) << won.out;
    EXPECT_LE(playTime, 240) << won.out;
    const std::optional<app::FightReport> report = ReadReport(file);
    ASSERT_TRUE(report) << file;
    for (const app::FightReport::Kind& k : report->kinds) {
      if (k.placed == 0) continue;
      if (kHazards.contains(k.name))
        EXPECT_GT(k.chances, 0) << k.name << " never had the player within its reach\n" << won.out;
      else
        EXPECT_GT(k.shots, 0) << k.name << " never fired\n" << won.out;
    }
  }
  std::filesystem::remove(Save());
  ProgramOutput failed = Autoplay(l.chapter, l.level, {"--fail"});
  EXPECT_EQ(failed.code, 0) << failed.out << failed.err;
  EXPECT_EQ(failed.Count("result: level failed (asked to fail)"), 1) << failed.out;
}

std::vector<ShippedLevel> ShippedLevels() {
  std::vector<ShippedLevel> all;
  for (int level = 0; level < 5; ++level) all.push_back({0, level});
  for (int level = 0; level < 9; ++level) all.push_back({1, level});
  return all;
}

INSTANTIATE_TEST_SUITE_P(BothChapters, ShippedLevelTest, ::testing::ValuesIn(ShippedLevels()),
                         [](const auto& caseInfo) {
                           return "Chapter" + std::to_string(caseInfo.param.chapter) + "Level" + std::to_string(caseInfo.param.level);
                         });

// Across a chapter's levels on seed 1, every enemy kind hurts the player somewhere (turrets and the
// central controller: fire), and every hazard has the player within its reach somewhere.
TEST_F(AutoplayTest, InEachChapterEveryKindHurtsThePlayerSomewhere) {
  const int levels[] = {5, 9};
  const std::string file = (dir / "report.json").string();
  for (int chapter = 0; chapter < 2; ++chapter) {
    SCOPED_TRACE("chapter " + std::to_string(chapter));
    std::map<std::string, int> hurt;  // hits on the player, shots for the guns on stands, chances for hazards
    for (int level = 0; level < levels[chapter]; ++level) {
      std::filesystem::remove(Save());
      ProgramOutput won = Autoplay(chapter, level, {"--seed", "1", "--report", file});
      ASSERT_EQ(won.code, 0) << won.out << won.err;
      const std::optional<app::FightReport> report = ReadReport(file);
      ASSERT_TRUE(report) << file;
      for (const app::FightReport::Kind& k : report->kinds) {
        const bool guns = k.name == "turret" || k.name == "central controller";
        hurt[k.name] += kHazards.contains(k.name) ? k.chances : guns ? k.shots : k.hits;
      }
    }
    for (const char* kind : {"drone", "big robot", "invisible gunner", "suicide bomber", "turret", "central controller",
                             "mine", "laser", "gas"})
      EXPECT_GT(hurt[kind], 0) << kind;
  }
}
