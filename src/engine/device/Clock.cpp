#include "device/Clock.h"

#include "core/Log.h"
#include "core/World.h"

#include <cstdlib>
#include <exception>
#include <string>

namespace engine {
namespace {

const date::time_zone* Utc() {
  // "Etc/UTC" is in every tz database; without one there is nothing to return.
  return FindZone("Etc/UTC");
}

// TZ may be ":Area/City" or a path into the zone folder, as the C library accepts.
std::string_view ZoneNameFromTz(std::string_view tz) {
  if (!tz.empty() && tz.front() == ':') tz.remove_prefix(1);
  // ":/usr/share/zoneinfo/Europe/Berlin" has lost its colon by now; cutting through the nine
  // characters of "zoneinfo/" leaves "Europe/Berlin".
  if (auto at = tz.rfind("zoneinfo/"); at != std::string_view::npos) tz.remove_prefix(at + 9);
  return tz;
}

const date::time_zone* ZoneFromEnvironment() {
  if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
    if (const date::time_zone* zone = ZoneFromTz(tz)) return zone;
    Log::Warningf("Time zone \"{}\" from TZ is unknown; using the system's zone", tz);
  }
  try {
    return date::current_zone();
  } catch (const std::exception& e) {
    Log::Warningf("Cannot find the system's time zone ({}); using UTC", e.what());
  }
  return Utc();
}

}  // namespace

const date::time_zone* FindZone(std::string_view name) {
  if (name.empty()) return nullptr;
  try {
    return date::locate_zone(name);
  } catch (const std::exception&) {
    return nullptr;
  }
}

const date::time_zone* ZoneFromTz(std::string_view tz) { return FindZone(ZoneNameFromTz(tz)); }

std::chrono::seconds OffsetAt(const date::time_zone* zone, date::sys_seconds utc) {
  if (zone == nullptr) return std::chrono::seconds{0};
  // The offset is the one in force at that instant, daylight saving included: Berlin gives 3600 s
  // in January and 7200 s in July.
  return zone->get_info(utc).offset;
}

SystemClock::SystemClock() : zone_(ZoneFromEnvironment()) {}

std::chrono::system_clock::time_point SystemClock::NowUtc() const { return std::chrono::system_clock::now(); }

ManualClock::ManualClock(std::chrono::system_clock::time_point utc, std::string_view zone)
    : now_(utc), zone_(FindZone(zone)) {
  if (zone_ == nullptr) {
    Log::Warningf("Unknown time zone \"{}\"; the manual clock uses UTC", zone);
    zone_ = Utc();
  }
}

bool ManualClock::SetZone(std::string_view name) {
  const date::time_zone* zone = FindZone(name);
  if (zone == nullptr) return false;
  zone_ = zone;
  return true;
}

// The World's clock is made here, so core never includes this layer.
Clock& World::deviceClock() {
  if (!deviceClock_) deviceClock_ = std::make_shared<SystemClock>();
  return *deviceClock_;
}

void World::SetClock(std::shared_ptr<Clock> clock) { deviceClock_ = std::move(clock); }

}  // namespace engine
