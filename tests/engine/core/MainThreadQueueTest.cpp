// The main-thread queue: calls posted from any thread run on the thread that steps the World,
// at the start of a frame, in the order they arrived.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/World.h"
#include "engine/core/Probe.h"
#include "support/StepUntil.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

namespace {

TEST(MainThreadQueue, ConcurrentPostsRunOnTheMainThreadInArrivalOrder) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 2000;
  World w;
  const std::thread::id mainId = std::this_thread::get_id();
  std::vector<std::vector<int>> received(kThreads);  // touched on the main thread only
  int offMain = 0;
  int notReported = 0;
  std::atomic<int> ready{0};
  std::atomic<int> finished{0};

  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t)
    posters.emplace_back([&, t] {
      ++ready;
      while (ready.load() < kThreads) std::this_thread::yield();  // all start together
      for (int i = 0; i < kPerThread; ++i)
        w.Post([&, t, i] {
          if (std::this_thread::get_id() != mainId) ++offMain;
          if (!w.OnMainThread()) ++notReported;
          received[size_t(t)].push_back(i);
        });
      ++finished;
    });
  // The frames run while the threads post, each letting the posters have the processor; not an ASSERT,
  // so the posters are joined either way.
  EXPECT_TRUE(testsupport::StepUntil([&] { return finished.load() == kThreads; },
                                     [&] {
                                       w.Step(0.01);
                                       std::this_thread::yield();
                                     },
                                     1'000'000, "every thread to post"));
  for (auto& p : posters) p.join();
  w.Step(0.01);

  EXPECT_EQ(offMain, 0);
  EXPECT_EQ(notReported, 0);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(received[size_t(t)].size(), size_t(kPerThread)) << "thread " << t;
    for (int i = 0; i < kPerThread; ++i) ASSERT_EQ(received[size_t(t)][size_t(i)], i) << "thread " << t;
  }
}

TEST(MainThreadQueue, OtherThreadsAreNotTheMainThread) {
  World w;
  bool fromWorker = true;
  std::thread([&] { fromWorker = w.OnMainThread(); }).join();
  EXPECT_FALSE(fromWorker);
  EXPECT_TRUE(w.OnMainThread());
}

TEST(MainThreadQueue, PostedCallsRunBeforeFixedStepsAndUpdates) {
  Journal j;  // outlives the World, whose end still calls back
  World w;
  Probe& p = MakeProbe(w, j, "A");
  w.Step(0.02);
  p.On(Call::Update, [&](Probe&) {
    w.Post([&] { j.push_back("posted from Update"); });
    p.On(Call::Update, nullptr);
  });
  w.Post([&] {
    j.push_back("first");
    w.Post([&] { j.push_back("posted from a posted call"); });
  });
  w.Post([&] { j.push_back("second"); });
  Take(j);

  w.Step(0.02);
  EXPECT_THAT(Take(j), ElementsAre("first", "second", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
  w.Step(0.02);
  EXPECT_THAT(Take(j), ElementsAre("posted from a posted call", "posted from Update", "A.FixedUpdate", "A.Update",
                                   "A.LateUpdate"));
}

}  // namespace
