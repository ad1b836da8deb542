// What `trevanix play` reports of a run and refuses on its command line: the summary reads the saved
// keys with the game's own defaults, levels that can never warn are played to win even with
// --lose-until-warned, and a level count below 1 is refused in words.
#include <string>
#include <vector>

#include "app/ProgramRun.h"

namespace {

using apptest::ProgramOutput;

class PlayReportTest : public apptest::ProgramRun {};

TEST_F(PlayReportTest, TheSummaryReadsUnwrittenUnlocksAsTheGameDoes) {
  ProgramOutput r = Trevanix({"play", "--headless", "--levels", "1", "--save", Save(), "--seed", "3"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  // Chapter 1 was never touched: one level open, as its screen shows it; one chapter open.
  EXPECT_EQ(r.Count("chapter 0 unlocked to level 2, chapter 1 unlocked to level 1, chapters unlocked 1;"), 1)
      << r.out;
}

TEST_F(PlayReportTest, LosingUntilWarnedSkipsTheLevelsThatNeverWarn) {
  ProgramOutput r = Trevanix(
      {"play", "--headless", "--levels", "3", "--save", Save(), "--seed", "3", "--lose-until-warned"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.Count("screen: level 0 of chapter 0 (GameplayChapter01), attempt 1"), 1) << r.out;
  EXPECT_EQ(r.Count("screen: level 1 of chapter 0 (GameplayChapter01), attempt 1"), 1) << r.out;
  EXPECT_EQ(r.Count("playing to lose"), 1) << "only level 2 can warn\n" << r.out;
  EXPECT_EQ(r.Count("screen: level 2 of chapter 0 (GameplayChapter01), attempt 1, playing to lose"), 1) << r.out;
  EXPECT_EQ(r.Count("failed attempts"), 1);
  EXPECT_EQ(r.Count("0 failed attempts"), 0) << r.out;
}

TEST_F(PlayReportTest, ALevelCountBelowOneIsRefusedInWords) {
  for (const char* levels : {"0", "-2", "two"}) {
    SCOPED_TRACE(levels);
    ProgramOutput r = Trevanix({"play", "--headless", "--levels", levels, "--save", Save()});
    EXPECT_NE(r.code, 0);
    EXPECT_NE(r.err.find("--levels: must be a whole number of at least 1"), std::string::npos) << r.err;
    EXPECT_LT(r.err.size(), 200u) << r.err;
  }
}

TEST_F(PlayReportTest, EachLevelPlayedEndsWithItsFight) {
  ProgramOutput r = Trevanix({"play", "--headless", "--levels", "2", "--save", Save(), "--seed", "3"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  EXPECT_EQ(r.Count("fight: player: shots "), 2) << r.out;
  EXPECT_EQ(r.Count("fight: friendly fire: "), 2) << r.out;
  // The first level holds drones, its report follows the level's end and comes before the next level.
  const int first = r.Line("fight: drone: placed ");
  EXPECT_LT(r.Line("level complete: "), first) << r.out;
  EXPECT_LT(first, r.Line("screen: level 1 of chapter 0")) << r.out;
  EXPECT_EQ(r.Count("fight: gas: "), 0) << "no level of the first chapter holds gas";
}

}  // namespace
