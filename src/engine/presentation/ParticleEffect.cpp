/*
 * Plays effects by recording a start time and comparing it with the World's game clock, so nothing
 * needs updating each frame.
 */
#include "presentation/ParticleEffect.h"

#include "core/GameObject.h"
#include "core/World.h"

namespace engine {

double ParticleEffect::Now() const { return world().clock().time; }

void ParticleEffect::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleEffect::OnDisable() { playing_ = false; }

void ParticleEffect::PlaySelf() {
  playing_ = true;
  startTime_ = Now();
  ++playCount_;
}

void ParticleEffect::Play() {
  // An inactive object shows nothing, so there is nothing to start there.
  for (ParticleEffect* e : gameObject().GetComponentsInChildren<ParticleEffect>()) e->PlaySelf();
}

void ParticleEffect::Stop() {
  for (ParticleEffect* e : gameObject().GetComponentsInChildren<ParticleEffect>()) e->playing_ = false;
  playing_ = false;
}

// Started at 10 with duration 1, it plays at 10.9 and not at 11; playing_ itself stays true after
// that.
bool ParticleEffect::isPlaying() const { return playing_ && (loop || Now() < startTime_ + duration); }

double ParticleEffect::time() const { return isPlaying() ? Now() - startTime_ : 0; }

}  // namespace engine
