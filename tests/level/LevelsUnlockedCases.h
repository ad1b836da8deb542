#pragma once
// Values "LevelsUnlocked" + chapter may hold, for a chapter of `count` levels, and the number of open levels
// every reader takes from each: at least 1, at most count + 1 (every level completed).
#include <climits>
#include <ostream>

namespace leveltest {

struct LevelsUnlockedCase {
  const char* name;
  int (*stored)(int count);
  int (*read)(int count);
  bool warns;  // each read logs one warning naming the key and the stored value
};
inline std::ostream& operator<<(std::ostream& os, const LevelsUnlockedCase& c) { return os << c.name; }

inline const LevelsUnlockedCase kLevelsUnlockedCases[] = {
    {"Zero", [](int) { return 0; }, [](int) { return 1; }, true},
    {"Negative", [](int) { return -5; }, [](int) { return 1; }, true},
    {"One", [](int) { return 1; }, [](int) { return 1; }, false},
    {"TheLevelCount", [](int n) { return n; }, [](int n) { return n; }, false},
    {"AllCompleted", [](int n) { return n + 1; }, [](int n) { return n + 1; }, false},
    {"ThreePastTheCount", [](int n) { return n + 3; }, [](int n) { return n + 1; }, true},
    {"IntMax", [](int) { return INT_MAX; }, [](int n) { return n + 1; }, true},
};

}  // namespace leveltest
