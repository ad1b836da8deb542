/*
 * Starts a manual device clock at a local time given as text and moves it along with the World's
 * game time. Install parses the text, turns it into UTC and shares the clock with the World;
 * Follow then resets that same clock on each call and does nothing while none is installed.
 */
#include "app/play/PlayClock.h"

#include <cstdlib>
#include <sstream>

#include "core/Log.h"
#include "core/World.h"
#include "device/Clock.h"

namespace app {

bool ParseLocalTime(const std::string& text, date::local_seconds& out) {
  std::istringstream in(text);
  in >> date::parse("%Y-%m-%dT%H:%M:%S", out);
  // The whole text must be used up: a 'Z' or a space after the seconds leaves a character behind
  // and makes the result false.
  return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

bool PlayClock::Install(engine::World& world, const std::string& now) {
  if (now.empty()) return true;
  date::local_seconds local;
  if (!ParseLocalTime(now, local)) {
    engine::Log::Errorf("play: --now '{}' is not a local time YYYY-MM-DDTHH:MM:SS", now);
    return false;
  }
  const char* tz = std::getenv("TZ");
  clock_ = std::make_shared<engine::ManualClock>(std::chrono::system_clock::time_point{}, tz && *tz ? tz : "UTC");
  const std::chrono::seconds offset = engine::OffsetAt(clock_->Zone(), date::sys_seconds{local.time_since_epoch()});
  // UTC is local time minus the zone's offset: with an offset of 7200 s, 12:00 local starts the
  // clock at 10:00 UTC.
  start_ = std::chrono::system_clock::time_point{local.time_since_epoch() - offset};
  clock_->Set(start_);
  world.SetClock(clock_);
  return true;
}

void PlayClock::Follow(const engine::World& world) {
  if (!clock_) return;
  // Counted from start_ instead of the last value, so repeated calls don't add up; the cast drops
  // fractions, so 2.9 s of game time moves the clock by 2 s.
  clock_->Set(start_ + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::duration<double>(world.clock().time)));
}

}  // namespace app
