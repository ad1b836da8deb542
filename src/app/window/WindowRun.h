#pragma once
// `trevanix run SCENE --window`: the same scene run, shown in a desktop window when one can open.
#include <string>
#include <vector>

#include "app/SceneRunner.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace app {

struct WindowOptions;

/// The window's command-line options, shared by `run --window` and `play`.
struct WindowRunOptions {
  bool window = false;  // run only
  bool fullscreen = false;
  bool noAudio = false;
  bool dtGiven = false;
  int width = 1280;
  int height = 720;
  std::vector<std::string> screenshots;  // FRAME:FILE
  std::vector<std::string> idScreenshots;  // FRAME:FILE
  std::string quality = "high";
  std::vector<std::string> clicks;       // FRAME:X,Y
  std::vector<std::string> keys;         // FRAME:KEY
  std::vector<int64_t> closes;           // FRAME
};

/// Adds --window and the window's options to `run`.
void AddWindowOptions(CLI::App& run, WindowRunOptions& options);
/// Adds the window's options to another command, each excluding `headless` (play's --headless).
void AddWindowOptions(CLI::App& command, WindowRunOptions& options, CLI::Option* headless);
/// Puts the command line's window options into the window's; false with the error for a malformed value.
bool ToWindowOptions(const WindowRunOptions& from, WindowOptions& to, std::string& error);
/// Runs the scene in a window, or headless (saying why) when no window opens; the exit code of the run.
int RunSceneWindowed(const RunOptions& run, const WindowRunOptions& window);

}  // namespace app
