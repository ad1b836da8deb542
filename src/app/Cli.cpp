/*
 * Turns the command line into one options struct per subcommand and passes it to the function that
 * does the work, whose result becomes the exit code. Options are bound by reference to locals of
 * RunCli, so parsing fills them in place and each local has to be declared before its option and
 * outlive the parse. Rules between options are given to the parser, while choices that depend on
 * which flags were typed are made after it. Only the asset check is carried out here, from
 * registration to the printed summary.
 */
#include "app/Cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "app/SceneRunner.h"
#include "app/Types.h"
#include "app/autoplay/Autoplay.h"
#include "app/check/RouteCheck.h"
#include "app/layout/LayoutCheck.h"
#include "app/play/Play.h"
#include "app/play/PlayWindow.h"
#include "app/window/WindowRun.h"
#include "scene/AssetCheck.h"
#include "scene/TypeRegistry.h"

namespace app {

namespace {
// CLI11's own range check would print the whole range of a double.
const CLI::Validator AtLeastOne(
    [](std::string& value) -> std::string {
      try {
        // stoll throws both for text without a leading number and for a number too large for long
        // long; either way control reaches the message below.
        size_t used = 0;
        const long long n = std::stoll(value, &used);
        // An empty string is CLI11's sign for an accepted value. Comparing used with the length
        // refuses trailing text: "3x" parses as 3 with one of two characters used.
        if (used == value.size() && n >= 1) return {};
      } catch (const std::exception&) {
      }
      return "must be a whole number of at least 1";
    },
    "INT>=1");
}  // namespace

int RunCli(int argc, char** argv) {
  CLI::App cli{"Trevanix: the game, its checks and its headless runner"};
  // Exactly one subcommand must be given, so one and only one of the branches after the parse
  // applies.
  cli.require_subcommand(1);

  RunOptions run;
  auto* runCmd = cli.add_subcommand("run", "Run a scene headless with an injected frame time");
  runCmd->add_option("scene", run.scene, "Scene name (assets/scenes/NAME.json)")->required();
  // The option is kept so that --seconds can exclude it. With neither given, both optionals stay
  // empty and RunScene falls back to its own 600 frames.
  auto* framesOpt = runCmd->add_option("--frames", run.frames, "Frames to run (default 600)")->check(CLI::NonNegativeNumber);
  runCmd->add_option("--seconds", run.seconds, "Simulated seconds to run")->excludes(framesOpt)->check(CLI::NonNegativeNumber);
  runCmd->add_option("--dt", run.dt, "Frame time in seconds (default 1/60)")->check(CLI::PositiveNumber);
  runCmd->add_option("--seed", run.seed, "Seed of the random source");
  runCmd->add_option("--save", run.saveFile, "Saved-state file (default: the user's data folder)");
  runCmd->add_option("--assets", run.assets, "Asset folder");
  WindowRunOptions window;
  AddWindowOptions(*runCmd, window);
  runCmd->add_option("--ads", run.adsFile, "Ad configuration file to use instead of the packaged \"Ad Sequence\"");

  std::string checkAssets;
  auto* checkCmd = cli.add_subcommand("check", "Validate every scene, template and resource");
  checkCmd->add_option("--assets", checkAssets, "Asset folder");

  AutoplayOptions play;
  auto* playCmd = cli.add_subcommand("autoplay", "Play one level headless with the scripted player");
  // The range has to match the chapters GameplaySceneOf knows; a new chapter needs both changed.
  playCmd->add_option("--chapter", play.chapter, "Chapter index: 0 or 1")->required()->check(CLI::Range(0, 1));
  // Only the lower bound can be checked here, as the number of levels is known once the scene is
  // loaded; RunAutoplay checks the upper one.
  playCmd->add_option("--level", play.level, "Level index within the chapter")->required()->check(CLI::NonNegativeNumber);
  playCmd->add_option("--save", play.saveFile, "Saved-state file (default: the user's data folder)");
  playCmd->add_option("--seed", play.seed, "Seed of the random source");
  playCmd->add_flag("--fail", play.fail, "Walk the route without firing until the player dies");
  // Negative values are refused, so the -1 that means "use the saved gun" arises only from leaving
  // the option out.
  playCmd->add_option("--gun", play.gun, "Gun index to play with (\"SelectedGun\"; default: the saved one)")
      ->check(CLI::NonNegativeNumber);
  playCmd->add_option("--assets", play.assets, "Asset folder");
  playCmd->add_option("--report", play.reportFile, "Write the level's fight report to this file as JSON");

  PlayOptions game;
  bool headless = false, noFill = false;
  auto* gameCmd = cli.add_subcommand("play", "Play the game from its launch screen through the menus and levels");
  gameCmd->add_option("--levels", game.levels, "Levels to complete (default 2)")->check(AtLeastOne);
  gameCmd->add_option("--save", game.saveFile, "Saved-state file (default: the user's data folder)");
  gameCmd->add_option("--seed", game.seed, "Seed of the random source");
  gameCmd->add_option("--now", game.now, "Start of the device clock, local time YYYY-MM-DDTHH:MM:SS in $TZ");
  gameCmd->add_option("--assets", game.assets, "Asset folder");
  // Kept so that the options that make sense only in a window can exclude it; combining them is
  // then a parse error instead of a silently ignored option.
  auto* headlessFlag =
      gameCmd->add_flag("--headless", headless, "Play with the scripted player and no window (also without a display)");
  gameCmd->add_flag("--no-fill", noFill, "The ad networks fill no request");
  gameCmd->add_flag("--lose-until-warned", game.loseUntilWarned,
                    "Lose each level's first attempt until a failure shows the gun warning (runs the shop path)");
  // Kept because its count, not the value in frameSeconds, tells later whether the user typed it.
  auto* playDt = gameCmd->add_option("--dt", game.frameSeconds,
                                     "Seconds per frame (default 1/60 headless, the real frame time in the window)")
                     ->check(CLI::PositiveNumber);
  gameCmd->add_option("--frames", game.frames, "Frames to run in the window (default: until it closes)")
      ->excludes(headlessFlag)
      ->check(CLI::NonNegativeNumber);
  gameCmd->add_flag("--inline-ads", game.inlineAds,
                    "In the window, the ad networks answer in frame order so runs repeat (headless they always do)")
      ->excludes(headlessFlag);
  // The text is split at commas before the membership check, so "win,fail" becomes two entries
  // that are each checked and then played in turn.
  gameCmd->add_option("--bot", game.windowBot,
                      "MODE[,MODE...]: in the window, the scripted player plays each attempt at a level to win or to "
                      "fail, taking the modes in turn; menus and end panels stay yours")
      ->delimiter(',')
      ->check(CLI::IsMember({"win", "fail"}))
      ->excludes(headlessFlag);
  WindowRunOptions playWindow;
  AddWindowOptions(*gameCmd, playWindow, headlessFlag);

  // The macro catches the parser's exceptions and returns from RunCli with their exit code. Asking
  // for help goes the same way, so nothing below runs for it.
  CLI11_PARSE(cli, argc, argv);

  // A subcommand converts to true when it was the one parsed.
  if (*runCmd) return RunSceneWindowed(run, window);
  if (*playCmd) return RunAutoplay(play);
  if (*gameCmd) {
    game.adFill = !noFill;
    // Typing --dt fixes the frame time even when the value equals the default; without it the
    // window may use real time.
    game.fixedFrameTime = playDt->count() > 0;
    // A code from the window run ends the program here. An empty result means no window run took
    // place, and control falls through to the headless game.
    if (!headless)
      if (std::optional<int> code = RunPlayInWindow(game, playWindow)) return *code;
    return RunPlay(game);
  }
  if (*checkCmd) {
    // CheckAssets is given nothing but the root, so the types and the extra checks must be
    // registered before it is called.
    RegisterAllTypes(engine::TypeRegistry::Global());
    AddLayoutCheck();
    AddRouteCheck();
    std::string root = ResolveAssetRoot(checkAssets);
    engine::CheckReport report = engine::CheckAssets(root);
    for (auto& w : report.warnings) std::printf("warning: %s\n", w.ToString().c_str());
    for (auto& e : report.errors) std::printf("%s\n", e.ToString().c_str());
    std::printf("checked %d files under %s: %zu errors, %zu warnings\n", report.filesChecked, root.c_str(),
                report.errors.size(), report.warnings.size());
    // Warnings do not affect the exit code: no errors and three warnings still return 0, a single
    // error returns 1.
    return report.errors.empty() ? 0 : 1;
  }
  return 2;
}

}  // namespace app
