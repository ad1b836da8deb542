#include "level/SysStringCodec.h"

#include <bit>
#include <charconv>
#include <system_error>

namespace level {
namespace {

constexpr std::int64_t kTicksPerDay = 864'000'000'000;
constexpr std::uint64_t kLocalKind = std::uint64_t{1} << 63;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;  // bits 0 to 61 hold the ticks
// Zone offsets stay under a day, so a local time in years 1 to 9999 has its UTC ticks within a day of
// that range: below the threshold they are a plain count, above it a negative count plus 2^62.
constexpr std::int64_t kNegativeThreshold = kTicksCeiling - kTicksPerDay;

std::int64_t OffsetTicks(const date::time_zone* zone, date::sys_time<Ticks> utc) {
  return std::chrono::duration_cast<Ticks>(engine::OffsetAt(zone, std::chrono::floor<std::chrono::seconds>(utc)))
      .count();
}

}  // namespace

std::optional<std::string> SysStringCodec::Encode(date::sys_time<Ticks> utc, const date::time_zone* zone) {
  const std::int64_t sinceUnix = utc.time_since_epoch().count();
  // Checked before any arithmetic so far-off instants cannot overflow.
  if (sinceUnix < -kTicksAtUnixEpoch - kTicksPerDay || sinceUnix > kMaxTicks - kTicksAtUnixEpoch + kTicksPerDay)
    return std::nullopt;
  const std::int64_t t = sinceUnix + kTicksAtUnixEpoch;
  const std::int64_t local = t + OffsetTicks(zone, utc);
  if (local < 0 || local > kMaxTicks) return std::nullopt;
  const std::uint64_t bits = std::uint64_t(t < 0 ? t + kTicksCeiling : t) | kLocalKind;
  return std::to_string(std::bit_cast<std::int64_t>(bits));
}

std::string SysStringCodec::EncodeNow(const engine::Clock& clock) {
  // A system_clock instant (years 1678 to 2261) always has a local time the format holds.
  return *Encode(std::chrono::floor<Ticks>(clock.NowUtc()), clock.Zone());
}

std::optional<DecodedTime> SysStringCodec::Decode(std::string_view text, const date::time_zone* zone) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;

  std::int64_t t = std::int64_t(std::bit_cast<std::uint64_t>(value) & std::uint64_t(kTicksCeiling - 1));
  if (t > kNegativeThreshold) t -= kTicksCeiling;
  const date::sys_time<Ticks> utc{Ticks{t - kTicksAtUnixEpoch}};
  const std::int64_t offset = OffsetTicks(zone, utc);
  const std::int64_t local = t + offset;
  if (local < 0 || local > kMaxTicks) return std::nullopt;

  DecodedTime out;
  out.utcTicks = t;
  out.localTicks = local;
  out.offset = std::chrono::duration_cast<std::chrono::seconds>(Ticks{offset});
  out.utc = utc;
  out.local = date::local_time<Ticks>{Ticks{local - kTicksAtUnixEpoch}};
  const auto day = std::chrono::floor<date::days>(out.local);
  out.date = date::year_month_day{day};
  out.timeOfDay = date::hh_mm_ss<Ticks>{out.local - day};
  return out;
}

}  // namespace level
