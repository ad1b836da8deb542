// Nine-slice borders read from the sprites' metadata: sound entries are kept, and each bad one is
// reported once, naming the file and the sprite, and leaves that sprite unsliced.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "app/window/SpriteBorders.h"
#include "core/Log.h"

using app::SpriteBorder;
using app::SpriteBorders;
using engine::LogLevel;

namespace {

// Runs sprite metadata through SpriteBorders and checks both what can be looked up afterwards and
// what was logged. A table of single entries goes through FromJson next to a sound neighbour,
// which shows that each entry is judged on its own. Two further tests cover lookups against a
// picture's size and whole files read from disk. The LogCapture comes before the calls under test,
// because the number and order of error lines are part of what is checked.
struct EntryCase {
  const char* name;
  const char* entry;  // the sprite's JSON entry
  bool kept;
};
// GoogleTest finds this by argument type, so a failure prints the case's name rather than the
// struct's bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class SpriteBorderEntries : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SpriteBorderEntries, AreKeptOrReportedByName) {
  engine::LogCapture log;
  nlohmann::json data = {{"Good", {{"border", {1, 2, 3, 4}}}}, {"Probe", nlohmann::json::parse(GetParam().entry)}};
  SpriteBorders borders = SpriteBorders::FromJson(data, "sprites/sprites.json");
  // Comparing the optional with a plain border also fails when Good is absent, so no has_value
  // check is needed.
  EXPECT_EQ(borders.Find("Good"), (SpriteBorder{1, 2, 3, 4})) << "a bad neighbour leaves the others alone";
  EXPECT_EQ(borders.Find("Probe").has_value(), GetParam().kept);
  std::vector<std::string> errors = log.lines(LogLevel::Error);
  if (GetParam().kept) {
    EXPECT_TRUE(errors.empty()) << errors.front();
  } else {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sprites/sprites.json: Probe: border: "), std::string::npos) << errors[0];
  }
}

// 1e39 parses as a double but exceeds the largest float, about 3.4e38. All zeros count as a sound
// border, and so does the fraction 24.5.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteBorderEntries,
    ::testing::Values(EntryCase{"four_numbers", R"({"border": [24, 0, 24.5, 8]})", true},
                      EntryCase{"all_zero", R"({"border": [0, 0, 0, 0]})", true},
                      EntryCase{"not_an_object", R"([24, 24, 24, 24])", false},
                      EntryCase{"no_border", R"({"borders": [1, 1, 1, 1]})", false},
                      EntryCase{"three_numbers", R"({"border": [1, 1, 1]})", false},
                      EntryCase{"five_numbers", R"({"border": [1, 1, 1, 1, 1]})", false},
                      EntryCase{"negative", R"({"border": [1, -1, 1, 1]})", false},
                      EntryCase{"a_string", R"({"border": [1, "2", 1, 1]})", false},
                      EntryCase{"beyond_a_float", R"({"border": [1, 1e39, 1, 1]})", false},
                      EntryCase{"not_an_array", R"({"border": 4})", false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SpriteBorders, ABorderLargerThanItsPictureIsReportedOnceAndNotUsed) {
  engine::LogCapture log;
  SpriteBorders borders = SpriteBorders::FromJson(
      {{"Wide", {{"border", {40, 0, 30, 0}}}}, {"Tall", {{"border", {0, 20, 0, 20}}}}}, "sprites.json");
  EXPECT_EQ(borders.FindFitting("Wide", 70, 10), (SpriteBorder{40, 0, 30, 0})) << "exactly as wide is fine";
  // The side borders add up to 40 + 30 = 70, so 69 is one short; Tall needs 20 + 20 = 40 rows and
  // gets 39.
  EXPECT_FALSE(borders.FindFitting("Wide", 69, 10));
  EXPECT_FALSE(borders.FindFitting("Wide", 69, 10));
  EXPECT_FALSE(borders.FindFitting("Tall", 64, 39));
  // A name without an entry finds nothing and logs nothing, which the count of two below also
  // checks.
  EXPECT_FALSE(borders.FindFitting("Unknown", 64, 64));
  std::vector<std::string> errors = log.lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u) << "once per sprite, not once per frame";
  EXPECT_NE(errors[0].find("sprites.json: Wide: border: "), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("sprites.json: Tall: border: "), std::string::npos) << errors[1];
}

TEST(SpriteBorders, AMalformedOrMissingFileSlicesNothing) {
  engine::LogCapture log;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sprite-borders-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the text is written out before
  // Read opens the file.
  std::ofstream(dir / "broken.json") << "{\"ButtonBlue\": {\"border\": [1, 2";
  std::ofstream(dir / "list.json") << "[1, 2, 3, 4]";
  std::ofstream(dir / "fine.json") << R"({"ButtonBlue": {"border": [24, 24, 24, 24]}})";
  EXPECT_EQ(SpriteBorders::Read((dir / "broken.json").string()).size(), 0u);
  EXPECT_EQ(SpriteBorders::Read((dir / "list.json").string()).size(), 0u);
  EXPECT_EQ(SpriteBorders::Read((dir / "absent.json").string()).size(), 0u);
  EXPECT_EQ(SpriteBorders::Read((dir / "fine.json").string()).Find("ButtonBlue"), (SpriteBorder{24, 24, 24, 24}));
  std::vector<std::string> errors = log.lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u) << "an absent file is no error: nothing is sliced";
  // The text breaks off after the numbers at indices 0 and 1, so the error names index 2.
  EXPECT_NE(errors[0].find("broken.json: -: ButtonBlue.border[2]: malformed JSON"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("list.json: -: -: not an object"), std::string::npos) << errors[1];
  std::filesystem::remove_all(dir);
}

}  // namespace
