#pragma once
// Watches a running gameplay scene from outside, frame by frame, and prints one line for each event that
// matters to someone following a level: the objective, the gun the player holds, checkpoints, kills,
// destroyed gun parts, mines gone and bombers gone off, the end of the level, stars, the reward, the gun
// warning and every write to the saved state. It also tells when an end sequence is over: a completion
// once its result is saved ("FirstTime" comes last in that batch) and the panel has counted the reward
// up, a failure once the failure panel shows.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/BotTargets.h"
#include "core/ObjectRef.h"

namespace engine {
class World;
}

namespace app {

class LevelWatcher {
 public:
  enum class End { None, Complete, Failed };
  using Print = std::function<void(const std::string& line)>;

  explicit LevelWatcher(Print print) : print_(std::move(print)) {}

  /// Starts watching a level entered after others: the analytics events already logged are theirs.
  void SkipEarlierEvents(engine::World& world);

  /// Looks at the World after a frame and prints what changed since the last look.
  void Observe(engine::World& world);
  /// Takes a write to the saved state (see SavedStateRecorder) and prints it.
  void Saved(std::string_view key, const std::string& value, bool saved);

  /// How the level has ended so far; None while it runs or while its end sequence is still writing.
  End ended() const { return ended_; }
  /// Enemies seen killed (every kind the bot shoots at; gun parts, mines and bombers that went off by
  /// themselves are not kills).
  int kills() const { return kills_; }
  /// Checkpoints seen switching themselves off as the player entered them.
  int checkpointsEntered() const { return entered_; }
  /// True once the failure panel's gun warning showed.
  bool gunWarned() const { return warned_; }
  /// Star images shown on the completion panel.
  int stars() const { return stars_; }

 private:
  struct Tracked {
    BotTarget target;
    std::string label;
  };
  /// Observations between searches for newly woken enemies.
  static constexpr int kSearchEvery = 12;
  void WatchObjective(engine::World& world);
  void WatchCheckpoints(engine::World& world);
  void WatchEnemies(engine::World& world);
  void WatchEnd(engine::World& world);
  void WatchGun(engine::World& world);

  Print print_;
  End ended_ = End::None;
  bool objectiveShown_ = false;
  bool objectiveClosed_ = false;
  std::string gunInHand_;
  std::vector<engine::ObjectRef<engine::GameObject>> checkpoints_;
  std::vector<bool> checkpointOn_;
  std::vector<Tracked> tracked_;
  int observations_ = 0;
  size_t eventsSeen_ = 0;
  bool completeStarted_ = false;
  bool failStarted_ = false;
  bool firstTimeWritten_ = false;
  bool warned_ = false;
  std::vector<bool> starShown_;
  int kills_ = 0;
  int entered_ = 0;
  int stars_ = 0;
};

}  // namespace app
