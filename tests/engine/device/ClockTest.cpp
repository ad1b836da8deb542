/*
 * Checks zone lookup, UTC offsets and two clocks, one moved by hand and one that takes its zone
 * from the environment. Zone names go through FindZone, and the result is handed to OffsetAt or
 * compared by name. Tests that expect a warning declare a LogCapture before the clock, so that one
 * raised during construction is counted. TZ is shared by the whole process, so the last test
 * changes it through a guard that puts it back after each case.
 */
#include "device/Clock.h"

#include "core/Log.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

using namespace std::chrono_literals;
using date::sys_days;
using date::year;

TEST(OffsetAt, FollowsEachZonesRules) {
  struct Case {
    const char* zone;
    date::sys_seconds utc;
    std::chrono::seconds offset;
  };
  const sys_days winter = year{2021} / 1 / 15, summer = year{2021} / 7 / 15;
  // Berlin springs forward at 01:00 UTC on 2021-03-28.
  const date::sys_seconds berlinSwitch = sys_days{year{2021} / 3 / 28} + 1h;
  // The two berlinSwitch rows pin the boundary: 00:59:59 UTC still gives one hour, 01:00:00
  // already gives two. Kolkata would expose an offset rounded to whole hours.
  const Case cases[] = {
      {"Europe/Berlin", winter + 12h, 1h},
      {"Europe/Berlin", summer + 12h, 2h},
      {"Europe/Berlin", berlinSwitch - 1s, 1h},
      {"Europe/Berlin", berlinSwitch, 2h},
      {"America/New_York", winter + 12h, -5h},
      {"America/New_York", summer + 12h, -4h},
      {"Asia/Kolkata", winter, 5h + 30min},
      {"Etc/GMT-1", winter, 1h},  // POSIX sign: "GMT-1" is one hour east
      {"Etc/UTC", summer, 0s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.zone) + " " + date::format("%FT%TZ", c.utc));
    const date::time_zone* zone = FindZone(c.zone);
    // A null zone has offset zero, so without this stop a failed lookup would look like a wrong
    // offset, and the Etc/UTC row would even pass.
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(OffsetAt(zone, c.utc), c.offset);
  }
  EXPECT_EQ(OffsetAt(nullptr, winter), 0s);
}

TEST(FindZone, UnknownNamesGiveNull) {
  EXPECT_EQ(FindZone("Nowhere/Bogus"), nullptr);
  EXPECT_EQ(FindZone(""), nullptr);
  ASSERT_NE(FindZone("Europe/Berlin"), nullptr);
  EXPECT_EQ(FindZone("Europe/Berlin")->name(), "Europe/Berlin");
}

TEST(ManualClock, MovesOnlyWhenTold) {
  const std::chrono::system_clock::time_point start = sys_days{year{2026} / 3 / 1} + 8h;
  ManualClock clock(start, "Europe/Berlin");
  EXPECT_EQ(clock.NowUtc(), start);
  EXPECT_EQ(clock.Zone()->name(), "Europe/Berlin");
  clock.Advance(90s);
  clock.Advance(-30s);
  EXPECT_EQ(clock.NowUtc(), start + 60s);
  clock.Set(start - 24h);
  EXPECT_EQ(clock.NowUtc(), start - 24h);

  EXPECT_TRUE(clock.SetZone("America/New_York"));
  EXPECT_EQ(clock.Zone()->name(), "America/New_York");
  // A failed SetZone keeps the previous zone, unlike the constructor, which falls back to UTC.
  EXPECT_FALSE(clock.SetZone("Nowhere/Bogus"));
  EXPECT_EQ(clock.Zone()->name(), "America/New_York");
}

TEST(ManualClock, UnknownZoneFallsBackToUtcWithAWarning) {
  LogCapture log;
  ManualClock clock(std::chrono::system_clock::time_point{}, "Nowhere/Bogus");
  ASSERT_NE(clock.Zone(), nullptr);
  // A July date tells UTC from zones such as London, which are at zero only in winter.
  EXPECT_EQ(OffsetAt(clock.Zone(), sys_days{year{2021} / 7 / 1}), 0s);
  EXPECT_EQ(log.Count("Nowhere/Bogus"), 1);
}

class TzVariable {
 public:
  explicit TzVariable(const char* value) {
    // The old value is copied because a later setenv may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv("TZ")) old_ = old;
    if (value != nullptr) {
      ::setenv("TZ", value, 1);
    } else {
      ::unsetenv("TZ");
    }
  }
  ~TzVariable() {
    // An empty optional means TZ was unset, which is kept apart from TZ set to an empty string.
    if (old_) {
      ::setenv("TZ", old_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(SystemClock, TakesItsZoneFromTzElseTheSystem) {
  const std::string system = date::current_zone()->name();
  struct Case {
    const char* tz;
    std::string zone;
    int warnings;
  };
  // A leading colon or a zoneinfo directory is stripped to leave the zone name. Empty and unset
  // both mean the system zone without a warning; only an unknown name warns.
  const Case cases[] = {
      {"Europe/Berlin", "Europe/Berlin", 0},
      {":America/New_York", "America/New_York", 0},
      {"/usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo", 0},
      {"Nowhere/Bogus", system, 1},
      {"", system, 0},
      {nullptr, system, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tz != nullptr ? c.tz : "(unset)");
    // TZ has to be in place before the SystemClock is constructed.
    TzVariable tz(c.tz);
    LogCapture log;
    SystemClock clock;
    ASSERT_NE(clock.Zone(), nullptr);
    EXPECT_EQ(clock.Zone()->name(), c.zone);
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
  }
}

}  // namespace
}  // namespace engine
