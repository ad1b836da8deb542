#pragma once
// How long the benchmarks that set their own length run. A length set on a benchmark wins over
// --benchmark_min_time, so the test command's one short run of every program (TREVANIX_BENCH_QUICK=1)
// is only short when those benchmarks ask here.
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace bench {

/// True when TREVANIX_BENCH_QUICK is set to anything but "" or "0".
inline bool Quick() {
  const char* v = std::getenv("TREVANIX_BENCH_QUICK");
  return v != nullptr && *v != '\0' && std::string_view(v) != "0";
}

/// Seconds a benchmark runs at least: as asked, or 0.01 in a quick run.
inline double MinTime(double seconds) { return Quick() ? 0.01 : seconds; }

/// Iterations of a benchmark that counts its own: as asked, or quick in a quick run.
inline int64_t Iterations(int64_t asked, int64_t quick) { return Quick() ? quick : asked; }

}  // namespace bench
