#pragma once
// The daily reward panel: seven day buttons of which the next day's is claimable. Its button adds the
// day's cash at once; the confirm control of the congratulations panel records the claim time and moves
// the seven-day cycle on. The panel has no other way out than that confirm control.
#include <vector>

#include "core/Component.h"
#include "core/ObjectRef.h"

namespace engine {
class Button;
}

namespace frontend {

class DailyRewardController : public engine::Component {
 public:
  /// Days in the cycle ("ClaimedDays" runs 0 to 6).
  static constexpr int kDays = 7;

  /// The day buttons, index = day in the cycle; each calls RewardAddBtnAction with that day's amount.
  std::vector<engine::ObjectRef<engine::Button>> DailyRewardBtns;
  /// Per day, the look of a day claimable now.
  std::vector<engine::ObjectRef<engine::GameObject>> Claim;
  /// Per day, the look of a day already claimed.
  std::vector<engine::ObjectRef<engine::GameObject>> Claimed;
  /// Shown after a claim; its confirm control calls OK.
  engine::ObjectRef<engine::GameObject> CongratulationsPanel;

  /// Adds the day's reward to "TotalCash" at once and shows the congratulations.
  void RewardAddBtnAction(int reward);
  /// Records the claim ("sysString" = now), moves "ClaimedDays" on (7 wraps to 0), and returns to the main menu.
  void OK();

  /// "ClaimedDays" as the panel uses it: the stored value when it is a day of the cycle, else 0.
  int claimedDays() const;

 protected:
  void Start() override;
};

}  // namespace frontend
