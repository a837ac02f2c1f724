/*
 * Expands a seed into two state words with splitmix, then derives integers and floats from
 * nextU32(), so each draw advances the same sequence.
 */
#include "engine/core/Random.h"

namespace gs {
namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::setSeed(uint64_t seed) {
  mSeed = seed;
  uint64_t x = seed;
  mState[0] = splitmix(x);
  mState[1] = splitmix(x);
  // An all-zero state would make xorshift return zero forever.
  if (mState[0] == 0 && mState[1] == 0) mState[1] = 1;
}

uint32_t Random::nextU32() {
  // xorshift128+
  uint64_t s1 = mState[0];
  const uint64_t s0 = mState[1];
  mState[0] = s0;
  s1 ^= s1 << 23;
  mState[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<uint32_t>((mState[1] + s0) >> 32);
}

int Random::range(int low, int high) {
  if (high <= low) return low;
  // Widening first keeps high - low from overflowing int. The product's top half scales the draw:
  // for [0, 10), a draw of 2^31 gives 5.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low);
  return static_cast<int>(low + static_cast<int64_t>((static_cast<uint64_t>(nextU32()) * span) >> 32));
}

float Random::value() { return static_cast<float>(nextU32() / 4294967295.0); }

float Random::range(float low, float high) { return low + (high - low) * value(); }

Random& Random::shared() {
  static Random r;
  return r;
}

}  // namespace gs
