// The local time `trevanix play --now` starts the device clock at, read through the zone's own rules:
// near a daylight-saving change the offset of that local time, not of the same digits read as UTC.
#include <gtest/gtest.h>

#include "app/play/PlayClock.h"
#include "device/Clock.h"

namespace {

struct LocalCase {
  const char* tz;     // as TZ holds it
  const char* local;  // --now
  const char* utc;    // the instant, or "" when the local time is refused
};

const LocalCase kCases[] = {
    {"Europe/Berlin", "2026-07-01T12:00:00", "2026-07-01T10:00:00"},
    {":Europe/Berlin", "2026-01-15T08:30:00", "2026-01-15T07:30:00"},
    {"/usr/share/zoneinfo/Europe/Berlin", "2026-01-15T08:30:00", "2026-01-15T07:30:00"},
    // The spring gap: 02:00 to 03:00 is never shown that night.
    {"Europe/Berlin", "2026-03-29T02:30:00", ""},
    // Read as UTC this would take the summer offset an hour too early.
    {"Europe/Berlin", "2026-03-29T01:30:00", "2026-03-29T00:30:00"},
    {"Europe/Berlin", "2026-03-29T03:00:00", "2026-03-29T01:00:00"},
    // The autumn overlap: 02:30 is shown twice, first in summer time.
    {"Europe/Berlin", "2026-10-25T02:30:00", "2026-10-25T00:30:00"},
    {"America/New_York", "2026-11-01T01:30:00", "2026-11-01T05:30:00"},
    {"America/New_York", "2026-03-08T02:15:00", ""},
    {"UTC", "2026-03-29T02:30:00", "2026-03-29T02:30:00"},
};

TEST(PlayClock, LocalTimesFollowTheZonesRulesAroundDaylightSavingChanges) {
  for (const LocalCase& c : kCases) {
    SCOPED_TRACE(std::string(c.tz) + " " + c.local);
    const date::time_zone* zone = engine::ZoneFromTz(c.tz);
    ASSERT_NE(zone, nullptr);
    date::local_seconds local;
    ASSERT_TRUE(app::ParseLocalTime(c.local, local));
    date::sys_seconds utc;
    std::string error;
    const bool ok = app::LocalToUtc(zone, local, utc, error);
    if (*c.utc == '\0') {
      EXPECT_FALSE(ok);
      EXPECT_NE(error.find("daylight-saving"), std::string::npos) << error;
      EXPECT_NE(error.find(c.local), std::string::npos) << error;
    } else {
      ASSERT_TRUE(ok) << error;
      EXPECT_EQ(date::format("%Y-%m-%dT%H:%M:%S", utc), c.utc);
    }
  }
}

}  // namespace
