/*
 * Builds a World, loads one scene into it and steps it a fixed number of times, making scripted
 * clicks on the way. The order of setup matters: the asset root is set before the services and the
 * scene that depend on it, and the screen is set before any click is hit-tested. Each frame makes
 * its due clicks first and then steps the World. The run ends by trying to write out the saved
 * state, and a failure there fails the run.
 */
#include "app/SceneRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/AdConfiguration.h"
#include "app/Services.h"
#include "app/Types.h"
#include "app/WidgetWait.h"
#include "core/Log.h"
#include "core/World.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "ui/Selectable.h"
#include "ui/UiInput.h"
#include "ui/UiPicker.h"

#ifndef TREVANIX_SOURCE_ASSETS
// Used when the build defines no folder; being relative, it depends on the working directory.
#define TREVANIX_SOURCE_ASSETS "assets"
#endif

namespace app {

namespace {
// A click as the window's pointer makes it, reported in one line: what it pressed, if anything.
void Click(engine::World& world, const RunOptions::Click& c, engine::Vector2 screen) {
  if (!c.path.empty()) {
    // The toggle is tried only when the first call pressed nothing, so one click never does both.
    const bool pressed = engine::UiInput::Click(world, c.path) || engine::UiInput::ClickToggle(world, c.path);
    engine::Log::Infof("click {}: {}", c.path, pressed ? "pressed" : "pressed nothing");
    return;
  }
  // On a screen 720 high, a click 700 from the top lands at y = 20.
  const engine::Vector2 at{c.at.x, screen.y - c.at.y};  // upper-left origin to the screen's lower-left one
  engine::Selectable* pressed = engine::PressAt(world, engine::UiScreen::Of(world).view, at);
  engine::Log::Infof("click {},{}: {}", c.at.x, c.at.y,
                     pressed ? "pressed " + pressed->gameObject().path() : std::string("pressed nothing"));
}
}  // namespace

std::string ResolveAssetRoot(const std::string& option) {
  if (!option.empty()) return option;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("TREVANIX_ASSETS"); env && *env) return env;
  return TREVANIX_SOURCE_ASSETS;
}

int RunScene(const RunOptions& o) {
  RegisterAllTypes(engine::TypeRegistry::Global());
  engine::World world;
  // Must precede InstallServices, which looks for navigation meshes under this root.
  world.SetAssetRoot(ResolveAssetRoot(o.assets));
  world.random().Seed(o.seed);
  if (!InstallServices(world, o.saveFile)) return 1;
  if (!o.adsFile.empty() && !UseAdConfiguration(world, o.adsFile)) return 1;
  auto& scenes = engine::SceneManager::Of(world);
  if (!scenes.LoadSceneNow(o.scene)) return 1;
  int64_t frames = 600;
  if (o.frames) {
    frames = *o.frames;
  } else if (o.seconds) {
    // Rounds up, so 1 s at 0.4 s a frame takes 3 frames. The small subtraction absorbs division
    // error: 60.0000000001 would otherwise become 61.
    double n = std::ceil(*o.seconds / o.dt - 1e-9);
    // Past this the count no longer fits the frame counter; no run is meant to be that long.
    if (!(n <= double(std::numeric_limits<int32_t>::max()))) {
      // The negated comparison brings NaN here as well, which a plain "greater than" would let
      // through to the integer conversion.
      engine::Log::Errorf("--seconds {} at --dt {} is more frames than a run can take", *o.seconds, o.dt);
      return 1;
    }
    frames = int64_t(std::max(n, 0.0));
  }
  UseScreen(world, int(o.screen.x), int(o.screen.y));
  std::vector<WidgetWait> waits;
  // One wait per click, even for those that do not use it, so that index k means the same click in
  // both vectors.
  for (const RunOptions::Click& c : o.clicks) waits.emplace_back(c.frame, c.afterReachable);
  for (int64_t i = 0; i < frames; ++i) {
    for (size_t k = 0; k < o.clicks.size(); ++k) {
      const RunOptions::Click& c = o.clicks[k];
      if (!c.whenReachable) {
        if (c.frame == i) Click(world, c, o.screen);
        continue;
      }
      // Looked up anew each frame, since the widget may appear or vanish during the run; a missing
      // one counts as not reachable.
      engine::GameObject* go = world.Find(c.path);
      // With frame 10 and afterReachable 5, a widget first reachable at frame 12 is clicked at 17;
      // Due does not ask for reachability again then.
      if (waits[k].Due(i, go && engine::Reachable(world, engine::UiScreen::Of(world).view, *go))) Click(world, c, o.screen);
    }
    world.Step(o.dt);
  }
  for (size_t k = 0; k < o.clicks.size(); ++k)
    if (o.clicks[k].whenReachable && !waits[k].done())
      engine::Log::Warningf("click {}: never made (not reachable from frame {})", o.clicks[k].path, o.clicks[k].frame);
  engine::Log::Infof("ran {} frames of '{}' ({:.2f} s of game time)", frames, scenes.activeSceneName(),
                     world.clock().time);
  return SaveSettled(world.savedState()) ? 0 : 1;
}

}  // namespace app
