/*
 * Steps a World three times and checks that a component's Update and a coroutine begun in its
 * Start each advance once per frame, beginning with the very first frame.
 */
#include <gtest/gtest.h>

#include "core/World.h"
#include "routine/Routine.h"

using namespace engine;

namespace {
struct Counter : Component {
  int updates = 0;
  int steps = 0;
  void Update() override { ++updates; }
  Routine Count() {
    for (;;) {
      ++steps;
      co_await NextFrame();
    }
  }
  void Start() override { StartCoroutine(Count()); }
};
}  // namespace

TEST(WorldSmoke, UpdatesAndRoutinesRun) {
  World w;
  auto& go = w.CreateObject("A");
  auto* c = go.AddComponent<Counter>();
  for (int i = 0; i < 3; ++i) w.Step(1.0 / 60);
  EXPECT_EQ(c->updates, 3);
  EXPECT_EQ(c->steps, 3);
}
