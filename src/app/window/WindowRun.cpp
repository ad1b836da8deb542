/*
 * Turns the window options of the command line into WindowOptions and runs a scene with them, in a
 * window or headless. AddWindowOptions binds flags to a WindowRunOptions, whose scripted clicks,
 * keys and screenshots stay plain strings until ToWindowOptions parses them into events and shots.
 * RunSceneWindowed then opens the WindowHost, prepares a World, loads the scene and runs the loop.
 * A bad option gives exit code 2 and a failed windowed run 1.
 */
#include "app/window/WindowRun.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/AdConfiguration.h"
#include "app/Services.h"
#include "app/Types.h"
#include "app/window/SdlEvents.h"
#include "app/window/WindowHost.h"
#include "core/Log.h"
#include "core/World.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"

namespace app {

namespace {
// The whole text must be a number: "12a", an empty text, a leading plus or a value too large for
// int64_t all fail.
bool ParseInt(std::string_view s, int64_t& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "FRAME:REST" with a frame number of at least 0.
bool SplitFrame(const std::string& value, int64_t& frame, std::string& rest) {
  // Only the first colon splits, so the rest may hold more of them: "3:a:b" gives frame 3 and
  // "a:b".
  size_t colon = value.find(':');
  if (colon == std::string::npos || !ParseInt(std::string_view(value).substr(0, colon), frame) || frame < 0) return false;
  rest = value.substr(colon + 1);
  return !rest.empty();
}

// "FRAME:REST", or "FRAME+N:REST" for N frames (none when left out) after a widget can first be clicked.
struct When {
  // In the waiting form this is the first frame from which the widget is watched, not the frame of
  // the action.
  int64_t frame = 0;
  bool waits = false;
  int64_t after = 0;
  std::string rest;
};
// Cuts out the "+N" part and leaves the remainder to SplitFrame. For "10+5:Canvas/X" the head is
// "10+5", after becomes 5, and "10:Canvas/X" is passed on, giving frame 10.
bool SplitWhen(const std::string& value, When& when) {
  const size_t colon = value.find(':');
  if (colon == std::string::npos) return false;
  // Only the text before the colon is searched for a plus, so "10:a+b.png" is an ordinary shot of
  // frame 10.
  const std::string head = value.substr(0, colon);
  const size_t plus = head.find('+');
  when.waits = plus != std::string::npos;
  // "10+:X" is allowed and leaves after at 0; the length test keeps the empty number away from
  // ParseInt, which would refuse it.
  if (when.waits && plus + 1 < head.size() &&
      (!ParseInt(std::string_view(head).substr(plus + 1), when.after) || when.after < 0))
    return false;
  return SplitFrame(head.substr(0, when.waits ? plus : head.size()) + value.substr(colon), when.frame, when.rest);
}

// Appends one shot per value and stops at the first bad one, with error naming the flag and the
// value; shots parsed before it stay in out.
bool ParseShots(const std::vector<std::string>& values, const char* flag, std::vector<ScriptedShot>& out,
                std::string& error) {
  for (const std::string& v : values) {
    When when;
    const std::string form = std::string(flag) + " takes FRAME:FILE or FRAME+N:OBJECT/PATH:FILE, got '";
    // The comma expression stores the message and then returns false.
    if (!SplitWhen(v, when)) return error = form + v + "'", false;
    if (!when.waits) {
      out.push_back({when.frame, when.rest, {}, 0});
      continue;
    }
    // Here the rest holds two parts: "5+2:Canvas/X:out.png" leaves "Canvas/X:out.png", which
    // splits into widget and file. The first colon decides, so a colon may appear in the file name
    // but not in the widget's path.
    const size_t colon = when.rest.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == when.rest.size()) return error = form + v + "'", false;
    out.push_back({when.frame, when.rest.substr(colon + 1), when.rest.substr(0, colon), when.after});
  }
  return true;
}

// Events are appended as clicks, then keys, then closes, whatever their order on the command line,
// and RunFrame goes through them in that order when several fall on one frame.
bool ParseWindowOptions(const WindowRunOptions& w, WindowOptions& out, std::string& error) {
  if (!ParseShots(w.screenshots, "--screenshot", out.screenshots, error) ||
      !ParseShots(w.idScreenshots, "--id-screenshot", out.idScreenshots, error))
    return false;
  std::optional<RenderQuality> quality = ParseRenderQuality(w.quality);
  if (!quality) return error = "--quality takes low or high, got '" + w.quality + "'", false;
  out.quality = *quality;
  for (const std::string& v : w.clicks) {
    When when;
    int64_t x, y;
    const char* form = "--click takes FRAME:X,Y, FRAME:OBJECT/PATH or FRAME+N:OBJECT/PATH, got '";
    if (!SplitWhen(v, when)) return error = form + v + "'", false;
    const std::string& at = when.rest;
    size_t comma = at.find(',');
    // It is a point only if both sides of the first comma are whole numbers: "640,360" is one,
    // while "Canvas/A,B" is taken as a widget path.
    const bool point = comma != std::string::npos && ParseInt(std::string_view(at).substr(0, comma), x) &&
                       ParseInt(std::string_view(at).substr(comma + 1), y);
    // Waiting means waiting for a widget, so a bare point cannot be combined with "+N".
    if (point && when.waits) return error = form + v + "'", false;
    if (point)
      out.events.push_back({when.frame, ScriptedEvent::Kind::Click, {float(x), float(y)}, {}, Key::Unknown});
    else
      out.events.push_back({when.frame, ScriptedEvent::Kind::ClickObject, {0, 0}, at, Key::Unknown, when.waits, when.after});
  }
  for (const std::string& v : w.keys) {
    int64_t frame;
    std::string name;
    // Keys have no waiting form: "10+5:W" fails because "10+5" is not a number.
    if (!SplitFrame(v, frame, name) || KeyOfName(name) == Key::Unknown)
      return error = "--key takes FRAME:KEY (W, A, S, D, R, G, 1 to 9, Escape, Enter, F3, F11, ...), got '" + v + "'", false;
    out.events.push_back({frame, ScriptedEvent::Kind::Key, {0, 0}, {}, KeyOfName(name)});
  }
  for (int64_t frame : w.closes) out.events.push_back({frame, ScriptedEvent::Kind::Close, {0, 0}, {}, Key::Unknown});
  return true;
}
}  // namespace

namespace {
// Each option needs `gate` (run's --window) or excludes `headless` (play's).
// Clicks and the screen size serve headless runs too: a headless click hit-tests that screen.
void AddSharedOptions(CLI::App& cmd, WindowRunOptions& o, CLI::Option* gate, CLI::Option* headless) {
  // Returns the option so that a check can be chained onto it. Callers pass either gate or
  // headless and null for the other.
  auto tie = [&](CLI::Option* opt) {
    if (gate) opt->needs(gate);
    if (headless) opt->excludes(headless);
    return opt;
  };
  // Leaves out the gate, so these options also work without --window; the exclusion by headless
  // still applies.
  auto either = [&](CLI::Option* opt) {
    if (headless) opt->excludes(headless);
    return opt;
  };
  tie(cmd.add_flag("--fullscreen", o.fullscreen, "Start the window full screen"));
  tie(cmd.add_flag("--no-audio", o.noAudio, "Keep the window silent"));
  either(cmd.add_option("--width", o.width, "Window (or headless screen) width in points (default 1280)"))
      ->check(CLI::PositiveNumber);
  either(cmd.add_option("--height", o.height, "Window (or headless screen) height in points (default 720)"))
      ->check(CLI::PositiveNumber);
  tie(cmd.add_option("--screenshot", o.screenshots, "FRAME:FILE: a PNG of that frame (0 is the first); FRAME+N:OBJECT/PATH:FILE: N frames after that widget can first be clicked"));
  either(cmd.add_option("--click", o.clicks,
                        "FRAME:X,Y (window points) or FRAME:PATH (the middle of that widget): a synthetic left click; "
                        "FRAME+N:PATH: N frames after that widget can first be clicked"));
  tie(cmd.add_option("--id-screenshot", o.idScreenshots,
                     "FRAME:FILE (or FRAME+N:OBJECT/PATH:FILE): a PNG of that frame's object ids, each object in a colour of its own"));
  tie(cmd.add_option("--quality", o.quality, "low or high (default): high draws shadows and smooths edges"))
      ->check(CLI::IsMember({"low", "high"}));
  tie(cmd.add_option("--key", o.keys, "FRAME:KEY: a synthetic key press at that frame"));
  tie(cmd.add_option("--close", o.closes, "FRAME: a synthetic request to close the window at that frame"))
      ->check(CLI::NonNegativeNumber);
}
}  // namespace

void AddWindowOptions(CLI::App& run, WindowRunOptions& o) {
  auto* window = run.add_flag("--window", o.window, "Show the scene in a window (headless when no display)");
  AddSharedOptions(run, o, window, nullptr);
  // Runs once the command is parsed, so --dt may be added after this call, but it must exist by
  // then or get_option throws. Both run and o are held by reference and have to outlive the parse.
  run.final_callback([&run, &o] { o.dtGiven = run.get_option("--dt")->count() > 0; });
}

// This form has no --window flag and leaves window and dtGiven untouched.
void AddWindowOptions(CLI::App& command, WindowRunOptions& o, CLI::Option* headless) {
  AddSharedOptions(command, o, nullptr, headless);
}

// Fills only what the shared options cover; title, asset folder, frame time and frame count are
// left to the caller. On failure options may be partly filled.
bool ToWindowOptions(const WindowRunOptions& w, WindowOptions& options, std::string& error) {
  if (!ParseWindowOptions(w, options, error)) return false;
  options.width = w.width;
  options.height = w.height;
  options.fullscreen = w.fullscreen;
  options.audio = !w.noAudio;
  return true;
}

int RunSceneWindowed(const RunOptions& o, const WindowRunOptions& w) {
  WindowOptions options;
  std::string error;
  if (!w.window) {
    if (!ToWindowOptions(w, options, error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    RunOptions headless = o;
    headless.screen = {w.width, w.height};
    // Every event is passed on as a click. That holds because --key and --close need --window, so
    // only clicks can be here; an empty path marks a click at a point.
    for (const ScriptedEvent& e : options.events)
      headless.clicks.push_back({e.frame, e.kind == ScriptedEvent::Kind::ClickObject ? e.path : std::string(),
                                 e.position, e.whenReachable, e.afterReachable});
    return RunScene(headless);
  }
  if (!ToWindowOptions(w, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  options.title = "Trevanix - " + o.scene;
  options.assetRoot = ResolveAssetRoot(o.assets);
  // Without an explicit --dt the window steps by real elapsed time, so the value in o.dt alone is
  // not enough to decide.
  if (w.dtGiven) options.fixedDt = o.dt;
  // A frame count takes precedence over a length in seconds.
  if (o.frames) options.frames = *o.frames;
  else if (o.seconds) {
    // Rounds up to whole frames, so 1 s at 0.3 s a frame gives 4. The small subtraction absorbs
    // rounding error: a quotient of 60.0000000001 stays 60 instead of becoming 61.
    double n = std::ceil(*o.seconds / o.dt - 1e-9);
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with lengths that are too large.
    if (!(n <= double(std::numeric_limits<int32_t>::max()))) return RunScene(o);  // which reports the bad length
    options.frames = int64_t(std::max(n, 0.0));
  }

  std::string whyNot;
  std::unique_ptr<WindowHost> host = WindowHost::Open(options, &whyNot);
  if (!host) {
    engine::Log::Warningf("no window: {}; running headless", whyNot);
    return RunScene(o);
  }
  RegisterAllTypes(engine::TypeRegistry::Global());
  engine::World world;
  // Asset folder, random seed, services and ads are all in place before the scene loads, so its
  // objects start in a complete World.
  world.SetAssetRoot(options.assetRoot);
  world.random().Seed(o.seed);
  if (!InstallServices(world, o.saveFile)) return 1;
  if (!o.adsFile.empty() && !UseAdConfiguration(world, o.adsFile)) return 1;
  auto& scenes = engine::SceneManager::Of(world);
  if (!scenes.LoadSceneNow(o.scene)) return 1;
  int64_t frames = host->Run(world);
  engine::Log::Infof("ran {} frames of '{}' in the window ({:.2f} s of game time)", frames, scenes.activeSceneName(),
                     world.clock().time);
  // A shot whose frame was not reached, say frame 100 when the window closed at 50, counts as
  // missing and makes the run fail.
  if (host->screenshotsWritten() != int(options.screenshots.size() + options.idScreenshots.size())) {
    engine::Log::Errorf("{} of {} screenshots written", host->screenshotsWritten(), options.screenshots.size() + options.idScreenshots.size());
    return 1;
  }
  return SaveSettled(world.savedState()) ? 0 : 1;
}

}  // namespace app
