// Scene replacement: at once, at the end of the frame, reloads, background loads with held activation,
// the scene-loaded notification, and what survives a load.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/scene/SceneTestTypes.h"
#include "scene/SceneManager.h"

namespace scenetest {
namespace {

using Lines = std::vector<std::string>;

/// Asks for a scene load from inside its first Update, as game code does.
class SceneSwitcher : public Component {
 public:
  // Empty means there is nothing to ask for, so the component stays idle until a test sets a scene
  // name.
  std::string Next;

 protected:
  void Update() override {
    if (Next.empty()) return;
    // The exchange empties Next as it hands the name over, so a later Update would not ask a
    // second time.
    SceneManager::Of(world()).LoadScene(std::exchange(Next, ""));
    // Looking for AlphaRoot straight after the request tells a load put off to the end of the
    // frame from one done inside the call.
    Note(world().FindByPath("AlphaRoot") ? "asked, Alpha still there" : "asked, Alpha gone");
  }
};

/// Leaves debris behind when it goes, as an exploding object does.
class DebrisMaker : public Component {
 protected:
  // Runs while the old scene is being taken down, so the new object appears after the removal has
  // already begun.
  void OnDestroy() override { world().CreateObject("Debris"); }
};

// Each test starts with Alpha awake, started and one frame old. The journal already holds Alpha's
// lines and "loaded Alpha" by then, so tests that compare or count from a clean state clear it
// first.
class SceneManagerTest : public SceneTest {
 protected:
  // The base class builds the world before this reference is bound to that world's manager. The
  // listener is added here, ahead of SetUp, so that it hears the very first load too.
  SceneManagerTest() : scenes(SceneManager::Of(world)) {
    scenes.AddSceneLoaded([](const std::string& name) { Note("loaded " + name); });
  }
  void SetUp() override {
    ASSERT_TRUE(scenes.LoadSceneNow("Alpha"));
    // Start runs in a Step and not in the load, so this frame is what gets Alpha's Start calls and
    // routine going.
    world.Step(0.02);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(0.02);
  }
  SceneManager& scenes;
};

TEST_F(SceneManagerTest, LoadNowReplacesTheSceneAndNotifiesAfterTheNewOneWakes) {
  Journal().clear();
  ASSERT_TRUE(scenes.LoadSceneNow("Beta"));
  // Every OnDisable of the old scene comes before its first OnDestroy, parent before child, and
  // only then does the new scene wake. "sees 2" follows from the counter in the world's statics:
  // Alpha took 1 in SetUp.
  EXPECT_EQ(Journal(), (Lines{"AlphaRoot OnDisable", "AlphaChild OnDisable", "AlphaRoot OnDestroy",
                              "AlphaChild OnDestroy", "BetaRoot Awake", "BetaRoot OnEnable", "BetaRoot sees 2",
                              "loaded Beta"}));
  EXPECT_EQ(world.FindByPath("AlphaRoot"), nullptr);
  EXPECT_EQ(scenes.activeSceneName(), "Beta");
  world.Step(0.02);
  // The listener runs between Awake and Start. "loaded Beta" is at index 7, and a missing Start
  // would give -1, so this also fails if Start never came.
  EXPECT_GT(IndexOf("BetaRoot Start"), IndexOf("loaded Beta"));
}

TEST_F(SceneManagerTest, ObjectsMadeWhileTheOldSceneGoesDoNotSurviveTheLoad) {
  // The load itself triggers this component's OnDestroy, which creates Debris halfway through the
  // replacement.
  world.FindByPath("AlphaRoot")->AddComponent<DebrisMaker>();
  ASSERT_TRUE(scenes.LoadSceneNow("Beta"));
  EXPECT_EQ(world.FindByPath("Debris"), nullptr);
  EXPECT_NE(world.FindByPath("BetaRoot"), nullptr);
}

TEST_F(SceneManagerTest, LoadSceneReplacesAtTheEndOfTheFrameAndEndsOldRoutines) {
  // The reference turns false once its object is destroyed, so it can be tested after the load
  // where a plain pointer would dangle.
  ObjectRef<Probe> alpha = Get<Probe>("AlphaRoot");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(world.routineCount(), 1u);
  world.CreateObject("Switch").AddComponent<SceneSwitcher>()->Next = "Beta";
  Journal().clear();
  world.Step(0.02);
  // Probe notes only its first Update, which passed in SetUp, so the switcher's line comes first
  // in the cleared journal.
  EXPECT_EQ(Journal().front(), "asked, Alpha still there");
  EXPECT_LT(IndexOf("AlphaRoot OnDisable"), IndexOf("AlphaRoot OnDestroy"));
  EXPECT_LT(IndexOf("AlphaRoot OnDestroy"), IndexOf("BetaRoot Awake"));
  EXPECT_FALSE(alpha);
  EXPECT_EQ(world.FindByPath("Switch"), nullptr) << "objects made at run time belong to the scene";
  EXPECT_EQ(world.routineCount(), 0u) << "the old scene's routine ended with it";
  EXPECT_EQ(Noted("loaded Beta"), 1);
  // Beta wakes at the end of this frame, too late for the frame's Start calls, which therefore
  // come with the next Step.
  EXPECT_EQ(Noted("BetaRoot Start"), 0);
  world.Step(0.02);
  EXPECT_EQ(Noted("BetaRoot Start"), 1);
}

TEST_F(SceneManagerTest, ReloadGivesFreshObjectsWithTheFilesValues) {
  ObjectRef<Probe> first = Get<Probe>("AlphaRoot");
  // A value that differs from the file's, so that an object reused by the reload would give itself
  // away.
  first->Value = 42;
  Journal().clear();
  scenes.ReloadActiveScene();
  world.Step(0.02);
  EXPECT_FALSE(first);
  Probe* again = Get<Probe>("AlphaRoot");
  ASSERT_NE(again, nullptr);
  // Probe's own default is 0, so 1 shows that the fields were read from the scene data again and
  // not merely reset.
  EXPECT_EQ(again->Value, 1);
  EXPECT_EQ(Noted("AlphaRoot OnDestroy"), 1);
  EXPECT_EQ(Noted("AlphaRoot Awake"), 1);
  EXPECT_EQ(Noted("loaded Alpha"), 1);
  EXPECT_EQ(scenes.activeSceneName(), "Alpha");
}

TEST_F(SceneManagerTest, HeldBackgroundLoadStopsAtNinetyPercentUntilAllowed) {
  ObjectRef<Probe> alpha = Get<Probe>("AlphaRoot");
  auto op = scenes.LoadSceneAsync("Beta");
  // Must be set before the next Step, because an unheld load goes on to replace the scene within a
  // few frames.
  op->allowSceneActivation = false;
  Journal().clear();
  float last = op->progress();
  // Well beyond the three frames in which an unheld load finishes, so the later rounds really show
  // the load waiting.
  const int held = 12;
  for (int i = 1; i <= held; ++i) {
    // Read before the Step so that exactly one Update per frame can be checked: the load neither
    // stalls nor doubles the old scene's frames.
    int updates = alpha->updates;
    world.Step(0.02);
    SCOPED_TRACE(i);
    EXPECT_GE(op->progress(), last) << "progress never falls";
    EXPECT_LE(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    // Fatal, because the next line reads through the reference.
    ASSERT_TRUE(alpha) << "the old scene runs on meanwhile";
    EXPECT_EQ(alpha->updates, updates + 1);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // The waiting scene cannot be found by path and has had no Awake, so game code sees only the old
  // scene until activation.
  EXPECT_EQ(world.FindByPath("BetaRoot"), nullptr);
  EXPECT_EQ(Noted("BetaRoot Awake"), 0);
  EXPECT_EQ(Noted("loaded Beta"), 0);

  op->allowSceneActivation = true;
  // One Step after permission is enough: the old scene goes, the new one wakes, listeners hear of
  // it and progress moves from 0.9 to 1.
  world.Step(0.02);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(alpha);
  EXPECT_NE(world.FindByPath("BetaRoot"), nullptr);
  EXPECT_EQ(Noted("loaded Beta"), 1);
  EXPECT_EQ(scenes.activeSceneName(), "Beta");
}

TEST_F(SceneManagerTest, BackgroundLoadOfABadSceneFailsAndKeepsTheOldOne) {
  // A scene that is not there, one that does not build, and a name that climbs out of its folder
  // are all refused in the same way.
  for (const char* name : {"Missing", "bad/UnknownType", "../scenes/Beta"}) {
    SCOPED_TRACE(name);
    log.Clear();
    // Counted before the attempt, so that half-built objects left behind would show up as a
    // difference.
    size_t objects = world.objectCount();
    auto op = scenes.LoadSceneAsync(name);
    Frames(4);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    // A failed load is done but never reaches full progress, so code that waits on isDone must
    // also ask failed.
    EXPECT_LT(op->progress(), 1.0f);
    EXPECT_FALSE(scenes.lastErrors().empty());
    EXPECT_GT(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_NE(world.FindByPath("AlphaRoot"), nullptr);
    EXPECT_EQ(scenes.activeSceneName(), "Alpha");
  }
}

TEST_F(SceneManagerTest, BadSceneAskedForByNameKeepsTheOldOne) {
  for (const char* name : {"Missing", "../scenes/Beta", "", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    log.Clear();
    EXPECT_FALSE(scenes.LoadSceneNow(name));
    // The same name goes through the deferred path as well, whose refusal comes no later than the
    // end of the next Step.
    scenes.LoadScene(name);
    world.Step(0.02);
    EXPECT_GT(log.Count(LogLevel::Error), 0);
    EXPECT_NE(world.FindByPath("AlphaRoot"), nullptr);
  }
  EXPECT_EQ(Noted("loaded Beta"), 0);
  // The journal has not been cleared since SetUp, so zero means the old scene was never taken
  // down, not even for a moment.
  EXPECT_EQ(Noted("AlphaRoot OnDestroy"), 0);
}

TEST_F(SceneManagerTest, SceneLoadedFiresAfterEveryKindOfLoad) {
  Journal().clear();
  scenes.LoadScene("Beta");
  world.Step(0.02);
  scenes.ReloadActiveScene();
  world.Step(0.02);
  auto op = scenes.LoadSceneAsync("Alpha");
  Frames(3);
  EXPECT_TRUE(op->isDone()) << "an unheld background load is done within three frames";
  ASSERT_TRUE(scenes.LoadSceneNow("Beta"));
  Lines loads;
  for (auto& line : Journal())
    if (line.starts_with("loaded ")) loads.push_back(line);
  // The second "loaded Beta" comes from the reload, which notifies like any other load. The four
  // entries stand for the deferred, reload, background and immediate paths in turn.
  EXPECT_EQ(loads, (Lines{"loaded Beta", "loaded Beta", "loaded Alpha", "loaded Beta"}));

  int id = scenes.AddSceneLoaded([](const std::string&) { Note("second listener"); });
  // Removal goes by the id that adding returned, and takes effect before the next load.
  scenes.RemoveSceneLoaded(id);
  ASSERT_TRUE(scenes.LoadSceneNow("Alpha"));
  EXPECT_EQ(Noted("second listener"), 0);
}

TEST_F(SceneManagerTest, KeptObjectsSurviveLoadsAndKeepRunning) {
  GameObject& keeper = world.CreateObject("Keeper");
  Probe* kept = keeper.AddComponent<Probe>();
  // Start reads this flag to launch the routine, so it has to be set before the object's first
  // Step.
  kept->Ticks = true;
  world.DontDestroyOnLoad(keeper);
  GameObject* alphaRoot = world.FindByPath("AlphaRoot");
  ASSERT_NE(alphaRoot, nullptr);
  alphaRoot->transform().SetLocalPosition({1, 0, 0});
  // A child of an object that the load will destroy, which makes its survival depend on being
  // detached from that parent.
  GameObject& carried = world.CreateObject("Carried", &alphaRoot->transform());
  carried.transform().SetLocalPosition({0, 0, 4});
  world.DontDestroyOnLoad(carried);
  ObjectRef<Probe> keptRef = kept;
  ObjectRef<GameObject> carriedRef = &carried;
  world.Step(0.02);
  // The baseline for the count below. Two Steps follow, and the immediate load between them adds
  // no frame, so the routine must have moved on by exactly 2.
  int ticks = kept->ticks;

  scenes.LoadScene("Beta");
  world.Step(0.02);
  ASSERT_TRUE(scenes.LoadSceneNow("Alpha"));
  world.Step(0.02);

  ASSERT_TRUE(keptRef);
  ASSERT_TRUE(carriedRef);
  EXPECT_EQ(carriedRef->transform().parent(), nullptr) << "kept objects become roots";
  // Parent offset (1, 0, 0) plus local (0, 0, 4) gives (1, 0, 4), so detaching must turn the world
  // pose into the new local pose.
  EXPECT_EQ(carriedRef->transform().position(), Vector3(1, 0, 4)) << "and keep their place in the world";
  EXPECT_EQ(Noted("Keeper OnDisable"), 0);
  EXPECT_EQ(Noted("Keeper OnDestroy"), 0);
  EXPECT_EQ(keptRef->ticks, ticks + 2) << "its routine runs on through the loads";
  // Only the Alpha from SetUp was destroyed; the one loaded last is still alive.
  EXPECT_EQ(Noted("AlphaRoot OnDestroy"), 1);
}

TEST_F(SceneManagerTest, StaticsOutliveScenes) {
  // Each scene's counter adds one to the same statics when it wakes.
  ASSERT_TRUE(scenes.LoadSceneNow("Beta"));
  scenes.ReloadActiveScene();
  world.Step(0.02);
  EXPECT_EQ(Noted("AlphaRoot sees 1"), 1);
  EXPECT_EQ(Noted("BetaRoot sees 2"), 1);
  EXPECT_EQ(Noted("BetaRoot sees 3"), 1);
  // Three wakes, one count each: Alpha in SetUp, Beta, and Beta again after the reload.
  EXPECT_EQ(world.Statics<LoadCount>().awakes, 3);
}

// No fixture here, because the World has to end inside the test. The type registration, journal
// and asset root that SceneTest would provide are therefore set up by hand.
TEST(SceneManagerTeardown, AWorldEndingDuringAHeldLoadDropsItWithoutWakingIt) {
  RegisterSceneTestTypes();
  Journal().clear();
  {
    World world;
    world.SetAssetRoot(FixtureAssets());
    SceneManager& scenes = SceneManager::Of(world);
    ASSERT_TRUE(scenes.LoadSceneNow("Alpha"));
    auto op = scenes.LoadSceneAsync("Beta");
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) world.Step(0.02);
    // Makes sure the load is complete and waiting; otherwise the checks below would pass without
    // testing anything.
    ASSERT_FLOAT_EQ(op->progress(), 0.9f);
  }
  EXPECT_EQ(Noted("AlphaRoot OnDestroy"), 1);
  EXPECT_EQ(Noted("BetaRoot Awake"), 0);
  // Objects that never woke get no OnDestroy either, so the two calls stay paired.
  EXPECT_EQ(Noted("BetaRoot OnDestroy"), 0);
}

TEST(SceneManagerTeardown, ClearingTheWorldDuringAHeldLoadLeavesNothingToRelease) {
  RegisterSceneTestTypes();
  Journal().clear();
  World world;
  world.SetAssetRoot(FixtureAssets());
  SceneManager& scenes = SceneManager::Of(world);
  auto op = scenes.LoadSceneAsync("Beta");
  op->allowSceneActivation = false;
  for (int i = 0; i < 4; ++i) world.Step(0.02);
  world.Clear();
  // Permission arrives after the waiting objects were cleared away. The next Step must finish the
  // operation without trying to wake them.
  op->allowSceneActivation = true;
  world.Step(0.02);
  // The operation still ends, so code waiting on it is not left hanging.
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(Noted("BetaRoot Awake"), 0);
}

}  // namespace
}  // namespace scenetest
