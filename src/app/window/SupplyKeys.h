#pragma once
// The supply keys of a level: H presses the health-kit control and T the ammo-refill one, exactly as a
// tap would, so a key does nothing while its control is hidden (an empty stock shows the offer instead).
namespace engine {
class World;
}

namespace app {

enum class SupplyKey { HealthKit, AmmoRefill };

/// Presses the running level's control for `key` when it is shown and takes taps; whether it did.
bool PressSupplyKey(engine::World& world, SupplyKey key);

}  // namespace app
