#pragma once
// The building blocks every sound is made of: a seeded noise source, filters that stay stable
// while they sweep, envelopes, oscillators and small mixing helpers. All at 44.1 kHz.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace gs::sfx {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline size_t samplesFor(double seconds) {
  return seconds <= 0 ? 0 : static_cast<size_t>(seconds * kRate + 0.5);
}
inline double secondsOf(size_t n) { return static_cast<double>(n) / kRate; }
inline double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Our own generator (splitmix64), so a seed gives the same sound on every standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed) : mState(seed) {}
  uint64_t next() {
    uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  float noise() { return static_cast<float>(uniform() * 2.0 - 1.0); }  // white, [-1, 1)
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t mState;
};

// A seed from a sound's name, so each sound owns its randomness whatever order they are made in.
uint64_t seedOf(const char* name);

// Biquad in transposed direct form II; coefficients from the usual cookbook formulas.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;

  Biquad& lowpass(double freq, double q);
  Biquad& highpass(double freq, double q);
  Biquad& bandpass(double freq, double q);  // 0 dB at the centre
  Biquad& peak(double freq, double q, double gainDb);
  float process(float x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
  }
};

// Zero-delay state-variable filter: well-behaved while its cutoff moves every sample.
struct Svf {
  double s1 = 0, s2 = 0;
  double lp = 0, bp = 0, hp = 0;
  void process(double x, double cutoff, double q);
};

// One-pole smoothing low-pass.
struct OnePole {
  double a = 0, y = 0;
  explicit OnePole(double cutoff = 1000) { set(cutoff); }
  void set(double cutoff) { a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate); }
  float process(float x) {
    y += a * (x - y);
    return static_cast<float>(y);
  }
};

// Piecewise-linear control curve over time: pitch glides, vowel morphs, gust shapes.
class Curve {
 public:
  Curve(std::initializer_list<std::pair<double, double>> points) : mPoints(points) {}
  explicit Curve(double constant) : mPoints{{0.0, constant}} {}
  double at(double t) const;

 private:
  std::vector<std::pair<double, double>> mPoints;
};

// Linear attack, then exponential decay: the shape of nearly every hit.
inline double hitEnv(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / tau);
}
inline double smoothstep(double x) {
  x = x < 0 ? 0 : (x > 1 ? 1 : x);
  return x * x * (3 - 2 * x);
}

// Band-limited sawtooth (polyBLEP): rich enough for pads and bass without aliasing hiss.
struct Saw {
  double phase = 0;
  float next(double freq);
};
double polyBlep(double t, double dt);

// Filtered noise with a hit envelope, the band optionally sweeping over its length.
struct NoiseHit {
  double at = 0, length = 0.1;
  double gain = 1, attack = 0.0005, tau = 0.03;
  double hp = 20, lp = 18000;      // band edges at the start, Hz
  double hpEnd = -1, lpEnd = -1;   // band edges at the end; negative keeps them
  double q = 0.707;
};
void addNoise(Buffer& out, Rng& rng, const NoiseHit& hit);

// A sine whose pitch glides from f0 towards f1: kick drums, gun bodies, thuds.
struct ToneHit {
  double at = 0, length = 0.2;
  double gain = 1, attack = 0.001, tau = 0.05;
  double f0 = 120, f1 = 50, glide = 0.03;  // exponential glide time constant
  double drive = 0;                        // tanh saturation amount, 0 = clean
};
void addTone(Buffer& out, const ToneHit& hit);

// Decaying partials: the ring of a struck metal, wooden or glass part.
struct Mode {
  double freq, amp, tau;
};
void addModes(Buffer& out, double at, const std::vector<Mode>& modes, double gain, Rng& rng);
// Inharmonic partials of a small metal part around `base` Hz.
std::vector<Mode> metalModes(Rng& rng, double base, double tau, int count = 6);
// Low, quickly damped partials of wood or plastic.
std::vector<Mode> woodModes(Rng& rng, double base, double tau, int count = 4);

// Mixing.
void ensureLength(Buffer& b, size_t n);
void addAt(Buffer& dst, const Buffer& src, size_t offset, float gain = 1.0f);
void scale(Buffer& b, float gain);
float peakOf(const Buffer& b);
void saturate(Buffer& b, double drive);  // tanh, gain kept near 1 for small signals
void highpass(Buffer& b, double freq, double q = 0.707);
void lowpass(Buffer& b, double freq, double q = 0.707);
void fadeIn(Buffer& b, double seconds);
void fadeOut(Buffer& b, double seconds);
// Cuts the quiet end (below `floorDb` under the peak) and fades the new end to zero.
void trimTail(Buffer& b, double floorDb, double fadeSeconds);

}  // namespace gs::sfx
