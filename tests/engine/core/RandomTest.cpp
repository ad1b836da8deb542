// The seedable random service: repeatable sequences and the bounds of its ranges.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "core/Random.h"
#include "core/World.h"

using namespace engine;

namespace {

// Moves g on by n numbers, so a second call continues the sequence rather than repeating it.
std::vector<uint64_t> Draw(RandomGenerator& g, int n) {
  std::vector<uint64_t> out;
  for (int i = 0; i < n; ++i) out.push_back(g.Next());
  return out;
}

TEST(Random, SameSeedSameSequence) {
  RandomGenerator a(42), b(42), other(43);
  EXPECT_EQ(Draw(a, 100), Draw(b, 100));
  // a has already given 100 numbers here, so its second hundred is compared with the first hundred
  // of seed 43.
  EXPECT_NE(Draw(a, 100), Draw(other, 100));
  a.Seed(7);
  b.Seed(7);
  for (int i = 0; i < 100; ++i) {
    // The argument types pick the overload. Mixing integer and float draws shows that both leave
    // the two generators in step.
    ASSERT_EQ(a.Range(-10, 10), b.Range(-10, 10));
    ASSERT_EQ(a.Range(0.0f, 5.0f), b.Range(0.0f, 5.0f));
  }
}

TEST(Random, ReseedingRestartsTheSequence) {
  RandomGenerator g(0);
  std::vector<uint64_t> first = Draw(g, 20);
  g.Seed(0);
  EXPECT_EQ(Draw(g, 20), first);
  EXPECT_NE(std::set<uint64_t>(first.begin(), first.end()).size(), 1u) << "seed 0 still gives a live sequence";
}

TEST(Random, IntegerRangeLeavesOutItsMaximum) {
  struct Case {
    int min, max;
  };
  // The last case starts at the lowest int, written as -2147483647 - 1 because 2147483648 does not
  // fit an int. It ends at -2147483645, so three values are possible.
  for (Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{-2147483647 - 1, -2147483647 + 2}}) {
    RandomGenerator g(9);
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
      int v = g.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // Widened to 64 bits before subtracting; for -3 to 3 this expects 6 distinct values, -3 up to
    // 2.
    EXPECT_EQ(seen.size(), size_t(int64_t(c.max) - c.min)) << "every value from " << c.min << " to " << c.max - 1;
  }
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
  RandomGenerator g(3);
  EXPECT_EQ(g.Range(4, 4), 4);
  EXPECT_EQ(g.Range(9, 2), 9);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  RandomGenerator g(11);
  // Both start well inside the range, so the checks after the loop pass only if draws came near
  // each end.
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = g.Range(-2.5f, 2.5f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 2.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float u = g.Value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
  }
  EXPECT_LT(lo, -2.4f);
  EXPECT_GT(hi, 2.4f);
  EXPECT_EQ(g.Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, FacadeDrawsFromTheCurrentWorld) {
  World w;
  Random::InitState(5);
  RandomGenerator expected(5);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(Random::Range(0, 1000), expected.Range(0, 1000));
  EXPECT_EQ(Random::value(), expected.Value());
  World fresh;  // each World has its own generator
  RandomGenerator defaultSeeded;
  EXPECT_EQ(Random::Range(0, 1 << 30), defaultSeeded.Range(0, 1 << 30));
}

}  // namespace
