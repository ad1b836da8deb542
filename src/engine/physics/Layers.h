#pragma once
// Physics layers (0..31) and masks. A game object's layer decides which others it collides with
// (PhysicsWorld::IgnoreLayerCollision) and which queries see it (layer masks).
//
// Bullets: put bullet templates on layer Layers::Bullet. Every PhysicsWorld starts with that layer
// ignoring itself, so bullets never hit each other while still hitting everything else.
#include <cstdint>

namespace engine {

struct Layers {
  static constexpr int Default = 0;
  static constexpr int TransparentFX = 1;
  /// Left out of queries that use the default raycast mask.
  static constexpr int IgnoreRaycast = 2;
  static constexpr int Water = 4;
  static constexpr int UI = 5;
  /// Ignores itself from the start: bullets pass each other.
  static constexpr int Bullet = 8;
  static constexpr int kCount = 32;

  /// The mask bit of one layer; 0 for a layer outside 0..31.
  static constexpr uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
  static constexpr uint32_t kAll = 0xffffffffu;
  /// Every layer but IgnoreRaycast.
  static constexpr uint32_t kDefaultRaycast = kAll & ~(1u << IgnoreRaycast);
};

}  // namespace engine
