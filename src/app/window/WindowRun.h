#pragma once
// `trevanix run SCENE --window`: the same scene run, shown in a desktop window when one can open.
#include <string>
#include <vector>

#include "app/SceneRunner.h"

namespace CLI {
class App;
}

namespace app {

struct WindowRunOptions {
  bool window = false;
  bool fullscreen = false;
  bool noAudio = false;
  bool dtGiven = false;
  int width = 1280;
  int height = 720;
  std::vector<std::string> screenshots;  // FRAME:FILE
  std::vector<std::string> clicks;       // FRAME:X,Y
  std::vector<std::string> keys;         // FRAME:KEY
  std::vector<int64_t> closes;           // FRAME
};

/// Adds --window and the window's options to `run`.
void AddWindowOptions(CLI::App& run, WindowRunOptions& options);
/// Runs the scene in a window, or headless (saying why) when no window opens; the exit code of the run.
int RunSceneWindowed(const RunOptions& run, const WindowRunOptions& window);

}  // namespace app
