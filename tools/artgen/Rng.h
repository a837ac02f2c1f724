#pragma once
// A small seeded generator with its own arithmetic, so every platform draws the same pictures
// (the standard distributions differ between libraries).
#include <cstdint>
#include <string_view>

namespace artgen {

inline uint64_t hashName(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

class Rng {
 public:
  explicit Rng(uint64_t seed) : mState(seed ^ 0x9e3779b97f4a7c15ull) {}
  explicit Rng(std::string_view name) : Rng(hashName(name)) {}

  uint64_t next() {
    uint64_t z = (mState += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Uniform integer in [lo, hi).
  int below(int lo, int hi) { return hi <= lo ? lo : lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo)); }
  bool chance(double p) { return unit() < p; }

 private:
  uint64_t mState;
};

}  // namespace artgen
