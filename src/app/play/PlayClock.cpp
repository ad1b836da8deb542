/*
 * Turns the local start time of a repeatable run into a UTC instant and drives a manual clock from
 * it. Install parses the text, picks the zone and converts; Follow, called once per frame, then
 * sets the clock from the World's game time.
 */
#include "app/play/PlayClock.h"

#include <date/tz.h>
#include <fmt/format.h>

#include <cstdlib>
#include <sstream>

#include "core/Log.h"
#include "core/World.h"
#include "device/Clock.h"

namespace app {

bool ParseLocalTime(const std::string& text, date::local_seconds& out) {
  std::istringstream in(text);
  in >> date::parse("%Y-%m-%dT%H:%M:%S", out);
  // Reading must also end at the end of the text, so "08:00:00Z" with its trailing letter is
  // refused.
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

bool LocalToUtc(const date::time_zone* zone, date::local_seconds local, date::sys_seconds& out, std::string& error) {
  if (zone == nullptr) {
    out = date::sys_seconds{local.time_since_epoch()};
    return true;
  }
  const date::local_info info = zone->get_info(local);
  switch (info.result) {
    case date::local_info::unique:
    case date::local_info::ambiguous:  // `first` is the offset before the change: the earlier instant
      // The offset is local minus UTC, so it is taken away: 08:00 at +2 h is 06:00 UTC.
      out = date::sys_seconds{local.time_since_epoch() - info.first.offset};
      return true;
    case date::local_info::nonexistent:
    default:
      error = fmt::format("{} does not exist in {}: the clocks skip it at a daylight-saving change",
                          date::format("%Y-%m-%dT%H:%M:%S", local), zone->name());
      return false;
  }
}

bool PlayClock::Install(engine::World& world, const std::string& now) {
  if (now.empty()) return true;
  date::local_seconds local;
  if (!ParseLocalTime(now, local)) {
    engine::Log::Errorf("play: --now '{}' is not a local time YYYY-MM-DDTHH:MM:SS", now);
    return false;
  }
  // Starts at a placeholder instant, since the true start can only be worked out once the zone is
  // known.
  clock_ = std::make_shared<engine::ManualClock>(std::chrono::system_clock::time_point{}, "UTC");
  const char* tz = std::getenv("TZ");
  if (tz && *tz) {
    if (const date::time_zone* zone = engine::ZoneFromTz(tz)) {
      clock_->SetZone(zone->name());
    } else {
      engine::Log::Warningf("play: time zone \"{}\" from TZ is unknown; --now is read as UTC", tz);
    }
  }
  date::sys_seconds utc;
  std::string error;
  if (!LocalToUtc(clock_->Zone(), local, utc, error)) {
    engine::Log::Errorf("play: --now {}", error);
    return false;
  }
  start_ = utc;
  clock_->Set(start_);
  world.SetClock(clock_);
  return true;
}

void PlayClock::Follow(const engine::World& world) {
  // No clock was installed, so the World keeps the real one.
  if (!clock_) return;
  // Always counted from the start, so no rounding adds up over the frames. The cast drops
  // fractions: 59.98 s of game time shows as 59 s.
  clock_->Set(start_ + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::duration<double>(world.clock().time)));
}

}  // namespace app
