/*
 * Plays the game headless in one loop: each pass ticks the level's bot, steps the World by one
 * frame, moves the device clock and the ad watcher along, then acts on how the level stands. While
 * a "Gameplay" scene is active, `run` holds the state of the current attempt; in the other scenes
 * the menu bot taps its way on. Whatever goes wrong lands in `faulty` or `stopReason`, and these
 * decide the exit code.
 */
#include "app/play/Play.h"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <set>

#include "app/SceneRunner.h"
#include "app/Services.h"
#include "level/GunWarning.h"
#include "app/Types.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/HeadlessWorld.h"
#include "app/autoplay/FightWatcher.h"
#include "app/autoplay/LevelWatcher.h"
#include "app/autoplay/SavedStateRecorder.h"
#include "app/play/AdWatcher.h"
#include "app/play/MenuBot.h"
#include "app/play/PlayClock.h"
#include "core/GameObject.h"
#include "core/Log.h"
#include "core/World.h"
#include "device/Device.h"
#include "level/GameManager.h"
#include "level/SavedKeys.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "storage/SavedState.h"
#include "ui/Text.h"
#include "ui/UiInput.h"

namespace app {

namespace {

constexpr const char* kNext = "Canvas/Complete/Panel/Next";
constexpr const char* kHome = "Canvas/Complete/Panel/Home";
constexpr const char* kRestart = "Canvas/Fail/Panel/Restart";
constexpr const char* kFailHome = "Canvas/Fail/Panel/Home";
constexpr const char* kRateLater = "Canvas/RateUs/Later";

// One attempt at a level, from its scene's set-up to its end sequence.
struct LevelRun {
  // Tells attempts apart: a different GameManager instance means a new attempt has begun.
  level::GameManager* manager = nullptr;
  int chapter = 0;
  int level = 0;
  // Saved cash when the attempt was first seen; a win must raise it by exactly the reward shown.
  int cashBefore = 0;
  std::unique_ptr<AutoplayBot> bot;
  std::unique_ptr<LevelWatcher> watcher;
  FightWatcher fight;
  bool left = false;  // its end control was tapped
};

// The gun that silences the failure panel's gun warning: gun 1 in the first chapter, gun 2 in the second
// (it silences every level there).
int GunForWarning(int chapter) { return chapter == 0 ? 1 : 2; }

// Reads the reward from the panel's own text, so the check compares the saved cash with what a
// player sees. A missing label, or text that does not start with a number that fits an int, gives
// -1, which keeps it apart from a true reward of 0.
int ShownReward(const level::GameManager& m) {
  if (!m.TotalReward) return -1;
  try {
    return std::stoi(m.TotalReward->text);
  } catch (...) {
    return -1;
  }
}

}  // namespace

int RunPlay(const PlayOptions& o) {
  RegisterAllTypes(engine::TypeRegistry::Global());
  engine::Log::SetConsoleQuietInfo(true);

  engine::World world;
  std::shared_ptr<SavedStateRecorder> recorder = SetUpHeadlessWorld(world, o.assets, o.seed, o.saveFile);
  if (!recorder) return 1;
  UseNavigationCache(world);

  PlayClock clock;
  if (!clock.Install(world, o.now)) return 1;

  double simulated = 0;
  // Holds `simulated` by reference, so each line carries the game time at which it is printed. The
  // flush lets the output be followed while the run goes on.
  auto print = [&](const std::string& line) {
    std::printf("[%8.3f] %s\n", simulated, line.c_str());
    std::fflush(stdout);
  };
  AdWatcher ads(print);
  ads.Configure(world, o.adFill);
  MenuBot menus(print);
  std::optional<LevelRun> run;
  // Sees `run` by reference: a save made outside a level finds no watcher and is passed over.
  recorder->SetListener([&](std::string_view key, const std::string& value, bool saved) {
    if (run && run->watcher) run->watcher->Saved(key, value, saved);
  });
  // Declared after `run` and `print`, so it is destroyed before them: the recorder drops the
  // listener while the objects it refers to still exist, on the early returns below too.
  struct Unhook {
    SavedStateRecorder& r;
    ~Unhook() { r.SetListener(nullptr); }
  } unhook{*recorder};

  int completed = 0, failures = 0, attempts = 0, starsTotal = 0;
  // A gun goes in here when the trip starts, not when it is bought, so a purchase that fails is
  // not tried again on every later failure.
  std::set<int> shopped;  // guns the bot went to buy
  bool faulty = false, finished = false, warnedOnce = false;
  std::string stopReason;
  print(fmt::format("play: {} levels, seed {}{}", o.levels, o.seed, o.now.empty() ? "" : ", clock from " + o.now));
  auto& scenes = engine::SceneManager::Of(world);
  if (!scenes.LoadSceneNow("Launch")) return 1;

  // Counted in simulated seconds, not real ones: 2 levels at 3600 give 7200.
  const double timeLimit = o.timeLimitSeconds * o.levels;
  while (!finished && simulated < timeLimit) {
    level::GameManager* manager = level::GameManager::Statics(world).instance;
    const bool inLevel = manager && scenes.activeSceneName().starts_with("Gameplay");
    if (inLevel && (!run || run->manager != manager)) {
      run.emplace();
      run->manager = manager;
      run->chapter = world.savedState().GetInt(level::keys::Chapter, 0);
      run->level = level::GameManager::Statics(world).levelNo;
      run->cashBefore = world.savedState().GetInt(level::keys::TotalCash, 0);
      // A level that can never warn would only cost an attempt.
      const bool lose = o.loseUntilWarned && !warnedOnce && attempts == 0 &&
                        level::NeedsGunWarning(world.savedState(), run->chapter, run->level);
      // A losing attempt is only ever the first one at a level, and none follows once a warning
      // has been seen; the retry is then played to win.
      run->bot = std::make_unique<AutoplayBot>(lose ? AutoplayBot::Mode::Fail : AutoplayBot::Mode::Win);
      run->watcher = std::make_unique<LevelWatcher>(print);
      run->watcher->SkipEarlierEvents(world);
      // Grows at the start of an attempt and returns to 0 on a win, so it counts the tries at one
      // level, trips to the shop included.
      ++attempts;
      print(fmt::format("screen: level {} of chapter {} ({}), attempt {}{}", run->level, run->chapter,
                        scenes.activeSceneName(), attempts, lose ? ", playing to lose" : ""));
    }
    if (!inLevel && run) run.reset();
    // The bot acts before the step, so its input belongs to the frame about to run; the watchers
    // look after the step, at that frame's result.
    if (run && !run->left) run->bot->Tick(world, o.frameSeconds);

    world.Step(o.frameSeconds);
    simulated += o.frameSeconds;
    clock.Follow(world);
    ads.Observe(world);
    if (world.device().quitRequested()) {
      stopReason = "the game asked to quit";
      break;
    }

    if (run && !run->left) {
      run->watcher->Observe(world);
      run->fight.Observe(world);
      const LevelWatcher::End end = run->watcher->ended();
      if (end != LevelWatcher::End::None)
        for (const std::string& line : FightReportLines(run->fight.Report(world, *run->watcher, run->chapter, o.seed)))
          print(line);
      if (end == LevelWatcher::End::Complete) {
        // The result is ignored because the rating panel need not be there.
        engine::UiInput::Click(world, kRateLater);
        engine::SavedState& s = world.savedState();
        const int stars = s.GetInt(level::StarsKey(run->level, run->chapter), 0);
        const int unlocked = s.GetInt(level::LevelsUnlockedKey(run->chapter), 1);
        const int reward = ShownReward(*run->manager);
        const int cash = s.GetInt(level::keys::TotalCash, 0);
        // Level numbers start at 0: in a chapter of 10, level 9 gives 10 >= 10, and there is no
        // next level to check.
        const bool lastOfChapter = run->level + 1 >= run->manager->levelCount();
        std::vector<std::string> wrong;
        if (stars < 1) wrong.push_back("no stars recorded");
        if (!lastOfChapter && unlocked <= run->level) wrong.push_back("the next level is not open");
        // With 500 before and a shown reward of 120 the cash must be 620. An unreadable reward
        // (-1) counts as wrong whatever the cash.
        if (reward < 0 || cash != run->cashBefore + reward)
          wrong.push_back(fmt::format("cash {} is not {} + the reward shown ({})", cash, run->cashBefore, reward));
        if (!wrong.empty()) {
          // A wrong result fails the run's exit code but does not end the run.
          faulty = true;
          for (auto& w : wrong) print("unexpected: " + w);
        }
        starsTotal += run->watcher->stars();
        ++completed;
        attempts = 0;
        // `completed` already includes this level: with 2 asked for, the first win taps "next" (1
        // < 2) and the second goes home.
        const bool more = completed < o.levels;
        if (engine::UiInput::Click(world, more ? kNext : kHome)) {
          print(more ? "tap: next" : "tap: home");
          run->left = true;
        }
      } else if (end == LevelWatcher::End::Failed) {
        ++failures;
        run->left = true;
        const int gun = GunForWarning(run->chapter);
        // A trip needs all three: the warning was shown, the gun is not owned, and no trip for it
        // was made before.
        const bool shop = run->watcher->gunWarned() &&
                          world.savedState().GetInt(level::GunUnlockedKey(gun), 0) != 1 && !shopped.count(gun);
        if (run->watcher->gunWarned()) warnedOnce = true;
        if (shop && attempts < o.attempts) {
          // Told of a stronger gun: home to the shop, then the same level again.
          shopped.insert(gun);
          // The errand is set before the tap, so the menu bot already has it when the home scene
          // opens.
          menus.Shop(gun);
          if (engine::UiInput::Click(world, kFailHome)) print(fmt::format("tap: home, to buy gun {}", gun));
        } else if (attempts < o.attempts) {
          if (engine::UiInput::Click(world, kRestart)) print("tap: restart");
        } else {
          faulty = true;
          // Does not end the loop yet: the run plays on until the main menu is reached, and stops
          // there.
          stopReason = fmt::format("level {} of chapter {} failed {} times", run->level, run->chapter, attempts);
          if (engine::UiInput::Click(world, kFailHome)) print("tap: home");
        }
      }
      continue;
    }
    // A level already left, whose scene is still active, takes neither branch: frames just pass
    // until the scene changes.
    if (!inLevel) {
      // Back home from the last level, or from a level given up: the run is over.
      if (completed >= o.levels && scenes.activeSceneName() == "MainMenu") finished = true;
      if (finished || (!stopReason.empty() && scenes.activeSceneName() == "MainMenu")) break;
      menus.Tick(world);
      if (menus.stuck()) {
        stopReason = "no chapter has an open level left";
        break;
      }
    }
  }
  // Leaving the loop with neither a finish nor a reason means that the time limit ran out.
  if (!finished && stopReason.empty()) stopReason = fmt::format("not done within {:.0f} s of game play", timeLimit);
  // Every early stop counts as a failure, the game's own request to quit included.
  if (!stopReason.empty()) faulty = true;

  engine::SavedState& s = world.savedState();
  print(fmt::format("summary: {} of {} levels completed, {} failed attempts, {} stars, cash {}, chapter 0 unlocked to "
                    "level {}, chapter 1 unlocked to level {}, chapters unlocked {}; ads shown: {}",
                    completed, o.levels, failures, starsTotal, s.GetInt(level::keys::TotalCash, 0),
                    s.GetInt(level::LevelsUnlockedKey(0), 1), s.GetInt(level::LevelsUnlockedKey(1), 1),
                    s.GetInt(level::keys::ChapterUnlocked, 1), ads.shown()));
  if (!stopReason.empty()) print("stopped: " + stopReason);
  if (!SaveSettled(s)) faulty = true;
  return faulty ? 1 : 0;
}

}  // namespace app
