/*
 * Keeps a world's overall volume within 0 to 1; NaN, which clamp would pass through, becomes
 * silence.
 */
#include "presentation/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "core/World.h"

namespace engine {

AudioListener& AudioListener::Of(World& world) { return world.System<AudioListener>(); }

void AudioListener::SetVolume(float volume) { volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
