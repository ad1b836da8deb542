#include "presentation/AutoDestroy.h"

#include "core/GameObject.h"
#include "core/World.h"

namespace engine {

void AutoDestroy::OnEnable() {
  // Counting starts on the first enable, not on Start, so a copy made mid-frame lives exactly its lifetime.
  if (scheduled_) return;
  scheduled_ = true;
  world().Destroy(&gameObject(), Lifetime);
}

}  // namespace engine
