#pragma once
// The scripted player: before every frame it looks at the scene as a player would see it and gives the
// player character's ThirdPersonInput one InputFrame. It confirms the objective panel through UiInput
// once its OK control shows, walks the level's checkpoint route along navigation-mesh corners, turns its
// aim towards the nearest enemy in sight, fires while the camera's aim ray rests on an enemy, and
// reloads in quiet moments. In the failing mode it walks the route without ever firing and, with no
// checkpoint to walk to, goes to stand near the enemies until it dies.
#include <vector>

#include "app/autoplay/BotTargets.h"
#include "app/autoplay/RouteFollower.h"
#include "core/Math.h"
#include "core/ObjectRef.h"

namespace engine {
class World;
}

namespace level {
class GameManager;
}

namespace app {

class AutoplayBot {
 public:
  enum class Mode { Win, Fail };

  /// Degrees per real second the bot turns its aim at most.
  static constexpr float kTurnSpeed = 540;
  /// Metres: an enemy in sight closer than this is fought from where the bot stands.
  static constexpr float kFightRange = 30;
  /// Metres from an enemy out of sight at which the bot stops walking to it and circles it instead.
  static constexpr float kCloseIn = 2.5f;
  /// Ticks with an enemy in sight that the aim never lines up on (a wall behind the player keeps
  /// bringing the camera in and out) after which the bot steps aside for kStepAsideTicks.
  static constexpr int kAimStuckTicks = 45;
  static constexpr int kStepAsideTicks = 30;
  /// Ticks the bot stays on the enemy it aims at after last seeing it, while another is in sight.
  static constexpr int kHoldTicks = 20;
  /// Metres from the nearest enemy at which the failing bot stands.
  static constexpr float kStandNear = 5;
  /// Ticks between full searches for enemies (newly woken groups); in between the known ones are followed.
  static constexpr int kSearchTicks = 12;
  /// Metres the camera's aim ray may pass beside an enemy's aim point for the bot to fire.
  static constexpr float kFireTolerance = 0.25f;

  explicit AutoplayBot(Mode mode = Mode::Win) : mode_(mode) {}

  /// Looks at the World as the last frame left it and gives the input for the coming frame of
  /// frameSeconds real seconds. Call before every World::Step.
  void Tick(engine::World& world, double frameSeconds);

  /// Whether the bot plays to win or to fail.
  Mode mode() const { return mode_; }
  /// The player character driven by the last Tick; null when there was none.
  engine::GameObject* player() const { return player_.get(); }
  /// The enemies as the last Tick saw them, nearest first.
  const std::vector<BotTarget>& targets() const { return targets_; }
  /// The enemy aimed at in the last Tick (an entry of targets()); null when none was in sight.
  const BotTarget* aimedAt() const { return aimed_ < 0 ? nullptr : &targets_[size_t(aimed_)]; }
  /// What the last Tick walked to: a checkpoint or an enemy; null when it stood still.
  engine::GameObject* goal() const { return goal_.get(); }
  /// The route being walked.
  const RouteFollower& route() const { return route_; }
  /// True once the bot has clicked the objective's OK control.
  bool objectiveConfirmed() const { return confirmed_; }
  /// Frames in which the bot held the fire input.
  int firingFrames() const { return firingFrames_; }

 private:
  void ConfirmObjective(engine::World& world);
  /// Where to walk this frame: to the current checkpoint, else towards the nearest enemy unless one in
  /// sight is close enough to fight from here. Sets goal_.
  engine::Vector3 Walk(engine::World& world, level::GameManager* manager, engine::Vector3 position, const BotTarget* pick);
  engine::GameObject* FindPlayer(engine::World& world) const;

  Mode mode_;
  engine::ObjectRef<engine::GameObject> player_;
  engine::ObjectRef<engine::GameObject> goal_;
  std::vector<BotTarget> targets_;
  int aimed_ = -1;
  RouteFollower route_;
  double clock_ = 0;  // real seconds the bot has been ticking
  int ticks_ = 0;
  bool confirmed_ = false;
  int firingFrames_ = 0;
  engine::ObjectRef<engine::GameObject> held_;  // the enemy aimed at, and the tick it was last in sight
  int heldSeen_ = 0;
  int unaimedTicks_ = 0;  // ticks in a row with an enemy in sight and no shot
  int stepAside_ = 0;     // ticks left of stepping aside, and the side (+1 or -1)
  int stepSide_ = 1;
};

}  // namespace app
