// What a World owns for the game: its statics, and which World the engine's facades read.
#include <gtest/gtest.h>

#include <memory>

#include "core/World.h"
#include "engine/core/Probe.h"

using namespace engine;
using namespace enginetest;

namespace {

struct LevelStatics {
  int deaths = 0;
  GameObject* instance = nullptr;
};

// Counts live instances across the whole process, so a test can see when a World lets go of its
// statics.
struct Tracked {
  static inline int alive = 0;
  Tracked() { ++alive; }
  ~Tracked() { --alive; }
};

TEST(Statics, BelongToTheirWorldAndStartFreshInANewOne) {
  {
    World first;
    first.Statics<LevelStatics>().deaths = 3;
    // The first use makes the object and later uses return the same one, so references to it stay
    // good while the World lives.
    EXPECT_EQ(&first.Statics<LevelStatics>(), &first.Statics<LevelStatics>());
    World second;
    EXPECT_EQ(second.Statics<LevelStatics>().deaths, 0);
    EXPECT_EQ(first.Statics<LevelStatics>().deaths, 3);
  }
  World later;
  EXPECT_EQ(later.Statics<LevelStatics>().deaths, 0);
}

TEST(Statics, LastAcrossSceneReplacementAndEndWithTheWorld) {
  {
    World w;
    // The call is made for its effect: it creates the World's Tracked, which the counts below look
    // for.
    w.Statics<Tracked>();
    w.Statics<LevelStatics>().deaths = 2;
    w.CreateObject("SceneThing");
    w.RemoveSceneObjects();
    EXPECT_EQ(w.objectCount(), 0u);
    EXPECT_EQ(w.Statics<LevelStatics>().deaths, 2);
    EXPECT_EQ(Tracked::alive, 1);
  }
  EXPECT_EQ(Tracked::alive, 0);
}

TEST(CurrentWorld, IsTheLiveOneWhateverOrderWorldsEndIn) {
  auto older = std::make_unique<World>();
  auto newer = std::make_unique<World>();
  EXPECT_EQ(World::CurrentOrNull(), newer.get());
  // The newest World was current until here. When this one ends, the role must go back to newer,
  // which is still alive, and not be left on a dead World.
  older->MakeCurrent();
  older.reset();
  EXPECT_EQ(World::CurrentOrNull(), newer.get());
  older = std::make_unique<World>();
  // Ending a World that is not current leaves the current one alone.
  newer.reset();
  EXPECT_EQ(World::CurrentOrNull(), older.get());
  older.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

TEST(CurrentWorld, CallbacksReadTheWorldThatRunsThem) {
  // The journal and both vectors are declared before the Worlds and so outlive them, as the
  // probe's hooks write to them.
  Journal j;
  std::vector<World*> seen;
  std::vector<double> scales;
  World a;
  World b;  // made last, so current
  a.clock().timeScale = 0.5;
  b.clock().timeScale = 2;
  auto note = [&](Probe&) {
    seen.push_back(World::CurrentOrNull());
    scales.push_back(Time::timeScale());
  };
  GameObject& go = a.CreateObject("InA");
  // Kept inactive so that Awake waits for SetActive(true); the hooks have to be in place before it
  // runs.
  go.SetActive(false);
  Probe* p = go.AddComponent<Probe>(j, "P");
  p->On(Call::Awake, note);
  p->On(Call::OnDestroy, note);
  go.SetActive(true);
  EXPECT_EQ(World::CurrentOrNull(), &b) << "the World that was current is current again after the call";
  a.Destroy(&go);
  // b is current while a steps, so a has to make itself current around its own callbacks.
  a.Step(0.1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], &a);
  EXPECT_EQ(seen[1], &a);
  EXPECT_EQ(scales[0], 0.5);
}

}  // namespace
