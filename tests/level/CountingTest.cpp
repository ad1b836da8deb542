// Enemy counting and the checkpoint route, played through the fixture's two levels: deaths counted
// against the group size the last checkpoint set, cleared groups advancing the route, and the level
// completing after its last group.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelScene.h"
#include "presentation/AudioSource.h"
#include "shooter/CharacterHealth.h"
#include "support/StepUntil.h"

namespace leveltest {
namespace {

// A script step: "enter:PATH" walks the player into a checkpoint, "kill:PATH" kills a stand-in enemy,
// "shoot:PATH" deals a kit character a fatal amount.
struct CountCase {
  const char* name;
  int levelNo;
  std::vector<std::string> steps;
  int enemyCount;
  int totalEnemies;
  int waypointsPointer;
  std::vector<bool> checkpointsOn;  // activeSelf of the level's checkpoints, in order
  int sectorClears;                 // SectorClear sounds played
  int completions;                  // completion sequences that reached their banner
};
std::ostream& operator<<(std::ostream& os, const CountCase& c) { return os << c.name; }

const std::string L0 = "Levels/Level0/";
const std::string L1 = "Levels/Level1/";

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const std::vector<std::string> kClearCP0 = {"enter:" + L0 + "Route/CP0", "kill:" + L0 + "Group0/Bot0",
                                            "kill:" + L0 + "Group0/Bot1", "kill:" + L0 + "Group0/Bot2"};
const std::vector<std::string> kClearCP1 = {"enter:" + L0 + "Route/CP1", "kill:" + L0 + "Group1/Bot0",
                                            "kill:" + L0 + "Group1/Bot1"};
const std::vector<std::string> kClearCP2 = {"enter:" + L0 + "Route/CP2", "shoot:" + L0 + "Group2/Robot",
                                            "shoot:" + L0 + "Group2/Drone"};
// Level 1: CP0 and CP1 advance the route on entry; CP1's group of 2 is the last group.
const std::vector<std::string> kLevel1ToLast = {"enter:" + L1 + "Route/CP0", "enter:" + L1 + "Route/CP1"};
const std::vector<std::string> kClearLevel1 = {"kill:" + L1 + "Group1/Bot0", "kill:" + L1 + "Group1/Bot1"};

class CountingTest : public LevelScene, public ::testing::WithParamInterface<CountCase> {
 protected:
  int ClipsPlayed(const char* clip) {
    int n = 0;
    for (const auto& voice : gm().thisSources[1]->voices())
      if (voice.oneShot && voice.clip.name() == clip) ++n;
    return n;
  }
  void Run(const std::string& step) {
    const size_t colon = step.find(':');
    const std::string verb = step.substr(0, colon), path = step.substr(colon + 1);
    if (verb == "enter") Enter(path);
    else if (verb == "kill") Kill(path);
    else if (verb == "shoot") Get<shooter::CharacterHealth>(path).Deal(1e6f);
    else ADD_FAILURE() << "unknown step " << step;
    Frames(1);
  }
  int Count(const std::string& event) {
    int n = 0;
    for (const std::string& e : Events()) n += e == event;
    return n;
  }
};

TEST_P(CountingTest, DeathsAdvanceTheRouteByGroup) {
  const CountCase& c = GetParam();
  Begin("Gameplay", c.levelNo);
  for (const std::string& step : c.steps) {
    SCOPED_TRACE(step);
    Run(step);
  }
  level::GameManager& m = gm();
  EXPECT_EQ(m.enemyCount, c.enemyCount);
  EXPECT_EQ(m.TotalEnemies, c.totalEnemies);
  EXPECT_EQ(m.waypointsPointer, c.waypointsPointer);
  const std::string route = (c.levelNo == 0 ? L0 : L1) + "Route/CP";
  for (size_t i = 0; i < c.checkpointsOn.size(); ++i)
    EXPECT_EQ(At(route + std::to_string(i)).activeSelf(), c.checkpointsOn[i]) << "checkpoint " << i;
  EXPECT_EQ(ClipsPlayed("SectorClear"), c.sectorClears);
  Frames(150);  // past any slow motion and the completion's first 0.5 s
  EXPECT_EQ(Count("c0_LevelComplete"), c.completions);
  EXPECT_EQ(At("Canvas/Complete/Banner").activeSelf(), c.completions > 0);
}

INSTANTIATE_TEST_SUITE_P(
    Route, CountingTest,
    ::testing::Values(
        CountCase{"TwoOfThreeDoNotClear", 0, {kClearCP0[0], kClearCP0[1], kClearCP0[2]}, 2, 3, 0, {false, false, false, false}, 0, 0},
        CountCase{"ThreeOfThreeAdvance", 0, kClearCP0, 0, 3, 1, {false, true, false, false}, 1, 0},
        CountCase{"AFourthDeathStartsTheNextCountAtOne", 0, Concat({kClearCP0, {"kill:" + L0 + "Group0/Bot3"}}), 1, 3, 1,
                  {false, true, false, false}, 1, 0},
        CountCase{"TheEarlyDeathCountsTowardsTheNextGroup", 0,
                  Concat({kClearCP0, {"kill:" + L0 + "Group0/Bot3", "enter:" + L0 + "Route/CP1", "kill:" + L0 + "Group1/Bot0"}}),
                  0, 2, 2, {false, false, true, false}, 2, 0},
        CountCase{"DeathsBeforeAnyCheckpointCount", 0,
                  {"kill:" + L0 + "Group0/Bot3", kClearCP0[0], kClearCP0[1], kClearCP0[2]}, 0, 3, 1,
                  {false, true, false, false}, 1, 0},
        CountCase{"SecondToLastGroupCompletesWithoutItsCheckpoint", 0, Concat({kClearCP0, kClearCP1, kClearCP2}), 0, 2, 2,
                  {false, false, false, false}, 2, 1},
        CountCase{"LastCheckpointsGroupCompletesThroughTheAdvance", 1, Concat({kLevel1ToLast, kClearLevel1}), 0, 2, 3,
                  {false, false, true}, 1, 1},
        CountCase{"EnteringTheLastCheckpointCompletes", 1, Concat({kLevel1ToLast, {"enter:" + L1 + "Route/CP2"}}), 0, 1, 3,
                  {false, false, false}, 0, 1},
        CountCase{"AnAdvancePastTheEndSwitchesNothingOn", 1,
                  Concat({kLevel1ToLast, kClearLevel1, {"enter:" + L1 + "Route/CP2"}}), 0, 1, 4, {false, false, false}, 1, 1}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(CountingTest, ASecondCompletionOfTheCountIsIgnored) {
  Begin("Gameplay", 0);
  for (const auto& step : Concat({kClearCP0, kClearCP1, kClearCP2})) Run(step);
  // Counting goes on: two more deaths match the group size again, but the level is already won.
  engine::LogCapture log;
  Run("kill:" + L0 + "Group2/Bot0");
  Run("kill:" + L0 + "Group2/Bot1");
  ASSERT_TRUE(testsupport::StepUntil(w, [&] { return saved().GetInt("FirstTime", 0) != 0; }, 2000,
                                     "the first sequence to pay"));
  Frames(400);
  EXPECT_EQ(Count("c0_LevelComplete"), 1);
  EXPECT_EQ(saved().GetInt("TotalCash", 0), 1000) << "one level, one reward";
  EXPECT_EQ(log.Count("already completed; ignoring that it completed"), 1);
}

}  // namespace
}  // namespace leveltest
