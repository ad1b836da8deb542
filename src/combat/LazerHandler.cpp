/*
 * One endless coroutine, begun in Start, calls Switch with true and false by turns; Switch alone
 * touches the beams and the phase state that the getters report.
 */
#include "combat/LazerHandler.h"

#include "combat/FightTally.h"
#include "core/Random.h"

namespace combat {

void LazerHandler::Start() { StartCoroutine(LazerEnableDisable()); }

void LazerHandler::Switch(bool even) {
  for (size_t c = 0; c < EvenLazerGroups.size(); ++c) {
    if (engine::GameObject* beam = EvenLazerGroups[c].get()) beam->SetActive(even);
    // Data is checked at load; a pair removed since is skipped.
    if (c < OddLazerGroups.size())
      if (engine::GameObject* beam = OddLazerGroups[c].get()) beam->SetActive(!even);
  }
  evenOn_ = even;
  ++phases_;
  TallyShot(world(), level::FightKind::Laser);
}

engine::Routine LazerHandler::LazerEnableDisable() {
  for (;;) {
    Switch(true);
    // A fresh length is drawn for each phase, so neighbours can differ, say 2.3 s and then 3.8 s.
    co_await engine::WaitSecondsRealtime(engine::Random::Range(2.0f, 4.0f));
    Switch(false);
    co_await engine::WaitSecondsRealtime(engine::Random::Range(2.0f, 4.0f));
  }
}

}  // namespace combat
