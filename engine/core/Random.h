#pragma once
// Seedable random numbers with our own generator and mapping, so that a seed gives the same
// sequence on every platform and standard library.
#include <cstdint>

namespace gs {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint64_t seed() const { return mSeed; }

  uint32_t nextU32();
  // Integers in [low, high): the upper bound is excluded. high <= low gives low.
  int range(int low, int high);
  // Floats in [low, high]: both bounds included.
  float range(float low, float high);
  // A float in [0, 1].
  float value();

  // The process-wide generator that game code draws from; the application seeds it.
  static Random& shared();

 private:
  uint64_t mSeed = 0;
  uint64_t mState[2] = {0, 0};
};

}  // namespace gs
