#pragma once
// What the window asks of the running scene before it hands the player's input on: whether the soldier
// takes it (and so whether the mouse stays captured for aiming), and whether Escape may pause.
namespace engine {
class World;
}

namespace app {

/// Whether the player character takes input now: it is there and listening, time runs, no ad shows and,
/// in a level, the player may aim. False on the end panels, the purchase panels and the objective, so
/// the pointer is free to click their buttons.
bool PlayerTakesInput(engine::World& world, bool adShowing);
/// Whether the level's completion or failure panel is up: Escape then has nothing to pause or resume.
bool EndPanelUp(engine::World& world);

}  // namespace app
