#pragma once
// The packaged level whose frames cost the most, for the benchmarks that play one level (level_bench's
// fight frames, WindowBench): the second chapter's LevelNo 5, a depot ("Cut the depot's control cores").
//
// Chosen by level_bench's BM_WholeLevel, which plays every level of both chapters with the scripted
// player; its frame_us is the mean real time of a played frame (bot tick, World step, watcher). Median
// of 9 runs: the second chapter's depots (levels 1, 3, 5, 7) 25.3 to 27.0 us, its streets 22.4 to 23.7,
// its last depot (8) 23.2, the first chapter 18.0 to 26.3. Being that close, the depots were also
// counted in instructions, which repeat exactly from run to run:
//   valgrind --tool=callgrind --toggle-collect='engine::World::Step*' --toggle-collect='app::AutoplayBot::Tick*'
//       --toggle-collect='app::LevelWatcher::Observe*' bench/level_bench --benchmark_filter='WholeLevel/1/5/'
// divided by the frames played: levels 1, 3, 5, 7 of the second chapter 351.0k, 350.5k, 353.1k, 352.5k
// a frame, its streets 302k to 309k, its last depot 325k, the first chapter 253k to 326k. Level 5 came first by both.
// Measure again when the levels' data changes.

namespace bench {

inline constexpr int kBusiestChapter = 1;
inline constexpr int kBusiestLevel = 5;
inline constexpr const char* kBusiestName = "the second chapter's level 5, a depot";

}  // namespace bench
