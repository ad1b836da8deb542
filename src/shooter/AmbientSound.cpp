#include "shooter/AmbientSound.h"

#include "core/GameObject.h"
#include "core/World.h"
#include "presentation/AudioSource.h"
#include "shooter/KitHooks.h"

namespace shooter {

engine::AudioSource* AmbientSound::source() const { return Source ? Source.get() : GetComponent<engine::AudioSource>(); }

void AmbientSound::Apply(bool start) {
  engine::AudioSource* s = source();
  if (!s) return;
  bool on = KitHooks::SoundOn(world());
  if (!on && s->isPlaying()) s->Stop();
  else if (on && start && !s->isPlaying()) s->Play();
}

// The source may play on its own when it wakes; whichever of the two wakes last, the setting wins.
void AmbientSound::OnEnable() { Apply(true); }
void AmbientSound::Start() { Apply(true); }
void AmbientSound::LateUpdate() { Apply(false); }

}  // namespace shooter
