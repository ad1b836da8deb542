/*
 * Plays one level in a headless World by alternating a bot, which acts, with two watchers, which
 * read what came of it. The chapter and level reach the scene through the saved state, so they are
 * written before it is loaded. Saves made from then on are passed to the level watcher, which also
 * decides when the level has ended. After the loop come the fight report, the optional file and a
 * last attempt to save, and all of them count towards the exit code.
 */
#include "app/autoplay/Autoplay.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/SceneRunner.h"
#include "app/Services.h"
#include "app/Types.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/FightWatcher.h"
#include "app/autoplay/HeadlessWorld.h"
#include "app/autoplay/LevelWatcher.h"
#include "app/autoplay/SavedStateRecorder.h"
#include "core/Log.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterWeapons.h"
#include "storage/SavedState.h"

namespace app {

// An empty name is the answer for an unknown chapter; callers must test for it before loading.
std::string GameplaySceneOf(int chapter) {
  if (chapter == 0) return "GameplayChapter01";
  if (chapter == 1) return "GameplayChapter02";
  return {};
}

int RunAutoplay(const AutoplayOptions& o) {
  const std::string scene = GameplaySceneOf(o.chapter);
  if (scene.empty()) {
    engine::Log::Errorf("autoplay: chapter {} has no gameplay scene (0 or 1)", o.chapter);
    return 1;
  }
  RegisterAllTypes(engine::TypeRegistry::Global());
  // The run's own lines are the events; the game's info lines would bury them.
  engine::Log::SetConsoleQuietInfo(true);

  engine::World world;
  std::shared_ptr<SavedStateRecorder> recorder = SetUpHeadlessWorld(world, o.assets, o.seed, o.saveFile);
  if (!recorder) return 1;

  double simulated = 0;
  // Captures simulated by reference, so each line carries the time at which it is printed.
  // Flushing keeps the lines visible as they happen, even through a pipe.
  auto print = [&](const std::string& line) {
    std::printf("[%8.3f] %s\n", simulated, line.c_str());
    std::fflush(stdout);
  };
  LevelWatcher watcher(print);
  // Written before the listener is set, so the run's own setup is not reported as an event of the
  // level.
  world.savedState().SetInt("Chapter", o.chapter);
  world.savedState().SetInt("LevelNo", o.level);
  recorder->SetListener(
      [&](std::string_view key, const std::string& value, bool saved) { watcher.Saved(key, value, saved); });
  // The World outlives the watcher: whatever its teardown writes is not reported.
  struct Unhook {
    SavedStateRecorder& r;
    // Declared after the watcher, so it is destroyed first on every return path and the callback
    // never refers to a watcher that is gone.
    ~Unhook() { r.SetListener(nullptr); }
  } unhook{*recorder};

  // Only for the line below; a requested gun is not stored until the character is known to carry
  // it.
  const int gun = o.gun >= 0 ? o.gun : world.savedState().GetInt("SelectedGun", 0);
  print(fmt::format("autoplay: chapter {} level {} ({}), gun {}, seed {}, {}", o.chapter, o.level, scene, gun, o.seed,
                    o.fail ? "playing to fail" : "playing to win"));
  UseNavigationCache(world);
  if (!engine::SceneManager::Of(world).LoadSceneNow(scene)) return 1;
  level::GameManager* manager = level::GameManager::Statics(world).instance;
  if (!manager) {
    engine::Log::Errorf("autoplay: scene '{}' has no active GameManager", scene);
    return 1;
  }
  // Checked here because the level count comes from the loaded scene: with 10 levels, 9 is the
  // last valid index.
  if (o.level < 0 || o.level >= manager->levelCount()) {
    engine::Log::Errorf("autoplay: level {} is not one of the {} levels of chapter {}", o.level, manager->levelCount(),
                        o.chapter);
    return 1;
  }

  // The character is armed 0.75 s in with the gun's number; one it does not carry would leave the
  // start weapon in hand and the run would not be played with the gun asked for.
  if (const engine::GameObject* p = manager->currentPlayer.get(); p && o.gun >= 0) {
    const auto* weapons = p->GetComponent<shooter::CharacterWeapons>();
    // A character without the weapons component counts as carrying none, so any requested gun is
    // refused.
    const int carried = weapons ? int(weapons->Guns.size()) : 0;
    if (o.gun >= carried) {
      engine::Log::Errorf("autoplay: gun {} is not one of the {} guns the character carries", o.gun, carried);
      return 1;
    }
    // Written once it is known to fit, and before the frame that arms the character reads it.
    world.savedState().SetInt("SelectedGun", o.gun);
  }

  AutoplayBot bot(o.fail ? AutoplayBot::Mode::Fail : AutoplayBot::Mode::Win);
  FightWatcher fight;
  // Ends at the first recorded end or at the time limit; the default 600 s at 1/60 s a frame is
  // about 36,000 frames.
  while (watcher.ended() == LevelWatcher::End::None && simulated < o.timeLimitSeconds) {
    // The bot acts before the step so its input counts in this frame. Time advances before the
    // watchers look, so what they print is stamped with the end of the step, while a line printed
    // during Step carries its start.
    bot.Tick(world, o.frameSeconds);
    world.Step(o.frameSeconds);
    simulated += o.frameSeconds;
    watcher.Observe(world);
    fight.Observe(world);
  }

  const LevelWatcher::End wanted = o.fail ? LevelWatcher::End::Failed : LevelWatcher::End::Complete;
  const char* how = watcher.ended() == LevelWatcher::End::Complete ? "completed"
                    : watcher.ended() == LevelWatcher::End::Failed ? "failed"
                                                                   : "did not end in time";
  // Made while the World and the watcher still hold the level's final state.
  const FightReport report = fight.Report(world, watcher, o.chapter, o.seed);
  for (const std::string& line : FightReportLines(report)) print(line);
  print(fmt::format("result: level {} (asked to {}); {} kills, {} checkpoints entered", how, o.fail ? "fail" : "win",
                    watcher.kills(), watcher.checkpointsEntered()));
  bool reported = true;
  if (!o.reportFile.empty()) {
    std::ofstream out(o.reportFile, std::ios::trunc);
    out << FightReportJson(report);
    // Closed before the test because buffered output may fail only when it is flushed. A file that
    // could not be opened leaves the stream failed too, so one test covers both.
    out.close();
    reported = bool(out);
    if (!reported) engine::Log::Errorf("autoplay: the report could not be written to {}", o.reportFile);
  }
  // Called on its own line, not inside the condition below, where a level that ended wrongly would
  // skip the last attempt to save.
  const bool settled = SaveSettled(world.savedState());
  // The wanted end decides, not success in the game: completing the level under --fail returns 1.
  return watcher.ended() == wanted && settled && reported ? 0 : 1;
}

}  // namespace app
