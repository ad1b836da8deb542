#pragma once
// How the game takes part in the character kit: calls the kit makes into the game, and settings it reads.
// Kept in the World's statics, so they outlive scene loads and a new World starts without them.
#include <functional>

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace shooter {

struct KitHooks {
  /// The player character's health reached 0 (the game fails the level).
  std::function<void()> playerDeath;
  /// A character tagged "Enemy" reached 0 health (the game counts a dead enemy).
  std::function<void()> enemyDeath;
  /// A character with a death effect died (the game plays its kill effect).
  std::function<void()> deathEffect;
  /// The grenade input was given, before the kit checks for a throw under way (the game uses a grenade).
  std::function<void()> grenade;
  /// Whether the player may aim; aiming is allowed while unset.
  std::function<bool()> isAim;
  /// Whether the camera fires at enemies under the crosshair; saved "AutoShoot" == 1 while unset.
  std::function<bool()> autoShoot;
  /// The checkpoint the navigation markers point at; none while unset or when it returns null.
  std::function<engine::GameObject*()> currentCheckpoint;

  /// The hooks of a World.
  static KitHooks& Of(engine::World& world);

  /// The aim flag: the isAim hook, true without one.
  static bool AimAllowed(engine::World& world);
  /// The auto-shoot setting: the autoShoot hook, else saved "AutoShoot" (default 0) == 1.
  static bool AutoShootOn(engine::World& world);
  /// The kit's sounds play only while saved "Sound" (default 1) == 1.
  static bool SoundOn(engine::World& world);
  /// The markers' checkpoint, or null.
  static engine::GameObject* CurrentCheckpoint(engine::World& world);
};

}  // namespace shooter
