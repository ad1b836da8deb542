#pragma once
// Runs one scene headless with an injected frame time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Math.h"

namespace app {

struct RunOptions {
  std::string scene;
  std::string assets;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  uint64_t seed = 1;
  std::string saveFile;  // empty: the user's data folder
  std::string adsFile;   // empty: the packaged "Ad Sequence"
  /// The screen the scene's widgets are laid out on and clicked on, in points.
  engine::Vector2 screen{1280, 720};
  /// A click before a frame's step: on the widget at `path` (its middle), else at `at` (points from the
  /// upper-left corner); both go through the pointer's hit test.
  struct Click {
    int64_t frame;
    std::string path;
    engine::Vector2 at;
    /// For a path: `afterReachable` frames after the first frame from `frame` on where it would reach
    /// the widget.
    bool whenReachable = false;
    int64_t afterReachable = 0;
  };
  std::vector<Click> clicks;
};

/// Loads and steps the scene; 0 on success, 1 when the scene cannot be loaded.
int RunScene(const RunOptions& options);

/// The asset folder to use: the option, else $TREVANIX_ASSETS, else the source tree's.
std::string ResolveAssetRoot(const std::string& option);

}  // namespace app
