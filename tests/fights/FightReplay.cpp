// Plays the frozen levels again and holds each fight to the one recorded for it. For every level of both
// chapters of the fixture's gameplay scenes and every seed asked for, `trevanix autoplay --report` runs
// in a process of its own, several side by side, on a fresh save; its report is compared with the
// recorded one (app::CompareFights). With --record it writes the recorded reports instead.
//
//   fight_replay --trevanix BIN --fixtures DIR [--seeds FIRST-LAST] [--jobs N] [--record]
//
// DIR holds levels/ (the asset folder played) and reports/ (chapterC-levelL-seedS.json). It prints one
// line per run and "N passed, N failed"; it exits 0 when every run kept to its record (or was recorded).
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Services.h"
#include "app/Types.h"
#include "app/autoplay/Autoplay.h"
#include "app/autoplay/FightComparison.h"
#include "app/autoplay/FightReport.h"
#include "core/Log.h"
#include "core/World.h"
#include "level/GameManager.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "storage/SavedState.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Run {
  int chapter = 0;
  int level = 0;
  int seed = 0;
  std::string name() const { return fmt::format("chapter{}-level{}-seed{}", chapter, level, seed); }
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The levels of a chapter as the game counts them: its scene loaded, its level manager asked.
int LevelCount(const std::string& assets, int chapter) {
  engine::World world;
  world.SetAssetRoot(assets);
  world.SetSavedState(std::make_shared<engine::MemorySavedState>());
  app::UseNavigationCache(world);
  if (!engine::SceneManager::Of(world).LoadSceneNow(app::GameplaySceneOf(chapter))) return 0;
  const level::GameManager* manager = level::GameManager::Statics(world).instance;
  return manager ? manager->levelCount() : 0;
}

// The run's environment: home and data folders in the scratch folder, so no user's save is touched,
// and no asset folder but the one on the command line.
std::vector<std::string> Environment(const fs::path& scratch) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (v.starts_with("HOME=") || v.starts_with("XDG_DATA_HOME=") || v.starts_with("TREVANIX_ASSETS=")) continue;
    env.emplace_back(v);
  }
  env.push_back("HOME=" + scratch.string());
  env.push_back("XDG_DATA_HOME=" + scratch.string());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

/// Starts one autoplay run, its output to its log in the scratch folder; the process id, or -1.
pid_t Start(const std::string& trevanix, const std::string& levels, const fs::path& scratch, const Run& run,
            std::vector<std::string>& env) {
  const fs::path base = scratch / run.name();
  std::vector<std::string> args = {trevanix, "autoplay", "--chapter", std::to_string(run.chapter),
                                   "--level", std::to_string(run.level), "--seed", std::to_string(run.seed),
                                   "--save", base.string() + ".db", "--assets", levels,
                                   "--report", base.string() + ".json"};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const std::string log = base.string() + ".log";
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> argv = Pointers(args), envp = Pointers(env);
  pid_t pid = -1;
  const int failed = posix_spawn(&pid, trevanix.c_str(), &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  return failed ? -1 : pid;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Plays the frozen levels again and compares each fight with the recorded one"};
  std::string trevanix, fixtures, seeds = "1-5";
  int jobs = 4;
  bool record = false;
  cli.add_option("--trevanix", trevanix, "The trevanix program")->required();
  cli.add_option("--fixtures", fixtures, "Folder with levels/ and reports/")->required();
  cli.add_option("--seeds", seeds, "Seeds to play, FIRST-LAST (default 1-5)");
  cli.add_option("--jobs", jobs, "Runs side by side (default 4)")->check(CLI::PositiveNumber);
  cli.add_flag("--record", record, "Write the reports instead of comparing with them");
  CLI11_PARSE(cli, argc, argv);

  int firstSeed = 0, lastSeed = -1;
  if (std::sscanf(seeds.c_str(), "%d-%d", &firstSeed, &lastSeed) != 2 || firstSeed > lastSeed) {
    std::fprintf(stderr, "--seeds: expected FIRST-LAST, got '%s'\n", seeds.c_str());
    return 2;
  }
  const std::string levels = (fs::path(fixtures) / "levels").string();
  const fs::path reports = fs::path(fixtures) / "reports";

  app::RegisterAllTypes(engine::TypeRegistry::Global());
  engine::Log::SetConsole(false);
  std::deque<Run> queue;
  for (int chapter = 0; chapter < 2; ++chapter) {
    const int count = LevelCount(levels, chapter);
    if (count == 0) {
      std::fprintf(stderr, "%s: chapter %d has no levels to play\n", levels.c_str(), chapter);
      return 2;
    }
    for (int level = 0; level < count; ++level)
      for (int seed = firstSeed; seed <= lastSeed; ++seed) queue.push_back({chapter, level, seed});
  }
  engine::Log::SetConsole(true);

  const fs::path scratch = fs::temp_directory_path() / fmt::format("trevanix-fights-{}", ::getpid());
  fs::create_directories(scratch);
  if (record) fs::create_directories(reports);
  std::vector<std::string> env = Environment(scratch);
  const auto began = std::chrono::steady_clock::now();

  int passed = 0, failed = 0;
  std::map<pid_t, Run> running;
  auto finish = [&](const Run& run, int status) {
    const fs::path base = scratch / run.name();
    const std::string code = WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : "killed";
    std::string error;
    const std::optional<app::FightReport> now = app::ParseFightReport(ReadFile(base.string() + ".json"), &error);
    std::vector<std::string> problems;
    if (!now) {
      problems.push_back(fmt::format("no report (exit {}; {}): see {}.log", code, error, base.string()));
    } else if (record) {
      fs::copy_file(base.string() + ".json", reports / (run.name() + ".json"), fs::copy_options::overwrite_existing);
    } else {
      const fs::path file = reports / (run.name() + ".json");
      const std::optional<app::FightReport> was = app::ParseFightReport(ReadFile(file), &error);
      if (!was) problems.push_back(fmt::format("no recorded report {}: {}", file.string(), error));
      else problems = app::CompareFights(*was, *now);
    }
    if (problems.empty()) {
      ++passed;
      std::printf("%s: %s\n", run.name().c_str(), record ? "recorded" : "the fight as recorded");
    } else {
      ++failed;
      std::printf("%s: FAILED\n", run.name().c_str());
      for (const std::string& p : problems) std::printf("  %s\n", p.c_str());
    }
    std::fflush(stdout);
  };
  while (!queue.empty() || !running.empty()) {
    while (!queue.empty() && int(running.size()) < jobs) {
      const Run run = queue.front();
      queue.pop_front();
      const pid_t pid = Start(trevanix, levels, scratch, run, env);
      if (pid < 0) {
        ++failed;
        std::printf("%s: FAILED\n  %s could not be started: %s\n", run.name().c_str(), trevanix.c_str(),
                    std::strerror(errno));
        continue;
      }
      running.emplace(pid, run);
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    if (done < 0) break;
    auto it = running.find(done);
    if (it == running.end()) continue;
    const Run run = it->second;
    running.erase(it);
    finish(run, status);
  }

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("%d runs in %.1f s, %d side by side\n", passed + failed, seconds, jobs);
  if (failed == 0) {
    fs::remove_all(scratch);
  } else {
    std::printf("the runs' logs and reports are kept in %s\n", scratch.string().c_str());
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
