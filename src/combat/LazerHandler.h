#pragma once
// Switches two sets of laser beams on and off in turn, 2 to 4 s of real time each, so the beams keep
// switching while the game is paused or slowed. Begun once when first active; switching the object off
// ends the cycle for good.
#include <vector>

#include "core/Component.h"
#include "core/GameObject.h"
#include "core/ObjectRef.h"
#include "routine/Routine.h"

namespace combat {

class LazerHandler : public engine::Component {
 public:
  /// Beams on in the first phase; paired by index with OddLazerGroups.
  std::vector<engine::ObjectRef<engine::GameObject>> EvenLazerGroups;
  /// Beams on in the second phase. [Limit: at least as many entries as EvenLazerGroups]
  std::vector<engine::ObjectRef<engine::GameObject>> OddLazerGroups;

  /// Phases switched so far (0 before the first).
  int phases() const { return phases_; }
  /// True while the even beams are the ones on.
  bool evenOn() const { return evenOn_; }

 protected:
  void Start() override;

 private:
  engine::Routine LazerEnableDisable();
  void Switch(bool even);

  int phases_ = 0;
  bool evenOn_ = false;
};

}  // namespace combat
