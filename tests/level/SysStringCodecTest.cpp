/*
 * Checks a text form for instants in both directions: a signed 64-bit integer whose lower 62 bits
 * hold 100 ns ticks counted from 0001-01-01 UTC and whose top two bits are flags. The round-trip
 * tests encode an instant with a time zone, decode the text with the same zone and compare the
 * result with the input; others feed fixed text straight to the decoder. The zone supplies the
 * local fields and also decides what is in range, since the local year must lie in 1 to 9999. An
 * empty optional reports failure from Encode and Decode. The tests share no state, so their order
 * is free.
 */
#include "level/SysStringCodec.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

namespace level {
namespace {

using namespace std::chrono_literals;
using date::sys_days;
using date::year;
using UtcTime = date::sys_time<Ticks>;

// An unknown zone name is reported as a failure, but the test goes on and gets the null pointer
// back. ASSERT_NE cannot stand here because it needs a function that returns void.
const date::time_zone* Zone(const char* name) {
  const date::time_zone* zone = engine::FindZone(name);
  EXPECT_NE(zone, nullptr) << name;
  return zone;
}

// %T prints the seconds down to the precision of the time point, so two instants one tick apart
// still look different in a failure message.
std::string Show(UtcTime t) { return date::format("%FT%TZ", t); }

// Worked out by hand: 2020-01-01 is 737424 days after 0001-01-01, i.e. 637134336000000000 ticks;
// the stored integer is those ticks minus 2^63 (bit 63 set).
TEST(SysStringCodec, KnownValues) {
  // The text column serves twice: as the result expected from Encode and as the input for Decode.
  // A wrong constant therefore fails in both directions.
  struct Case {
    const char* name;
    UtcTime utc;
    const char* zone;
    const char* text;
  };
  const UtcTime y2020 = sys_days{year{2020} / 1 / 1};
  const Case cases[] = {
      {"2020 in UTC", y2020, "Etc/UTC", "-8586237700854775808"},
      {"the same instant in Berlin stores the same UTC ticks", y2020, "Europe/Berlin", "-8586237700854775808"},
      {"sub-second ticks", y2020 + Ticks{1'234'567}, "Etc/UTC", "-8586237700853541241"},
      {"first tick of year 1", sys_days{year{1} / 1 / 1}, "Etc/UTC", "-9223372036854775808"},
      {"last tick of year 9999", sys_days{year{9999} / 12 / 31} + 24h - Ticks{1}, "Etc/UTC", "-6067993060854775809"},
      // Local 0001-01-01T00:30 one hour east is 30 minutes before year 1 in UTC: t = -18000000000,
      // stored as t + 2^62 with bit 63 set.
      {"negative ticks", sys_days{year{0} / 12 / 31} + 23h + 30min, "Etc/GMT-1", "-4611686036427387904"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const date::time_zone* zone = Zone(c.zone);
    // Comparing with a filled optional lets an empty result fail as an ordinary mismatch, with no
    // dereference.
    EXPECT_EQ(SysStringCodec::Encode(c.utc, zone), std::optional<std::string>(c.text));
    const auto decoded = SysStringCodec::Decode(c.text, zone);
    // Ends the whole test, not just this row, because the lines below dereference the result.
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->utc, c.utc) << Show(decoded->utc);
    // The two counts start at different epochs: utc at 1970, utcTicks at year 1. For 2020 that is
    // 15778368000000000 + 621355968000000000 = 637134336000000000.
    EXPECT_EQ(decoded->utcTicks, c.utc.time_since_epoch().count() + SysStringCodec::kTicksAtUnixEpoch);
  }
  // Without a zone the UTC ticks still come out; what the local fields hold in that case is not
  // checked here.
  EXPECT_EQ(SysStringCodec::Decode("-8586237700854775808", nullptr)->utcTicks, 637134336000000000);
}

TEST(SysStringCodec, RoundTripsInTwoZones) {
  // Berlin changes to summer time at 01:00 UTC on March 31 and New York at 07:00 UTC on March 10,
  // so each pair takes the last tick of the old offset and the first of the new one. The dates in
  // years 1 and 9999 keep a day's distance from the limits, so the local year stays in range in
  // both zones.
  const UtcTime instants[] = {
      sys_days{year{2024} / 1 / 15} + 12h,
      sys_days{year{2024} / 7 / 15} + 3h + 4min + 5s + Ticks{6},
      // Around the spring-forward instants of both zones.
      sys_days{year{2024} / 3 / 31} + 1h - Ticks{1},
      sys_days{year{2024} / 3 / 31} + 1h,
      sys_days{year{2024} / 3 / 10} + 7h - Ticks{1},
      sys_days{year{2024} / 3 / 10} + 7h,
      sys_days{year{1900} / 6 / 1},
      sys_days{year{1} / 1 / 2},
      sys_days{year{9999} / 12 / 30},
  };
  for (const char* name : {"Europe/Berlin", "America/New_York"}) {
    const date::time_zone* zone = Zone(name);
    for (const UtcTime& utc : instants) {
      SCOPED_TRACE(std::string(name) + " " + Show(utc));
      const auto text = SysStringCodec::Encode(utc, zone);
      ASSERT_TRUE(text);
      // Encode sets bit 63, which makes the signed integer negative.
      EXPECT_EQ(text->front(), '-');
      const auto decoded = SysStringCodec::Decode(*text, zone);
      ASSERT_TRUE(decoded);
      // Rounding down keeps the tick just before a change on the old offset: 00:59:59.9999999
      // becomes 00:59:59, not 01:00:00.
      const auto offset = zone->get_info(std::chrono::floor<std::chrono::seconds>(utc)).offset;
      EXPECT_EQ(decoded->utc, utc);
      EXPECT_EQ(decoded->offset, offset);
      EXPECT_EQ(decoded->local.time_since_epoch(), utc.time_since_epoch() + offset);
      // The offset comes in seconds and must be turned into ticks first: one hour is
      // 36'000'000'000 of them.
      EXPECT_EQ(decoded->localTicks, decoded->utcTicks + std::chrono::duration_cast<Ticks>(offset).count());
    }
  }
}

TEST(SysStringCodec, RepeatedLocalHourKeepsBothInstantsApart) {
  struct Case {
    const char* zone;
    UtcTime first;  // the second instant is one hour later, at the same local time
    unsigned localHour;
  };
  // When the clocks go back, 00:30 and 01:30 UTC both read 02:30 in Berlin, and 05:30 and 06:30
  // UTC both read 01:30 in New York.
  const Case cases[] = {
      {"Europe/Berlin", sys_days{year{2021} / 10 / 31} + 30min, 2},
      {"America/New_York", sys_days{year{2021} / 11 / 7} + 5h + 30min, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    const date::time_zone* zone = Zone(c.zone);
    const UtcTime second = c.first + 1h;
    const auto a = SysStringCodec::Encode(c.first, zone), b = SysStringCodec::Encode(second, zone);
    ASSERT_TRUE(a && b);
    // The text holds UTC ticks, so the two instants differ by 36'000'000'000 even though their
    // wall time is equal.
    EXPECT_NE(*a, *b);
    const auto da = SysStringCodec::Decode(*a, zone), db = SysStringCodec::Decode(*b, zone);
    ASSERT_TRUE(da && db);
    EXPECT_EQ(da->utc, c.first);
    EXPECT_EQ(db->utc, second);
    EXPECT_EQ(da->local, db->local) << "both are the same wall time";
    EXPECT_EQ(da->timeOfDay.hours(), std::chrono::hours{c.localHour});
    EXPECT_EQ(da->timeOfDay.minutes(), 30min);
    // The first instant still has the summer offset: +2h against +1h in Berlin, -4h against -5h in
    // New York.
    EXPECT_EQ(da->offset - db->offset, 1h);
  }
}

TEST(SysStringCodec, LocalTimeAndCalendarFields) {
  // 2021-07-01T22:15:30.5Z is already July 2nd in Berlin.
  const UtcTime utc = sys_days{year{2021} / 7 / 1} + 22h + 15min + 30s + 500ms;
  const date::time_zone* berlin = Zone("Europe/Berlin");
  const auto decoded = SysStringCodec::Decode(*SysStringCodec::Encode(utc, berlin), berlin);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->date, year{2021} / 7 / 2);
  EXPECT_EQ(decoded->timeOfDay.hours(), 0h);
  EXPECT_EQ(decoded->timeOfDay.minutes(), 15min);
  EXPECT_EQ(decoded->timeOfDay.seconds(), 30s);
  // The subseconds are counted in ticks; the comparison converts units, so 5'000'000 ticks equal
  // 500 ms.
  EXPECT_EQ(decoded->timeOfDay.subseconds(), 500ms);
  EXPECT_EQ(decoded->offset, 2h);
}

TEST(SysStringCodec, NegativeTicksBeforeYearOneInUtc) {
  // The sign in Etc zone names is reversed: Etc/GMT-1 is one hour ahead of UTC.
  const date::time_zone* east = Zone("Etc/GMT-1");
  const UtcTime utc = sys_days{year{0} / 12 / 31} + 23h + 30min;
  const auto decoded = SysStringCodec::Decode(*SysStringCodec::Encode(utc, east), east);
  ASSERT_TRUE(decoded);
  // Thirty minutes are 1800 s, or 18'000'000'000 ticks. Adding the one-hour offset of
  // 36'000'000'000 gives the positive local count below.
  EXPECT_EQ(decoded->utcTicks, -18'000'000'000);
  EXPECT_EQ(decoded->localTicks, 18'000'000'000);
  EXPECT_EQ(decoded->date, year{1} / 1 / 1);
  EXPECT_EQ(decoded->timeOfDay.minutes(), 30min);
}

TEST(SysStringCodec, LastHoursOfYear9999WestOfUtcRoundTrip) {
  // The UTC instant is already in year 10000, the local time is not.
  const date::time_zone* newYork = Zone("America/New_York");
  // New York is five hours behind in winter, so 04:00 UTC on January 1 is 23:00 on December 31
  // there.
  const UtcTime utc = sys_days{year{10000} / 1 / 1} + 4h;
  const auto text = SysStringCodec::Encode(utc, newYork);
  ASSERT_TRUE(text);
  const auto decoded = SysStringCodec::Decode(*text, newYork);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->utc, utc);
  EXPECT_EQ(decoded->date, year{9999} / 12 / 31);
  EXPECT_EQ(decoded->timeOfDay.hours(), 23h);
  // The range check looks at the local year, so the same text is valid in one zone and refused in
  // another.
  EXPECT_FALSE(SysStringCodec::Decode(*text, Zone("Etc/UTC"))) << "in UTC it is year 10000";
}

TEST(SysStringCodec, MalformedTextIsNoValue) {
  // The whole text must be a plain decimal integer: no plus sign, blanks, trailing characters,
  // exponent, hex prefix or fraction. Among the numbers that are too large, -9223372036854775809
  // and 9223372036854775808 lie exactly one past either end of the signed 64-bit range.
  const char* const texts[] = {
      "", "abc", "12a", "+5", " -1", "-1 ", "-", "--1", "1e5", "0x10", "1.5",
      "99999999999999999999", "-9223372036854775809", "9223372036854775808", "-8586237700854775808\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(std::string("\"") + text + "\"");
    EXPECT_FALSE(SysStringCodec::Decode(text, Zone("Etc/UTC")));
  }
}

TEST(SysStringCodec, LocalTimeOutsideYears1To9999IsNoValue) {
  struct Case {
    const char* text;
    const char* zone;
    bool valid;
  };
  // The texts sit directly on either side of both limits, and repeating one with another zone
  // shows that the offset alone can move it across.
  const Case cases[] = {
      {"-9223372036854775808", "Etc/UTC", true},            // 0001-01-01T00:00 UTC
      {"-9223372036854775808", "America/New_York", false},  // local time falls in year 0
      {"-6067993060854775809", "Etc/UTC", true},            // last tick of 9999
      {"-6067993060854775809", "Asia/Tokyo", false},        // local time falls in year 10000
      {"-6067993060854775808", "Etc/UTC", false},           // first tick of 10000
      {"-4611686036427387904", "Etc/UTC", false},           // 30 minutes before year 1
      {"-4611686036427387904", "Etc/GMT-1", true},
      {"-1", "Etc/UTC", false},                             // every tick bit set: just before year 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " in " + c.zone);
    EXPECT_EQ(SysStringCodec::Decode(c.text, Zone(c.zone)).has_value(), c.valid);
  }
}

TEST(SysStringCodec, KindBitsAreIgnoredWhenReading) {
  // Only bits 0 to 61 carry the instant, whatever the two flag bits say.
  const UtcTime y2020 = sys_days{year{2020} / 1 / 1};
  // The same ticks with three flag settings: none, bit 62 (2^62 added) and bit 63 (2^63
  // subtracted).
  for (const char* text : {"637134336000000000", "5248820354427387904", "-8586237700854775808"}) {
    SCOPED_TRACE(text);
    const auto decoded = SysStringCodec::Decode(text, Zone("Etc/UTC"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->utc, y2020);
  }
}

TEST(SysStringCodec, InstantsTheFormatCannotHoldAreNotEncoded) {
  const date::time_zone* utc = Zone("Etc/UTC");
  // Moving this count to the year 1 epoch would overflow 64 bits, so it must be refused and not
  // wrap round to a valid looking value.
  EXPECT_FALSE(SysStringCodec::Encode(UtcTime{Ticks{std::numeric_limits<std::int64_t>::max()}}, utc));
  EXPECT_FALSE(SysStringCodec::Encode(UtcTime{Ticks{std::numeric_limits<std::int64_t>::min()}}, utc));
  EXPECT_FALSE(SysStringCodec::Encode(sys_days{year{10000} / 1 / 1}, utc));
  // One minute before year 1 in UTC; an hour further east the same instant reads 00:59 on January
  // 1 of year 1.
  EXPECT_FALSE(SysStringCodec::Encode(sys_days{year{0} / 12 / 31} + 23h + 59min, utc));
  // Year 1 begins earlier in UTC for a zone east of it, and that still fits.
  EXPECT_TRUE(SysStringCodec::Encode(sys_days{year{0} / 12 / 31} + 23h + 59min, Zone("Etc/GMT-1")));
}

TEST(SysStringCodec, EncodeNowUsesTheClockAndItsZone) {
  const std::chrono::system_clock::time_point y2020 = sys_days{year{2020} / 1 / 1};
  engine::ManualClock clock(y2020 + 150ns, "Europe/Berlin");
  // 150 ns is one whole tick; the rest is dropped.
  EXPECT_EQ(SysStringCodec::EncodeNow(clock), "-8586237700854775807");
  clock.Advance(3600s);
  const auto decoded = SysStringCodec::Decode(SysStringCodec::EncodeNow(clock), clock.Zone());
  ASSERT_TRUE(decoded);
  // The clock still carries the odd 50 ns that the text cannot hold, so it is rounded down to
  // ticks before the comparison.
  EXPECT_EQ(decoded->utc, std::chrono::floor<Ticks>(clock.NowUtc()));
  // One hour after midnight UTC is 02:00 in Berlin in winter.
  EXPECT_EQ(decoded->timeOfDay.hours(), 2h);
}

}  // namespace
}  // namespace level
