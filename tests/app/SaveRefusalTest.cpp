// What `trevanix autoplay` and `trevanix play` do when the save is out of reach: a save another game
// has open is refused, and a run whose changes never reached the file says so and fails.
#include <fstream>

#include "app/ProgramRun.h"
#include "device/Clock.h"
#include "storage/SqliteSavedState.h"

namespace {

using apptest::ProgramOutput;

class SaveRefusalTest : public apptest::ProgramRun {};

TEST_F(SaveRefusalTest, ASaveAnotherGameHasOpenIsRefused) {
  engine::ManualClock clock{std::chrono::system_clock::time_point{}};
  engine::SqliteSavedState first(Save(), clock);
  first.SetInt("TotalCash", 34500);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"autoplay", "--chapter", "0", "--level", "0", "--save", Save()},
        std::vector<std::string>{"play", "--headless", "--levels", "1", "--save", Save()}}) {
    SCOPED_TRACE(args[0]);
    ProgramOutput r = Trevanix(args);
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("is in use by another Trevanix game"), std::string::npos) << r.err;
    EXPECT_EQ(r.Count("saved "), 0) << r.out;
  }
  first.SetInt("Grenades", 1);
  EXPECT_EQ(first.status(), engine::SqliteSavedState::Status::Saving);
  EXPECT_EQ(first.GetInt("TotalCash"), 34500);
}

TEST_F(SaveRefusalTest, WritesThatNeverReachTheFileAreNamedAndTheRunFails) {
  // A file stands where the save's folder should be, so nothing can be written there.
  std::ofstream(dir / "blocked") << "not a folder";
  const std::string save = (dir / "blocked" / "save.db").string();
  ProgramOutput r = Trevanix({"autoplay", "--chapter", "0", "--level", "0", "--save", save, "--seed", "7"});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_EQ(r.Count("not saved Grenades = 3 (kept in memory)"), 1) << r.out;
  EXPECT_EQ(r.Count("saved TotalCash"), r.Count("not saved TotalCash")) << r.out;
  EXPECT_GE(r.Count("result: level completed"), 1) << r.out;
  EXPECT_NE(r.err.find("changes of this session were not saved and are lost: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("TotalCash"), std::string::npos) << r.err;
}

}  // namespace
