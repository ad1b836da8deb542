// The scripted player through a running World: which enemy it aims at, when it fires, where its aim
// sends the kit camera's ray, how it walks a level's route, and the watcher that follows a level to its end.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Types.h"
#include "app/autoplay/AimSolver.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/autoplay/HazardAvoidance.h"
#include "app/autoplay/LevelWatcher.h"
#include "app/autoplay/SavedStateRecorder.h"
#include "core/Time.h"
#include "combat/SuicideBomberAI.h"
#include "core/World.h"
#include "device/Device.h"
#include "level/GameManager.h"
#include "level/ObjectivePanelController.h"
#include "scene/SceneManager.h"
#include "scene/TypeRegistry.h"
#include "shooter/CharacterHealth.h"
#include "shooter/CharacterMotor.h"
#include "shooter/Gun.h"
#include "shooter/InputFrame.h"
#include "shooter/ThirdPersonCamera.h"
#include "shooter/ThirdPersonInput.h"
#include "storage/SavedState.h"

namespace {

using app::AutoplayBot;
using app::BotTarget;
using app::LevelWatcher;
using engine::GameObject;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

class BotTest : public ::testing::Test {
 protected:
  BotTest() { app::RegisterAllTypes(engine::TypeRegistry::Global()); }

  /// A World of the fixture assets; a new one replaces the last.
  engine::World& Fresh() {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    world_->SetAssetRoot(TREVANIX_TEST_DATA "/app");
    return *world_;
  }
  engine::World& w() { return *world_; }

  void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::Of(w()).LoadSceneNow(scene)) << scene << " did not load";
  }
  /// Loads the fixture range with only the named objects switched on, and lets it settle.
  void Range(const std::vector<std::string>& shown) { Range("BotRange", shown); }
  /// The same with another fixture range (the hazard range: bombers, mines and a laser beam).
  void Range(const std::string& scene, const std::vector<std::string>& shown) {
    Fresh();
    Load(scene);
    for (const std::string& name : shown) {
      GameObject* go = w().FindByPath(name);
      ASSERT_TRUE(go) << name;
      go->SetActive(true);
    }
    for (int i = 0; i < 3; ++i) w().Step(kFrame);
  }
  /// Saves the level to play and loads a fixture gameplay scene.
  void Gameplay(int chapter, int level) {
    Fresh();
    w().savedState().SetInt("Chapter", chapter);
    w().savedState().SetInt("LevelNo", level);
    Load(chapter == 0 ? "GameplayChapter01" : "GameplayChapter02");
  }
  /// Ticks the bot and steps the World frame by frame until done() or seconds of real time have passed.
  template <class F>
  bool Play(AutoplayBot& bot, double seconds, F done) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      bot.Tick(w(), kFrame);
      w().Step(kFrame);
    }
    return done();
  }
  GameObject* At(const std::string& path) { return w().FindByPath(path); }
  /// The gun at a path; ends the test with a failure naming the path when there is none.
  shooter::Gun& Rifle(const std::string& path) {
    GameObject* go = At(path);
    shooter::Gun* gun = go ? go->GetComponent<shooter::Gun>() : nullptr;
    if (!gun) throw std::runtime_error("no gun at " + path);
    return *gun;
  }
  /// The running level manager; ends the test with a failure when there is none.
  level::GameManager& Manager() {
    level::GameManager* m = level::GameManager::Statics(w()).instance;
    if (!m) throw std::runtime_error("no level manager is active");
    return *m;
  }

  std::unique_ptr<engine::World> world_;
};

TEST_F(BotTest, AimsAtTheNearestEnemyInSightPickedByItsBehaviour) {
  struct Case {
    std::vector<std::string> shown;
    bool some;              // an enemy is aimed at
    BotTarget::Kind kind;   // its kind
    std::string aimed;      // its object, when one object is meant
  };
  using K = BotTarget::Kind;
  const std::vector<Case> cases = {
      // Tagged "Enemy" but nothing fights in it: not an enemy, though nearest.
      {{"Decoy", "DroneOpen"}, true, K::Drone, "DroneOpen/Body"},
      // A kit character counts when it is tagged "Enemy", not otherwise.
      {{"KitFriend", "DroneFar"}, true, K::Drone, "DroneFar/Body"},
      {{"KitEnemy", "DroneOpen"}, true, K::Character, "KitEnemy"},
      // The nearer drone stands behind a wall.
      {{"DroneWalled", "DroneFar"}, true, K::Drone, "DroneFar/Body"},
      {{"DroneOpen", "DroneFar"}, true, K::Drone, "DroneOpen/Body"},
      // A big robot is aimed at by its body while that is in sight, by a gun part while only that is.
      {{"Robot"}, true, K::BigRobot, "Robot/Body"},
      {{"Robot", "LowWall"}, true, K::GunPart, ""},
      {{"Decoy", "KitFriend", "DroneWalled"}, false, K::Drone, ""},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (auto& s : c.shown) shown += s + " ";
    SCOPED_TRACE(shown);
    Range(c.shown);
    AutoplayBot bot;
    bot.Tick(w(), kFrame);
    const BotTarget* aimed = bot.aimedAt();
    if (!c.some) {
      EXPECT_EQ(aimed, nullptr) << (aimed ? aimed->object->path() : "");
      continue;
    }
    ASSERT_NE(aimed, nullptr);
    EXPECT_EQ(aimed->kind, c.kind) << app::KindName(aimed->kind);
    if (!c.aimed.empty()) {
      EXPECT_EQ(aimed->object.get(), At(c.aimed)) << aimed->object->path();
    }
  }
}

TEST_F(BotTest, KillsAnEnemyInSightWithTheKitGunFiringOnlyWhenTheAimIsOnIt) {
  Range({"DroneOpen"});
  AutoplayBot bot;
  bool firedAtOnce = false;
  bot.Tick(w(), kFrame);
  firedAtOnce = bot.firingFrames() > 0;
  w().Step(kFrame);
  ASSERT_TRUE(Play(bot, 4, [&] { return At("DroneOpen/Body") == nullptr; })) << "the drone is still there";
  // The first look turns the aim; the shots follow once the camera's ray rests on the drone, and they hit:
  // a 40-health drone takes two 20-damage shots.
  EXPECT_FALSE(firedAtOnce);
  EXPECT_GE(Rifle("Player/Hand/Rifle").shotsFired(), 2);
  EXPECT_LE(Rifle("Player/Hand/Rifle").shotsFired(), 4);
}

TEST_F(BotTest, NeverFiresAtAnEnemyOutOfSightButWalksTowardsIt) {
  Range({"DroneWalled", "Decoy"});
  AutoplayBot bot;
  const Vector3 start = At("Player")->transform().position();
  const float before = engine::math::Distance(start, At("DroneWalled/Body")->transform().position());
  Play(bot, 1.0, [] { return false; });
  EXPECT_EQ(Rifle("Player/Hand/Rifle").shotsFired(), 0);
  EXPECT_EQ(bot.goal(), At("DroneWalled/Body"));
  const float after = engine::math::Distance(At("Player")->transform().position(), At("DroneWalled/Body")->transform().position());
  EXPECT_LT(after, before - 2.0f);
}

TEST_F(BotTest, AimThroughPutsTheCameraRayOnThePoint) {
  // Ahead, to the side and up, behind and low, far off, and close by over the shoulder.
  const std::vector<Vector3> points = {{0, 1.5f, 10}, {5, 3, 3}, {-8, 0.5f, -6}, {20, 0, 40}, {1.5f, 2, 2.5f}};
  Range({});
  GameObject& player = *At("Player");
  auto& camera = *At("PlayerCamera")->GetComponent<shooter::ThirdPersonCamera>();
  for (const Vector3& p : points) {
    SCOPED_TRACE(testing::Message() << p.x << " " << p.y << " " << p.z);
    shooter::InputFrame frame;
    frame.aimAlong = true;
    frame.aimDirection = app::AimThrough(camera, player.transform().position(), p);
    player.GetComponent<shooter::ThirdPersonInput>()->Give(frame);
    w().Step(kFrame);
    const Vector3 toward = p - camera.aimOrigin();
    const float along = glm::dot(toward, camera.aimDirection());
    EXPECT_GT(along, 0);
    EXPECT_LT(glm::length(toward - along * camera.aimDirection()), 1e-3f);
  }
}

TEST_F(BotTest, ConfirmsTheObjectiveThroughItsOkControlOnceItShows) {
  Gameplay(0, 0);
  AutoplayBot bot;
  auto* panel = level::ObjectivePanelController::Statics(w()).instance;
  ASSERT_NE(panel, nullptr);
  // The objective types itself while the game runs; the bot does not click before the OK control shows.
  bot.Tick(w(), kFrame);
  w().Step(kFrame);
  EXPECT_FALSE(bot.objectiveConfirmed());
  ASSERT_TRUE(Play(bot, 3, [&] { return panel->OkBtn->activeInHierarchy(); }));
  EXPECT_EQ(engine::Time::timeScale(), 0);  // frozen, waiting for the player
  EXPECT_FALSE(level::GameManager::Statics(w()).isAim);
  bot.Tick(w(), kFrame);
  EXPECT_TRUE(bot.objectiveConfirmed());
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(level::GameManager::Statics(w()).isAim);
  EXPECT_FALSE(panel->ObjectivePanel->activeInHierarchy());
}

TEST_F(BotTest, WalksTheCheckpointRouteAlongThePathAroundAWall) {
  Gameplay(0, 0);
  AutoplayBot bot;
  GameObject& checkpoint = *At("Levels/Yard/Route/CP0");
  size_t mostCorners = 0;
  bool crossedWall = false;
  const bool entered = Play(bot, 15, [&] {
    const Vector3 p = Manager().currentPlayer->transform().position();
    // The block stands at x = 5 from z = -6 to 6; the player's capsule is 0.4 m wide.
    crossedWall = crossedWall || (std::abs(p.x - 5) < 0.9f && std::abs(p.z) < 6);
    if (bot.goal() == &checkpoint) mostCorners = std::max(mostCorners, bot.route().corners().size());
    return !checkpoint.activeSelf();
  });
  EXPECT_TRUE(entered) << "CP0 was not entered";
  EXPECT_FALSE(crossedWall);
  EXPECT_GE(mostCorners, 3u) << "the path should bend round the block";
  EXPECT_TRUE(At("Levels/Yard/Group0")->activeSelf()) << "entering CP0 wakes its group";
}

TEST_F(BotTest, StandsStillAtTheEndOfAPathThatCannotReachTheCheckpoint) {
  Gameplay(1, 1);  // the checkpoint is walled in
  AutoplayBot bot;
  Play(bot, 10, [] { return false; });
  GameObject& player = *Manager().currentPlayer;
  const Vector3 settled = player.transform().position();
  Play(bot, 2, [] { return false; });
  EXPECT_LT(engine::math::Distance(player.transform().position(), settled), 0.05f);
  // It went as near as the mesh allows: beside the box around the checkpoint at x = 210.
  EXPECT_LT(engine::math::Distance(settled, Vector3(210, settled.y, 0)), 5.0f);
  EXPECT_TRUE(At("Levels/Sealed/Route/CP0")->activeSelf());
}

class WatchedLevel : public BotTest {
 protected:
  /// Plays a fixture level with the bot and a watcher over a recorded saved state, frame by frame.
  void Watch(int chapter, int level, AutoplayBot::Mode mode, double seconds) {
    Fresh();
    auto recorder = std::make_shared<app::SavedStateRecorder>(std::make_unique<engine::MemorySavedState>());
    w().SetSavedState(recorder);
    w().savedState().SetInt("Chapter", chapter);
    w().savedState().SetInt("LevelNo", level);
    watcher = std::make_unique<LevelWatcher>([this](const std::string& line) { lines.push_back(line); });
    recorder->SetListener(
        [this](std::string_view key, const std::string& value, bool saved) { watcher->Saved(key, value, saved); });
    Load(chapter == 0 ? "GameplayChapter01" : "GameplayChapter02");
    bot = std::make_unique<AutoplayBot>(mode);
    for (double t = 0; t < seconds && watcher->ended() == LevelWatcher::End::None; t += kFrame) {
      bot->Tick(w(), kFrame);
      w().Step(kFrame);
      watcher->Observe(w());
      const bool started = !w().device().analytics().events().empty() &&
                           w().device().analytics().events().back().name.ends_with("_LevelComplete");
      if (started && !completionSeenAt) completionSeenAt = t;
      if (watcher->ended() == LevelWatcher::End::None && started) stillRunningAfterStart = true;
    }
    recorder->SetListener(nullptr);
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& l : lines) n += l.find(text) != std::string::npos;
    return n;
  }

  std::unique_ptr<AutoplayBot> bot;
  std::unique_ptr<LevelWatcher> watcher;
  std::vector<std::string> lines;
  double completionSeenAt = 0;
  bool stillRunningAfterStart = false;
};

TEST_F(WatchedLevel, TheBotClearsTheLevelAndTheWatcherWaitsForTheLastWrite) {
  Watch(0, 0, AutoplayBot::Mode::Win, 60);
  ASSERT_EQ(watcher->ended(), LevelWatcher::End::Complete);
  // The end is told only once the count-up wrote the cash and then "FirstTime".
  EXPECT_TRUE(stillRunningAfterStart);
  EXPECT_EQ(w().savedState().GetInt("FirstTime", 0), 1);
  EXPECT_EQ(w().savedState().GetInt("TotalCash", 0), 800 + 100 * (watcher->stars() - 1));
  EXPECT_EQ(watcher->kills(), 1);
  EXPECT_EQ(watcher->checkpointsEntered(), 1);
  EXPECT_EQ(Count("checkpoint 0 'CP0' entered: group of 1"), 1);
  EXPECT_EQ(Count("enemy killed: drone Group0/Drone/Body"), 1);
  EXPECT_EQ(Count("saved TotalCash = "), 1);
  EXPECT_EQ(Count("saved FirstTime = 1"), 1);
  EXPECT_EQ(Count("stars: "), 1);
  EXPECT_GT(bot->firingFrames(), 0);
}

TEST_F(WatchedLevel, TheFailingBotNeverFiresAndTheWatcherSeesTheFailurePanel) {
  Watch(0, 0, AutoplayBot::Mode::Fail, 200);
  ASSERT_EQ(watcher->ended(), LevelWatcher::End::Failed);
  EXPECT_EQ(bot->firingFrames(), 0);
  EXPECT_EQ(Rifle("Players/Player0/RightHand/Rifle").shotsFired(), 0);
  EXPECT_EQ(watcher->kills(), 0);
  EXPECT_TRUE(Manager().MissionFailPanel->activeInHierarchy());
  EXPECT_LE(Manager().currentPlayer->GetComponent<shooter::CharacterHealth>()->health(), 0);
  EXPECT_FALSE(w().savedState().HasKey("TotalCash"));
  EXPECT_EQ(Count("level failed: play time"), 1);
}


TEST_F(BotTest, BombersComeFirstAndMinesLast) {
  struct Case {
    std::vector<std::string> shown;
    std::string aimed;
  };
  const std::vector<Case> cases = {
      // The bomber is a few metres farther than the drone: it is still the one shot first.
      {{"DroneOpen", "Bomber"}, "Bomber"},
      // A mine nearer than the drone waits until nothing else is in sight.
      {{"DroneOpen", "Mine"}, "DroneOpen/Body"},
      {{"Mine"}, "Mine"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aimed);
    Range("HazardRange", c.shown);
    AutoplayBot bot;
    bot.Tick(w(), kFrame);
    ASSERT_NE(bot.aimedAt(), nullptr);
    EXPECT_EQ(bot.aimedAt()->object.get(), At(c.aimed)) << bot.aimedAt()->object->path();
  }
}

TEST_F(BotTest, ShootsABomberBeforeItGetsClose) {
  Range("HazardRange", {"Bomber"});
  engine::ObjectRef<combat::SuicideBomberAI> bomber = At("Bomber")->GetComponent<combat::SuicideBomberAI>();
  AutoplayBot bot;
  bool countedDown = false;
  ASSERT_TRUE(Play(bot, 8, [&] {
    if (bomber && bomber->counting()) countedDown = true;
    return !bomber;
  })) << "the bomber is still there";
  EXPECT_FALSE(countedDown) << "it never came within 4 m";
  EXPECT_EQ(At("Player")->GetComponent<shooter::CharacterHealth>()->health(), 100000);
}

TEST_F(BotTest, WaitsBeforeABeamThatIsOnAndWalksRoundMines) {
  const Vector3 north(0, 0, 1);
  struct Case {
    std::vector<std::string> shown;
    Vector3 from;
    bool stops;       // the walk comes back zero
    bool bentAway;    // the walk turns away from the mine ahead
  };
  const std::vector<Case> cases = {
      {{}, {0, 0, 0}, false, false},
      {{"Beam"}, {0, 0, 0.5f}, true, false},     // the beam at z = 2 lies just ahead
      {{"Beam"}, {0, 0, -3}, false, false},      // still far enough
      {{"Beam"}, {0, 0, 2}, false, false},       // inside it already: out, not stuck
      {{"MineAhead"}, {0.3f, 0, 0.5f}, false, true},
      {{"MineAhead"}, {0, 0, 4.5f}, false, false},  // behind the walker
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.z << (c.shown.empty() ? "" : " " + c.shown[0]));
    Range("HazardRange", c.shown);
    const Vector3 walk = app::AvoidHazards(w(), nullptr, c.from, north);
    if (c.stops) {
      EXPECT_EQ(walk, Vector3(0));
      continue;
    }
    ASSERT_NEAR(glm::length(walk), 1, 1e-4f);
    if (c.bentAway) {
      EXPECT_GT(walk.x, 0.2f) << "it passes the mine on its own side";
    } else {
      EXPECT_NEAR(glm::dot(walk, north), 1, 1e-4f);
    }
  }
  // Once the beam is off the way is free.
  Range("HazardRange", {"Beam"});
  At("Beam")->SetActive(false);
  EXPECT_EQ(app::AvoidHazards(w(), nullptr, {0, 0, 0.5f}, north), north);
}

}  // namespace
