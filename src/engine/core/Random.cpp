/*
 * Produces repeatable random numbers from a 256-bit state that Seed fills and Next advances. Value
 * and both Range forms take one draw from Next at most, so the sequence depends on the order of
 * calls. The Random facade forwards to the current World's generator.
 */
#include "core/Random.h"

#include "core/World.h"

namespace engine {
namespace {
// Advances x through the reference, so repeated calls yield different words. The mixing is
// one-to-one, so Seed cannot leave all four state words zero, a state Next could never get out of.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// k must lie between 1 and 63, because a shift by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
  for (auto& s : state_) s = SplitMix(seed);
}

// xoshiro256**: fast, and its output does not depend on the standard library's distributions.
uint64_t RandomGenerator::Next() {
  uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

float RandomGenerator::Value() {
  // 24 random bits over 2^24 - 1 reaches both 0 and 1.
  return float(Next() >> 40) / float((1u << 24) - 1);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

int RandomGenerator::Range(int min, int max) {
  if (max <= min) return min;
  // The subtraction is done in 64 bits because max - min can overflow an int.
  uint64_t span = uint64_t(int64_t(max) - int64_t(min));
  // For Range(3, 7) the span is 4, so a draw of 10 gives 3 + 2 = 5.
  return int(int64_t(min) + int64_t(Next() % span));
}

void Random::InitState(uint64_t seed) { World::Current().random().Seed(seed); }
float Random::value() { return World::Current().random().Value(); }
float Random::Range(float min, float max) { return World::Current().random().Range(min, max); }
int Random::Range(int min, int max) { return World::Current().random().Range(min, max); }

}  // namespace engine
