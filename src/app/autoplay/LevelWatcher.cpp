/*
 * Turns polled game state into one-time events: each Watch method compares the World with what it
 * remembered from the last look, prints the difference and updates its memory. Observe runs them
 * in a fixed order. The end of a level is pieced together from several sources: Saved notes the
 * "FirstTime" write, the analytics log tells of completion or failure, and WatchEnd joins these
 * with the panels to set ended_. A watcher started after earlier levels needs SkipEarlierEvents
 * before its first Observe, or their end events would be taken for this level's.
 */
#include "app/autoplay/LevelWatcher.h"

#include <fmt/format.h>

#include "combat/CustomDamageController.h"
#include "combat/SuicideBomberAI.h"
#include "core/World.h"
#include "device/Device.h"
#include "level/CheckpointActionsController.h"
#include "level/GameManager.h"
#include "level/ObjectivePanelController.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterWeapons.h"
#include "shooter/Gun.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace app {

namespace {

// Null without a manager. Observe checks that once for all the Watch methods, which dereference
// the result unchecked.
level::GameManager* Manager(engine::World& world) { return level::GameManager::Statics(world).instance; }

engine::GameObject* LevelRoot(const level::GameManager& m, engine::World& world) {
  engine::Transform* t = m.Levels ? m.Levels->transform().GetChild(level::GameManager::Statics(world).levelNo) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

// Path below the level root, which is what names an enemy to someone who knows the level.
std::string Below(const engine::GameObject& go, const engine::GameObject* root) {
  // Walks up the parents and stops short of root: a "Drone" under "Wave1" under the root gives
  // "Wave1/Drone". With a null root the path runs up to the topmost parent.
  std::string path = go.name();
  for (const engine::Transform* t = go.transform().parent(); t && (!root || &t->gameObject() != root); t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// The size test must come first: for a shorter s the subtraction would wrap round and substr would
// throw.
bool EndsWith(std::string_view s, std::string_view tail) { return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail; }

}  // namespace

// The "FirstTime" write counts even when it was only kept in memory, so a run that does not save
// can still reach End::Complete.
void LevelWatcher::Saved(std::string_view key, const std::string& value, bool saved) {
  print_(saved ? fmt::format("saved {} = {}", key, value) : fmt::format("not saved {} = {} (kept in memory)", key, value));
  if (key == "FirstTime") firstTimeWritten_ = true;
}

void LevelWatcher::Observe(engine::World& world) {
  if (!Manager(world)) return;
  WatchObjective(world);
  WatchGun(world);
  // Kills first: the kill that clears a group is what switches the next checkpoint on.
  WatchEnemies(world);
  WatchCheckpoints(world);
  WatchEnd(world);
}

// Closing is looked for only after the OK button has been seen, so a panel that has not opened yet
// is not taken for a confirmed one.
void LevelWatcher::WatchObjective(engine::World& world) {
  level::ObjectivePanelController* panel = level::ObjectivePanelController::Statics(world).instance;
  if (!panel) return;
  engine::GameObject* ok = panel->OkBtn.get();
  if (!objectiveShown_ && ok && ok->activeInHierarchy()) {
    objectiveShown_ = true;
    print_(fmt::format("objective shown: \"{}\"", panel->ObjText ? panel->ObjText->text : std::string()));
  } else if (objectiveShown_ && !objectiveClosed_ && !(panel->ObjectivePanel && panel->ObjectivePanel->activeInHierarchy())) {
    objectiveClosed_ = true;
    print_("objective confirmed");
  }
}

// Guns are told apart by name, so a swap between two of the same name prints nothing. An emptied
// hand is remembered silently, and taking the same gun again prints it again.
void LevelWatcher::WatchGun(engine::World& world) {
  const engine::GameObject* player = Manager(world)->currentPlayer.get();
  const shooter::Gun* gun = player ? shooter::CharacterWeapons::GunInRightHand(*player) : nullptr;
  const std::string name = gun ? gun->gameObject().name() : std::string();
  if (name == gunInHand_) return;
  gunInHand_ = name;
  if (gun) print_(fmt::format("gun in hand: {}", name));
}

void LevelWatcher::WatchCheckpoints(engine::World& world) {
  level::GameManager& m = *Manager(world);
  const int levelNo = level::GameManager::Statics(world).levelNo;
  // The list is read while checkpoints_ is still empty, and each starts with its present state, so
  // one already on is not reported as switched on.
  if (checkpoints_.empty() && levelNo >= 0 && levelNo < int(m.LevelWayoints.size()))
    if (engine::GameObject* list = m.LevelWayoints[size_t(levelNo)].get())
      for (engine::Transform* child : list->transform().children()) {
        checkpoints_.emplace_back(&child->gameObject());
        checkpointOn_.push_back(child->gameObject().activeSelf());
      }
  for (size_t i = 0; i < checkpoints_.size(); ++i) {
    engine::GameObject* cp = checkpoints_[i].get();
    const bool on = cp && cp->activeSelf();
    if (on == checkpointOn_[i]) continue;
    checkpointOn_[i] = on;
    const std::string name = cp ? cp->name() : std::string("?");
    if (on) {
      print_(fmt::format("checkpoint {} '{}' switched on", i, name));
      continue;
    }
    ++entered_;
    auto* actions = cp ? cp->GetComponent<level::CheckpointActionsController>() : nullptr;
    print_(fmt::format("checkpoint {} '{}' entered: group of {}", i, name, actions ? actions->EnemyCountToKill : 0));
  }
}

// Searches on observations 0, 12, 24 and so on, counting only those with a player. Targets already
// tracked are recognised by their behaviour, so later searches do not add them twice.
void LevelWatcher::WatchEnemies(engine::World& world) {
  level::GameManager& m = *Manager(world);
  const engine::GameObject* player = m.currentPlayer.get();
  const engine::GameObject* root = LevelRoot(m, world);
  if (player && observations_++ % kSearchEvery == 0)
    for (const BotTarget& t : FindTargets(world, *player, root)) {
      bool known = false;
      for (const Tracked& k : tracked_) known = known || k.target.behaviour == t.behaviour.get();
      if (!known) tracked_.push_back({t, Below(*t.object, root)});
    }
  // The index moves on only past a living target: erasing shifts the next one into the same place,
  // and t must not be used after that.
  for (size_t i = 0; i < tracked_.size();) {
    const Tracked& t = tracked_[i];
    if (Alive(t.target)) {
      ++i;
      continue;
    }
    if (t.target.kind == BotTarget::Kind::GunPart) {
      // A part that goes with its robot was not shot off.
      auto* part = static_cast<combat::CustomDamageController*>(t.target.behaviour.get());
      if (part && part->dead()) print_(fmt::format("gun part destroyed: {}", t.label));
    } else if (t.target.kind == BotTarget::Kind::Mine) {
      // Shot apart or set off by the player: it is gone from the way either way, and never counted.
      print_(fmt::format("mine gone: {}", t.label));
    } else if (auto* bomber = dynamic_cast<combat::SuicideBomberAI*>(t.target.behaviour.get()); bomber && bomber->detonated()) {
      // It went off by itself: nobody killed it.
      print_(fmt::format("suicide bomber went off: {}", t.label));
    } else {
      ++kills_;
      print_(fmt::format("enemy killed: {} {} (kills {}, group count {} of {})", KindName(t.target.kind), t.label,
                         kills_, m.enemyCount, m.TotalEnemies));
    }
    tracked_.erase(tracked_.begin() + std::ptrdiff_t(i));
  }
}

void LevelWatcher::SkipEarlierEvents(engine::World& world) {
  eventsSeen_ = world.device().analytics().events().size();
}

void LevelWatcher::WatchEnd(engine::World& world) {
  level::GameManager& m = *Manager(world);
  const auto& events = world.device().analytics().events();
  // The cursor outlives the call, so each event is handled once however often WatchEnd runs.
  for (; eventsSeen_ < events.size(); ++eventsSeen_) {
    const std::string& name = events[eventsSeen_].name;
    auto* health = m.currentPlayer ? m.currentPlayer->GetComponent<shooter::CharacterHealth>() : nullptr;
    if (EndsWith(name, "_LevelComplete")) {
      completeStarted_ = true;
      print_(fmt::format("level complete: play time {:.2f} s, health {:.0f}", m.gameplayTime, health ? health->health() : 0.0f));
    } else if (EndsWith(name, "_LevelFail")) {
      failStarted_ = true;
      print_(fmt::format("level failed: play time {:.2f} s", m.gameplayTime));
    }
  }
  if (!warned_ && m.GunWarningTextObj && m.GunWarningTextObj->activeSelf()) {
    warned_ = true;
    print_("gun warning shown");
  }
  starShown_.resize(m.Stars.size(), false);
  for (size_t i = 0; i < m.Stars.size(); ++i) {
    const bool on = m.Stars[i] && m.Stars[i]->gameObject().activeInHierarchy();
    if (on && !starShown_[i]) {
      starShown_[i] = true;
      ++stars_;
      print_(fmt::format("star {} earned", i + 1));
    }
  }
  // Once set, the end stays as it is; the gun warning and stars above are still watched on later
  // looks.
  if (ended_ != End::None) return;
  // The event and the write are latched and may come on different looks, in either order; the
  // reward count is asked afresh each time.
  if (completeStarted_ && firstTimeWritten_ && m.rewardCounted()) {
    ended_ = End::Complete;
    print_(fmt::format("stars: {} of 3", stars_));
    print_(fmt::format("reward: {}", m.TotalReward ? m.TotalReward->text : std::string("?")));
  } else if (failStarted_ && m.MissionFailPanel && m.MissionFailPanel->activeInHierarchy()) {
    ended_ = End::Failed;
    print_("failure panel shown");
  }
}

}  // namespace app
