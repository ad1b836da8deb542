#pragma once
// "sysString", the time of the last daily-reward claim: the decimal text of a .NET
// DateTime.ToBinary() value of a local time, i.e. UTC ticks of 100 ns since 0001-01-01 with bit 63 set.
#include "device/Clock.h"

#include <date/date.h>
#include <date/tz.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

namespace level {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

struct DecodedTime {
  std::int64_t utcTicks = 0;              ///< UTC, 100 ns ticks since 0001-01-01T00:00:00 (below 0 just before year 1)
  std::int64_t localTicks = 0;            ///< local wall time in the same ticks, 0 to SysStringCodec::kMaxTicks
  std::chrono::seconds offset{0};         ///< local time minus UTC at that instant
  date::sys_time<Ticks> utc{};            ///< the instant
  date::local_time<Ticks> local{};        ///< the local wall time
  date::year_month_day date{};            ///< local calendar date
  date::hh_mm_ss<Ticks> timeOfDay{};      ///< local time of day
};

class SysStringCodec {
 public:
  /// Ticks from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
  /// Last tick of 9999-12-31, the latest local time the format holds.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  /// Text for instant `utc`; nullopt when its local time in `zone` (null: UTC) lies outside years 1 to 9999.
  static std::optional<std::string> Encode(date::sys_time<Ticks> utc, const date::time_zone* zone);
  /// Text for the clock's current instant in the clock's zone.
  static std::string EncodeNow(const engine::Clock& clock);
  /// Reads a stored text in `zone` (null: UTC); nullopt unless it is a signed 64-bit decimal
  /// (optional '-', digits only) whose local time lies in years 1 to 9999.
  static std::optional<DecodedTime> Decode(std::string_view text, const date::time_zone* zone);
};

}  // namespace level
