#pragma once
// The main menu's `fromGameplay` flag. The level's "next" sets it just before it loads "MainMenu"; the
// main menu reads it at its activation (opening on level selection) and clears it. It lives in the
// level layer because the front end builds on the level and not the other way round; it is kept in the
// World's statics, so it outlives scene loads and a new World starts with it false.
namespace engine {
class World;
}

namespace level {

struct MainMenuReturn {
  /// Set by the level's "next"; the main menu opens on level selection once and clears it.
  bool fromGameplay = false;

  /// The flag of a World.
  static MainMenuReturn& Of(engine::World& world);
};

}  // namespace level
