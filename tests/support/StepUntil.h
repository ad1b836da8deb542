#pragma once
// Frame loops with a bound. A test that steps until something happens counts its frames, so a wait
// that never ends (game time held at scale 0, a sequence that never starts) fails the test, naming
// what it waited for, instead of freezing the run. The result goes into an assertion at the caller
// (`ASSERT_TRUE(StepUntil(...))`), so the failure points at the test's own line.
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "core/World.h"

namespace testsupport {

/// Runs frame() until done() holds (checked before each frame), at most maxFrames frames [Limit: >= 0].
/// A failure naming what it waited for when done() still does not hold after them.
template <class Done, class Frame>
[[nodiscard]] ::testing::AssertionResult StepUntil(Done&& done, Frame&& frame, int maxFrames, std::string_view what) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return ::testing::AssertionSuccess();
    frame();
  }
  if (done()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "waited " << maxFrames << " frames for " << what << ", and it never came";
}

/// Steps the World by frames of dt real seconds until done() holds, at most maxFrames frames; a
/// failure naming what it waited for when done() still does not hold after them.
template <class Done>
[[nodiscard]] ::testing::AssertionResult StepUntil(engine::World& w, Done&& done, int maxFrames, std::string_view what,
                                                   double dt = 0.02) {
  return StepUntil(std::forward<Done>(done), [&] { w.Step(dt); }, maxFrames, what);
}

}  // namespace testsupport
