/*
 * Looks up the object's audio source at each enable, then plays or stops it by the saved sound
 * setting.
 */
#include "level/SoundController.h"

#include "core/World.h"
#include "level/SoundSettings.h"
#include "presentation/AudioSource.h"

namespace level {

void SoundController::OnEnable() {
  thisSource = GetComponent<engine::AudioSource>();
  if (!thisSource) return;
  if (SoundOn(world().savedState()))
    thisSource->Play();
  else
    thisSource->Stop();
}

}  // namespace level
