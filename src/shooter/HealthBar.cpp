/*
 * Reads the target's health after the frame's updates and shows it as the image's fill.
 */
#include "shooter/HealthBar.h"

#include <algorithm>

#include "core/GameObject.h"
#include "shooter/CharacterHealth.h"
#include "ui/Image.h"

namespace shooter {

void HealthBar::LateUpdate() {
  engine::GameObject* target = Target.get();
  CharacterHealth* health = target ? target->GetComponentInChildren<CharacterHealth>(true) : nullptr;
  // A maximum of 0 gives an empty bar instead of a division by zero; 400 of 100 shows as full.
  fraction_ = health && health->MaxHealth > 0 ? std::clamp(health->health() / health->MaxHealth, 0.0f, 1.0f) : 0.0f;
  engine::Image* image = Fill ? Fill.get() : GetComponent<engine::Image>();
  if (image) image->SetFillAmount(fraction_);
}

}  // namespace shooter
