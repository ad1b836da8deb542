// The "sysString" decoder on any stored text, in zones with odd offsets, and the encoder on any instant.
// The first byte picks the zone and the direction; the rest is the text (or eight bytes of ticks).
// Holds: no crash, no sanitizer report; a decoded time lies in years 1 to 9999 and its parts agree;
// every text the encoder writes decodes to the same instant, and text in the encoder's own form
// (a negative number, bit 62 clear) is written back unchanged.
#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzRequire.h"
#include "device/Clock.h"
#include "level/SysStringCodec.h"

namespace {

using level::SysStringCodec;
using level::Ticks;

// Null is the UTC fallback the codec takes without zone data.
const date::time_zone* gZones[8];

void RequireConsistent(const level::DecodedTime& d) {
  fuzz::Require(d.localTicks >= 0 && d.localTicks <= SysStringCodec::kMaxTicks, "local time outside years 1 to 9999");
  fuzz::Require(d.localTicks - d.utcTicks == std::chrono::duration_cast<Ticks>(d.offset).count(),
                "local minus UTC is not the offset");
  fuzz::Require(d.utc.time_since_epoch().count() == d.utcTicks - SysStringCodec::kTicksAtUnixEpoch, "utc and utcTicks");
  fuzz::Require(d.date.ok() && int(d.date.year()) >= 1 && int(d.date.year()) <= 9999, "the date is no calendar date");
  fuzz::Require(date::local_days(d.date) + d.timeOfDay.to_duration() == d.local, "date and time of day make the local time");
}

void RoundTrip(date::sys_time<Ticks> utc, const date::time_zone* zone) {
  std::optional<std::string> text = SysStringCodec::Encode(utc, zone);
  if (!text) return;
  fuzz::Require(!text->empty() && text->front() == '-', "an encoding is negative");
  std::optional<level::DecodedTime> back = SysStringCodec::Decode(*text, zone);
  fuzz::Require(back.has_value(), "an encoding does not decode: " + *text);
  fuzz::Require(back->utc == utc, "an encoding decodes to another instant: " + *text);
  RequireConsistent(*back);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* names[] = {"Etc/UTC", "Europe/Berlin", "America/St_Johns", "Asia/Kathmandu",
                         "Pacific/Kiritimati", "Pacific/Pago_Pago", "Australia/Lord_Howe"};
  for (size_t i = 0; i < std::size(names); ++i) {
    gZones[i] = engine::FindZone(names[i]);
    fuzz::Require(gZones[i] != nullptr, std::string("zone data for ") + names[i]);
  }
  gZones[7] = nullptr;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const date::time_zone* zone = gZones[data[0] & 7];
  const bool encode = data[0] & 8;
  ++data;
  --size;
  if (encode) {
    if (size < sizeof(std::int64_t)) return 0;
    std::int64_t ticks;
    std::memcpy(&ticks, data, sizeof ticks);
    RoundTrip(date::sys_time<Ticks>{Ticks{ticks}}, zone);
    return 0;
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<level::DecodedTime> d = SysStringCodec::Decode(text, zone);
  if (!d) return 0;
  RequireConsistent(*d);
  RoundTrip(d->utc, zone);
  std::int64_t value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  if ((bits >> 63) == 1 && ((bits >> 62) & 1) == 0 && text == std::to_string(value))
    fuzz::Require(SysStringCodec::Encode(d->utc, zone) == std::string(text), "text in the encoder's form changes: " +
                                                                                 std::string(text));
  return 0;
}
