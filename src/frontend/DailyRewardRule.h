#pragma once
// Whether the daily reward is due when the main menu opens: more than 23 hours of local time since the
// last confirmed claim ("sysString"), or no claim ever confirmed.
#include <cstdint>

namespace engine {
class Clock;
class SavedState;
}  // namespace engine

namespace frontend {

struct DailyRewardCheck {
  /// Local ticks (100 ns since 0001-01-01) now, and of the last claim (now when there is none).
  std::int64_t currentDate = 0;
  std::int64_t oldDate = 0;
  /// Hours from the last claim to now; negative when the clock was set back.
  double elapsedHours = 0;
  /// False when "sysString" is absent, or holds text that is no time (it then counts as absent).
  bool claimRecorded = false;
  bool due = false;
};

/// Hours after a confirmed claim at which the next one is not yet due; one second more is.
inline constexpr double kDailyRewardHours = 23.0;

/// Applies the due rule to the saved claim time and the clock. Stored text that is no time gives one
/// warning naming the key and the text, and counts as absent, as does an integer (which the store logs
/// with its value); the store is never written.
DailyRewardCheck CheckDailyReward(const engine::SavedState& saved, const engine::Clock& clock);

}  // namespace frontend
