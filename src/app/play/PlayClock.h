#pragma once
// The device clock of a repeatable `trevanix play`: it starts at a local time given on the command line
// (in the `TZ` zone) and runs with the World's game time, so the daily reward is the same on every run.
#include <date/tz.h>

#include <chrono>
#include <memory>
#include <string>

namespace engine {
class ManualClock;
class World;
}  // namespace engine

namespace app {

class PlayClock {
 public:
  /// Gives the World a clock starting at `now` ("YYYY-MM-DDTHH:MM:SS"); with `now` empty the World keeps
  /// the real clock. False (with the error logged) for any other text.
  bool Install(engine::World& world, const std::string& now);
  /// Moves the clock to its start plus the World's game time; nothing for the real clock.
  void Follow(const engine::World& world);

 private:
  std::shared_ptr<engine::ManualClock> clock_;
  std::chrono::system_clock::time_point start_;
};

/// Parses local time "YYYY-MM-DDTHH:MM:SS"; false for any other text.
bool ParseLocalTime(const std::string& text, date::local_seconds& out);

/// The instant at which the clocks of `zone` (UTC when null) show `local`, by the zone's own rules: a
/// time an overlap shows twice is its earlier instant; false, with `error` set, for a time a
/// daylight-saving gap skips.
bool LocalToUtc(const date::time_zone* zone, date::local_seconds local, date::sys_seconds& out, std::string& error);

}  // namespace app
