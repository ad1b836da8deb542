#pragma once
// A property a harness holds on every input: when it fails, the input is a finding like a crash.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

/// Ends the run as a crash, saying which property failed, when holds is false.
inline void Require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "property failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzz
