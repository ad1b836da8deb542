#pragma once
// The packaged level whose frames cost the most, for the benchmarks that play one level (level_bench's
// fight frames, WindowBench): the second chapter's LevelNo 5, the sidings and the signal box, which hold
// every kind of enemy and hazard.
//
// Chosen by level_bench's BM_WholeLevel, which plays every level of both chapters with the scripted
// player; its frame_us is the mean real time of a played frame (bot tick, World step, watcher). On the
// levels as rebuilt (fourteen layouts of their own), one run each: the second chapter's rail yard (4)
// 30.1 us, its sidings (5) 29.2, its factory floor (0) 28.3, every other level 14.8 to 26.6. The sidings
// stay the benchmark level: within 3 % of the rail yard, which has no drones, no bombers and no turrets.
// Measure again when the levels' data changes.

namespace bench {

inline constexpr int kBusiestChapter = 1;
inline constexpr int kBusiestLevel = 5;
inline constexpr const char* kBusiestName = "the second chapter's level 5, the sidings";

}  // namespace bench
