#pragma once
// The one seedable source of randomness, so a run can be repeated exactly.
#include <cstdint>

namespace engine {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  /// Next raw 64 bits.
  uint64_t Next();
  /// Uniform in [0, 1].
  float Value();
  /// Uniform in [min, max], both ends included.
  float Range(float min, float max);
  /// Uniform integer in [min, max); min when max <= min.
  int Range(int min, int max);

 private:
  uint64_t state_[4];
};

/// Facade over the current World's generator.
class Random {
 public:
  static void InitState(uint64_t seed);
  static float value();
  static float Range(float min, float max);
  static int Range(int min, int max);
};

}  // namespace engine
