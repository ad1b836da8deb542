#include "frontend/DailyRewardRule.h"

#include <string>

#include "core/Log.h"
#include "device/Clock.h"
#include "level/SavedKeys.h"
#include "level/SysStringCodec.h"
#include "storage/SavedState.h"

namespace frontend {

using level::SysStringCodec;

namespace {
// Enough of a damaged value to recognise it in the log.
std::string Shown(const std::string& text) { return text.size() <= 40 ? text : text.substr(0, 40) + "..."; }
}  // namespace

DailyRewardCheck CheckDailyReward(const engine::SavedState& saved, const engine::Clock& clock) {
  const std::string now = SysStringCodec::EncodeNow(clock);
  DailyRewardCheck out;
  // The current time always decodes: it was just encoded in the same zone.
  out.currentDate = SysStringCodec::Decode(now, clock.Zone())->localTicks;
  out.oldDate = out.currentDate;
  if (saved.HasKey(level::keys::SysString)) {
    const std::string stored = saved.GetString(level::keys::SysString, "");
    // An integer under the key reads as whichever default is asked for; the store has logged its value.
    const bool holdsText = !stored.empty() || saved.GetString(level::keys::SysString, "-").empty();
    if (auto old = SysStringCodec::Decode(stored, clock.Zone())) {
      out.oldDate = old->localTicks;
      out.claimRecorded = true;
    } else if (holdsText) {
      // A damaged store can hold anything; the reward is offered again rather than lost for good.
      engine::Log::Warningf("Saved \"{}\" = \"{}\" is not a claim time; the daily reward counts as never claimed",
                            level::keys::SysString, Shown(stored));
    }
  }
  out.elapsedHours = double(out.currentDate - out.oldDate) / 36'000'000'000.0;
  out.due = out.elapsedHours > kDailyRewardHours || !out.claimRecorded;
  return out;
}

}  // namespace frontend
