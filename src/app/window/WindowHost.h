#pragma once
// The desktop window around a World: it opens an SDL2 window with an OpenGL 3.3 core context, and
// each frame takes the input, gives it to the game, steps the World, plays its sounds and draws it.
// The World is stepped by the caller's frame time or the real one; while the window has no focus or
// is minimised the World does not step and the sound is muted (the game's own pause is not touched).
// `trevanix run --window` and the menus' `play` run the same loop, each with its own per-frame hook.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/window/InputEvent.h"
#include "app/window/RenderQuality.h"

namespace engine {
class World;
}

namespace app {

/// One synthetic event given at a frame, as if it came from the system (tests, demonstrations).
struct ScriptedEvent {
  int64_t frame = 0;
  enum class Kind { Click, ClickObject, Key, Close } kind = Kind::Click;
  engine::Vector2 position{0};  // window points, for clicks
  std::string path;             // for ClickObject: a click at the middle of that widget, wherever it is laid out
  Key key = Key::Unknown;       // for keys: pressed and released in that frame
  /// For ClickObject: `afterReachable` frames after the first frame from `frame` on where a click at the
  /// widget's middle reaches it (shown, nothing over it, the pointer free), rather than at `frame` itself.
  bool whenReachable = false;
  int64_t afterReachable = 0;
};

/// A PNG of the frame buffer after drawing a frame: that of number `frame` (0 is the first), or, with
/// `reachable` naming a widget, `afterReachable` frames after the first frame from `frame` on where a
/// click would reach it (a panel a player can use is up).
struct ScriptedShot {
  int64_t frame = 0;
  std::filesystem::path file;
  std::string reachable;
  int64_t afterReachable = 0;
};

struct WindowOptions {
  std::string title = "Trevanix";
  /// Window size in points [Limit: > 0].
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  /// Frame time in seconds for every step; real elapsed time when unset.
  std::optional<double> fixedDt;
  /// Frames to run; until the window closes (or the game quits) when unset.
  std::optional<int64_t> frames;
  /// PNG screenshots of the frame buffer after drawing the frame of that number (0 is the first), each
  /// with FILE.json beside it listing the widgets drawn (path, kind, rectangle in pixels with a
  /// lower-left origin, colour) and the meshes, so a test can tell where things belong.
  std::vector<ScriptedShot> screenshots;
  /// Like screenshots, but of the object-id pass: each object drawn flat in the colour of its id, with
  /// FILE.json listing the drawn objects' paths by id ("objects") beside the widgets and meshes.
  std::vector<ScriptedShot> idScreenshots;
  std::vector<ScriptedEvent> events;
  /// Shadows and smooth edges (high) or neither (low); the debugging overlay switches it.
  RenderQuality quality = RenderQuality::High;
  /// Asset folder: fonts/ and audio/ are read from it.
  std::string assetRoot = "assets";
  bool audio = true;
  /// Never faster than the display's refresh rate; off only for benchmarks.
  bool capFrameRate = true;
  /// Buttons Escape clicks as the back action, the first that takes a tap: in a level its resume, else
  /// its pause; in the menus the open panel's back, the exit panel's no, else the main menu's exit.
  std::vector<std::string> backButtons = {"Canvas/Pause/Resume",
                                          "Canvas/HUD/PauseBtn",
                                          "Canvas/PlayerSelectionPanel/Back",
                                          "Canvas/GunsSelectionPanel/Back",
                                          "Canvas/ChapterSelectionPanel/Back",
                                          "Canvas/EpisodeSelectionPanel/Back",
                                          "Canvas/SettingsPanel/Back",
                                          "Canvas/ExitPanel/No",
                                          "Canvas/MainMenuPanel/Exit"};
  /// Buttons a request to close the window clicks instead of closing, the first that takes a tap (the
  /// main menu's exit, which asks through the exit panel); with none to click the window closes.
  std::vector<std::string> exitButtons = {"Canvas/MainMenuPanel/Exit"};
};

/// What the loop does with a request to close the window; return true to end the loop.
using CloseHandler = std::function<bool(engine::World&)>;
/// Called before every step with the real seconds of the frame (after the window gave its input).
using FrameHook = std::function<void(engine::World&, double frameSeconds)>;

class WindowHost {
 public:
  /// Opens the window; null with the reason in whyNot when there is no display or no OpenGL 3.3.
  static std::unique_ptr<WindowHost> Open(const WindowOptions& options, std::string* whyNot);
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  /// Replaces the close behaviour (default: click the first of WindowOptions::exitButtons that takes a
  /// tap and go on, else end the loop).
  void SetCloseHandler(CloseHandler handler);
  /// Replaces the Escape behaviour (default: click the first of WindowOptions::backButtons that takes a tap).
  void SetBackHandler(std::function<void(engine::World&)> handler);

  /// Runs one frame: input, hook, step, sound, drawing. False once the loop should end.
  bool RunFrame(engine::World& world, const FrameHook& hook = {});
  /// Runs frames until the window closes, the game quits or the frame count is reached; returns the frames run.
  int64_t Run(engine::World& world, const FrameHook& hook = {});

  /// Real seconds the last frame took, and of them the scene's drawing (draw list and OpenGL, up to the
  /// swap) and the World's step.
  struct FrameTimes {
    double frame = 0;
    double draw = 0;
    double step = 0;
  };
  const FrameTimes& lastFrame() const;
  /// Frames drawn so far.
  int64_t frame() const;
  /// Screenshots written so far, object-id ones included.
  int screenshotsWritten() const;

 private:
  struct State;
  explicit WindowHost(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

struct DrawList;
/// Writes the widgets and meshes of a draw list as JSON (see WindowOptions::screenshots); false when it cannot.
bool WriteWidgetList(const std::filesystem::path& file, const DrawList& list);
/// Writes RGBA rows (top row first) as a PNG; false when the file cannot be written.
bool WritePng(const std::filesystem::path& file, int width, int height, const std::vector<unsigned char>& rgba);

}  // namespace app
