#pragma once
// The device clock: the current instant and the local time zone, injectable so tests
// and the autoplay bot can set both.
#include <date/tz.h>

#include <chrono>
#include <string_view>

namespace engine {

class Clock {
 public:
  virtual ~Clock() = default;
  /// Current instant in UTC.
  virtual std::chrono::system_clock::time_point NowUtc() const = 0;
  /// Device's local time zone; null only when the system has no zone data (local time is then UTC).
  virtual const date::time_zone* Zone() const = 0;
};

/// The real clock; the zone is chosen once at construction: `TZ`, else the system's zone, else UTC.
class SystemClock final : public Clock {
 public:
  SystemClock();
  std::chrono::system_clock::time_point NowUtc() const override;
  const date::time_zone* Zone() const override { return zone_; }

 private:
  const date::time_zone* zone_;
};

/// A clock that moves only when told to (tests, the bot).
class ManualClock final : public Clock {
 public:
  /// Starts at `utc` in the named zone; an unknown name gives UTC and a warning.
  explicit ManualClock(std::chrono::system_clock::time_point utc, std::string_view zone = "UTC");
  std::chrono::system_clock::time_point NowUtc() const override { return now_; }
  const date::time_zone* Zone() const override { return zone_; }

  /// Jumps to instant `utc`.
  void Set(std::chrono::system_clock::time_point utc) { now_ = utc; }
  /// Moves the clock by `seconds` (negative goes back).
  void Advance(std::chrono::seconds seconds) { now_ += seconds; }
  /// Selects a zone by its tz name (e.g. "Europe/Berlin"); false and no change when unknown.
  bool SetZone(std::string_view name);

 private:
  std::chrono::system_clock::time_point now_;
  const date::time_zone* zone_;
};

/// Zone by tz name, or null when the name is unknown or there is no zone data.
const date::time_zone* FindZone(std::string_view name);
/// Zone a `TZ` value names ("Area/City", ":Area/City" or a path into the zone folder, as the C library
/// takes it); null when it names none.
const date::time_zone* ZoneFromTz(std::string_view tz);

/// Local time minus UTC in `zone` at instant `utc` (east of Greenwich positive); 0 for a null zone.
std::chrono::seconds OffsetAt(const date::time_zone* zone, date::sys_seconds utc);

}  // namespace engine
