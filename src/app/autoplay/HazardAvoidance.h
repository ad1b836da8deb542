#pragma once
// How the scripted player keeps out of the level's hazards while it walks: it waits before a laser beam
// that is on (the beams switch every few seconds) and steers round mines that are still armed.
#include "core/Math.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace app {

/// Metres ahead within which a beam that is on makes the walker wait.
inline constexpr float kLaserLookAhead = 1.4f;
/// Metres: the walker's radius, and the room it keeps beyond a mine's trigger volume.
inline constexpr float kWalkerRadius = 0.4f;
inline constexpr float kHazardMargin = 0.7f;

// A walker already inside a beam walks on: waiting there would cost more than leaving.
/// The walk (unit, across the ground) made safe: zero before a "Lazer" beam that is on, bent away from armed mines.
engine::Vector3 AvoidHazards(engine::World& world, const engine::GameObject* within, engine::Vector3 position,
                             engine::Vector3 walk);

}  // namespace app
