/*
 * Compares game time with a stored deadline on each update; once it is reached, draws the next one
 * and swaps two objects.
 */
#include "level/StreetLightsCOntroller.h"

#include "core/Random.h"
#include "core/Time.h"
#include "level/SwitchObject.h"

namespace level {

void StreetLightsCOntroller::Start() {
  delay = float(engine::Time::time()) + engine::Random::Range(0.0f, kFirstMax);
}

void StreetLightsCOntroller::Update() {
  const float now = float(engine::Time::time());
  if (delay <= now) {
    // Counted from now, not from the old deadline, so a long frame is not followed by a burst of
    // catch-up switches.
    delay = now + engine::Random::Range(kGapMin, kGapMax);
    ToggleEnable();
  }
}

void StreetLightsCOntroller::ToggleEnable() {
  const bool wasOn = toggle;
  toggle = !toggle;
  SwitchObject(LightObj.get(), !wasOn);
  SwitchObject(DefaultEffect.get(), wasOn);
}

}  // namespace level
