// Analytics events: recorded in order, written as one valid JSON line each to the user's data
// folder only when configured, with the level index as a number or as text.
#include <date/date.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/Log.h"
#include "device/Clock.h"
#include "engine/device/DeviceProbes.h"
#include "engine/storage/TempFolder.h"

namespace devicetest {
namespace {

namespace fs = std::filesystem;
using engine::test::ReadBytes;
using engine::test::TempFolder;
using engine::test::WriteBytes;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Json = nlohmann::json;
using namespace std::chrono_literals;

// Splits at each newline and drops it, so the newline that ends the file adds no empty entry.
std::vector<std::string> Lines(const fs::path& file) {
  std::istringstream in(ReadBytes(file));
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::vector<Json> JsonLines(const fs::path& file) {
  std::vector<Json> out;
  for (const std::string& line : Lines(file)) out.push_back(Json::parse(line));  // throws on a bad line
  return out;
}

// Sets the file and leaves the other settings at their defaults.
DeviceSettings WritingTo(const fs::path& file) {
  DeviceSettings s;
  s.analyticsFile = file;
  return s;
}

TEST(Analytics, LevelEventsBecomeJsonLinesAndRecords) {
  TempFolder folder;
  World w;
  // 08:00 in UTC, which is 09:00 in the Berlin zone given to the clock. The lines expected below
  // say 08:00, so events are written in UTC, not local time.
  const auto start = date::sys_days{date::year{2026} / 3 / 1} + 8h;
  auto clock = std::make_shared<ManualClock>(start, "Europe/Berlin");
  w.SetClock(clock);
  w.device().Configure(WritingTo(folder / "analytics.jsonl"));
  ASSERT_TRUE(LoadFixture(w, "Analytics"));

  // The clock moves after each frame, so everything within one frame has the same time: 08:00:00,
  // 08:01:30, 08:03:00 and 08:04:30. The three events fall in the first three frames, and the
  // fourth adds none.
  for (int frame = 0; frame < 4; ++frame) {
    Frames(w, 1);
    clock->Advance(90s);
  }

  const auto& events = w.device().analytics().events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "c0_LevelStart");
  EXPECT_EQ(events[1].name, "c0_LevelComplete");
  EXPECT_EQ(events[2].name, "c1_LevelFail");
  EXPECT_EQ(events[0].Parameter("gameplay"), "3");
  EXPECT_EQ(events[2].Parameter("gameplay"), "0");
  // Parameter() gives text for either kind, so the kind is checked separately. It decides whether
  // the file gets 3 or "0" in quotes.
  EXPECT_TRUE(events[0].parameters.at("gameplay").isNumber());
  EXPECT_FALSE(events[2].parameters.at("gameplay").isNumber());
  EXPECT_EQ(events[1].time, start + 90s);

  std::vector<Json> lines = JsonLines(folder / "analytics.jsonl");
  EXPECT_THAT(lines, ElementsAre(Json::parse(R"({"time": "2026-03-01T08:00:00.000Z", "event": "c0_LevelStart",
                                                 "parameters": {"gameplay": 3}})"),
                                 Json::parse(R"({"time": "2026-03-01T08:01:30.000Z", "event": "c0_LevelComplete",
                                                 "parameters": {"gameplay": 3}})"),
                                 Json::parse(R"({"time": "2026-03-01T08:03:00.000Z", "event": "c1_LevelFail",
                                                 "parameters": {"gameplay": "0"}})")));
}

// One event per line holds only if line breaks and control bytes inside the text are escaped, so
// each case must come back from the line it was written on.
TEST(Analytics, AwkwardTextStaysOneValidJsonLine) {
  struct Case {
    const char* name;
    std::string value;
    std::string readBack;
  };
  // The length 7 keeps the zero byte, at which a plain C string would end. The bad UTF-8 literals
  // are split in two because a following b would be read as part of the hex escape.
  const Case cases[] = {
      {"quotes", "say \"hi\"", "say \"hi\""},
      {"backslash", "C:\\games\\", "C:\\games\\"},
      {"line breaks", "one\ntwo\r\nthree", "one\ntwo\r\nthree"},
      {"control bytes", std::string("a\x01\x1f\tb\0c", 7), std::string("a\x01\x1f\tb\0c", 7)},
      {"utf-8", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93", "\xc3\xa9t\xc3\xa9 \xe2\x9c\x93"},
      {"bad utf-8", "a\xff" "b", "a\xef\xbf\xbd" "b"},  // becomes U+FFFD, the event is kept
  };
  TempFolder folder;
  World w;
  w.device().Configure(WritingTo(folder / "a.jsonl"));
  // Each text is used as a parameter name as well as a value, so names must be escaped in the same
  // way.
  for (const Case& c : cases) w.device().LogEvent(c.name, {{"value", c.value}, {c.value, 1}});

  std::vector<std::string> lines = Lines(folder / "a.jsonl");
  // A raw line break in any event would make more lines than cases, and the indexes below would no
  // longer match.
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    Json j = Json::parse(lines[i]);
    EXPECT_EQ(j["event"], cases[i].name);
    EXPECT_EQ(j["parameters"]["value"], cases[i].readBack);
    EXPECT_EQ(j["parameters"][cases[i].readBack], 1);
    EXPECT_EQ(w.device().analytics().events()[i].Parameter("value"), cases[i].value);  // kept as given
  }
}

TEST(Analytics, NothingIsWrittenUnlessAFileIsConfigured) {
  TempFolder home;
  // Both variables point into the temporary folder, so a file written to a default place would
  // turn up there and fail the last check.
  ScopedEnv xdg("XDG_DATA_HOME", (home / "data").c_str()), h("HOME", home.path().c_str());
  World w;
  w.device().LogEvent("c0_LevelStart", {{"gameplay", 1}});
  EXPECT_EQ(w.device().analytics().events().size(), 1u);
  EXPECT_TRUE(w.device().analytics().file().empty());
  EXPECT_TRUE(fs::is_empty(home.path()));
}

// Neither folder in the path exists at first. The second World must add to what the first one
// wrote instead of starting the file again.
TEST(Analytics, AppendsToTheFileAndMakesItsFolder) {
  TempFolder folder;
  const fs::path file = folder / "data" / "trevanix" / "analytics.jsonl";
  {
    World w;
    w.device().Configure(WritingTo(file));
    w.device().LogEvent("c0_LevelStart", {{"gameplay", 0}});
  }
  World w;
  w.device().Configure(WritingTo(file));
  w.device().LogEvent("c0_LevelFail", {{"gameplay", 0}});
  std::vector<Json> lines = JsonLines(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "c0_LevelStart");
  EXPECT_EQ(lines[1]["event"], "c0_LevelFail");
  EXPECT_EQ(w.device().analytics().events().size(), 1u);  // each World records its own
}

// The event list does not depend on the file: a failed write costs one warning per file set, not
// one per event, and loses nothing from the list.
TEST(Analytics, AFileThatCannotBeWrittenWarnsOnceAndKeepsTheEvents) {
  TempFolder folder;
  // A plain file takes the place of the folder, so the folder for the events cannot be made.
  WriteBytes(folder / "blocker", "a file where a folder should be");
  LogCapture log;
  World w;
  w.device().Configure(WritingTo(folder / "blocker" / "analytics.jsonl"));
  w.device().LogEvent("c0_LevelStart", {{"gameplay", 2}});
  w.device().LogEvent("c0_LevelFail", {{"gameplay", 2}});
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The warning names the path, so the reader can tell which file failed.
  EXPECT_EQ(log.Count("blocker"), 1);
  EXPECT_EQ(w.device().analytics().events().size(), 2u);

  // Pointed somewhere writable, events are written again; a later failure is reported again.
  w.device().analytics().SetFile(folder / "ok.jsonl");
  w.device().LogEvent("c0_LevelComplete", {{"gameplay", 2}});
  // Just the new event: the two that failed earlier are not written afterwards.
  EXPECT_EQ(Lines(folder / "ok.jsonl").size(), 1u);
  w.device().analytics().SetFile(folder / "blocker" / "again.jsonl");
  w.device().LogEvent("c0_LevelStart", {{"gameplay", 3}});
  // Setting a file allows one more warning, which brings the total for the test to 2.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// XDG_DATA_HOME counts only when it is an absolute path; when relative, empty or unset, the folder
// is .local/share under HOME.
TEST(Analytics, TheDefaultFileIsInTheUsersDataFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* file;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/trevanix/analytics.jsonl"},
      {"relative/data", "/home/p", "/home/p/.local/share/trevanix/analytics.jsonl"},
      {"", "/home/p", "/home/p/.local/share/trevanix/analytics.jsonl"},
      {nullptr, "/home/p", "/home/p/.local/share/trevanix/analytics.jsonl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    // A null value stands for an unset variable, as in the last case. The variables change from
    // case to case within one process, so the path must be worked out at each call and not
    // remembered.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(DefaultAnalyticsFile(), fs::path(c.file));
    EXPECT_EQ(DeviceSettings::Desktop().analyticsFile, fs::path(c.file));
  }
}

// isNumber() decides how a value is written, text() gives its plain form, and written is the JSON
// expected in the file.
TEST(Analytics, ParameterValuesAreTextOrNumbers) {
  struct Case {
    const char* name;
    AnalyticsValue value;
    bool isNumber;
    std::string text;
    Json written;
  };
  // uint64_t(-1) is 18446744073709551615, too large for a signed 64-bit integer, so it is kept as
  // text with all its digits. 1 << 40 fits and stays a number.
  const Case cases[] = {
      {"int", AnalyticsValue(3), true, "3", 3},
      {"negative", AnalyticsValue(-1), true, "-1", -1},
      {"64-bit", AnalyticsValue(int64_t(1) << 40), true, "1099511627776", int64_t(1) << 40},
      {"huge unsigned", AnalyticsValue(uint64_t(-1)), false, "18446744073709551615", "18446744073709551615"},
      {"text", AnalyticsValue("3"), false, "3", "3"},
      {"std::string", AnalyticsValue(std::string("level 3")), false, "level 3", "level 3"},
      {"empty", AnalyticsValue(""), false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value.isNumber(), c.isNumber);
    EXPECT_EQ(c.value.text(), c.text);
    AnalyticsEvent e{{}, "e", {{"p", c.value}}};
    EXPECT_EQ(Json::parse(Analytics::ToJsonLine(e))["parameters"]["p"], c.written);
  }
  // The same text but different kinds: the two are written differently, so they must not compare
  // equal.
  EXPECT_NE(AnalyticsValue(3), AnalyticsValue("3"));
}

// Three events are logged and two kept: the one with an empty name is dropped with a warning.
TEST(Analytics, AllTextParametersAndNamelessEvents) {
  LogCapture log;
  World w;
  std::map<std::string, std::string> text{{"gameplay", "4"}, {"mode", "hard"}};
  w.device().analytics().LogEvent("c1_LevelStart", text);
  w.device().LogEvent("");
  w.device().LogEvent("no_parameters");
  const auto& events = w.device().analytics().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].Parameter("gameplay"), "4");
  EXPECT_EQ(events[0].Parameter("mode"), "hard");
  // An absent parameter reads as empty text, the same as one that was set to empty.
  EXPECT_EQ(events[0].Parameter("absent"), "");
  EXPECT_THAT(events[1].parameters, IsEmpty());
  // No parameters are still written as an empty object, so a reader of the file finds the key in
  // each line.
  EXPECT_EQ(Json::parse(Analytics::ToJsonLine(events[1]))["parameters"], Json::object());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  w.device().analytics().ClearEvents();
  EXPECT_THAT(w.device().analytics().events(), IsEmpty());
}

}  // namespace
}  // namespace devicetest
