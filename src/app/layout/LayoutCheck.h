#pragma once
// The layout pass of `trevanix check`: every scene's canvases laid out on five phone screens (three
// landscape, two portrait), where it reports, each as "file: object path: field: message", text that
// does not fit its box at its size in the bundled font, two interactive widgets (a button or toggle
// with a graphic that takes taps) of one panel that overlap, an interactive widget under the banner the scene shows (as the network's adapter places it
// for the position the scene's "Ad Sequence" entry gives), one smaller than a finger (48/411 of the
// screen's short side), and a widget or a text's letters that run off the screen.
#include <string>
#include <vector>

#include "scene/LoadError.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace app {

struct LayoutScreen {
  const char* name;
  int width;
  int height;
};
inline constexpr LayoutScreen kLayoutScreens[] = {
    {"1280x720", 1280, 720}, {"1920x1080", 1920, 1080}, {"2340x1080", 2340, 1080}, {"540x960", 540, 960}, {"1080x2340", 1080, 2340}};

/// The layout problems of a scene's objects as built (held) in the World that built them, with the
/// banner of the "Ad Sequence" entry that the scene's controller shows (the level's, the main menu's).
void CheckLayout(engine::World& world, const std::vector<engine::GameObject*>& roots, const std::string& file,
                 std::vector<engine::LoadError>& errors);
/// The same with the banner of that entry of the World's "Ad Sequence" (-1: no banner).
void CheckLayout(engine::World& world, const std::vector<engine::GameObject*>& roots, const std::string& file,
                 int bannerEntry, std::vector<engine::LoadError>& errors);
/// Makes `check` run CheckLayout on every scene (idempotent).
void AddLayoutCheck();

}  // namespace app
