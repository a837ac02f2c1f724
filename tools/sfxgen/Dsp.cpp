/*
 * Turns short descriptions of noise bursts, gliding sines and ringing partials into samples and
 * mixes them into a growing buffer. The add functions convert seconds to a start index, lengthen
 * the buffer with silence if needed and add to what is there, so layers can overlap. Noise and
 * partials draw from the caller's generator, so the order and length of the layers decide which
 * random values each one gets. Saturation, filters and fades work in place on everything mixed so
 * far, so their position among the calls matters.
 */
#include "tools/sfxgen/Dsp.h"

#include <algorithm>

namespace gs::sfx {

uint64_t seedOf(const char* name) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (const char* p = name; *p; ++p) {
    h ^= static_cast<unsigned char>(*p);
    h *= 1099511628211ull;
  }
  return h;
}

// Holds frequencies between 5 Hz and 19845 Hz (0.45 * 44100). At half the sample rate the tangent
// in Svf::process would blow up, and beyond it turn negative.
static double clampFreq(double f) { return std::clamp(f, 5.0, 0.45 * kRate); }

namespace {
struct Cook {
  double w, cosw, alpha;
  Cook(double freq, double q) {
    w = 2 * kPi * clampFreq(freq) / kRate;
    cosw = std::cos(w);
    alpha = std::sin(w) / (2 * q);
  }
};
}  // namespace

static Biquad& setNormalised(Biquad& f, double b0, double b1, double b2, double a0, double a1, double a2) {
  f.b0 = b0 / a0;
  f.b1 = b1 / a0;
  f.b2 = b2 / a0;
  f.a1 = a1 / a0;
  f.a2 = a2 / a0;
  return f;
}

Biquad& Biquad::lowpass(double freq, double q) {
  Cook c(freq, q);
  return setNormalised(*this, (1 - c.cosw) / 2, 1 - c.cosw, (1 - c.cosw) / 2, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

Biquad& Biquad::highpass(double freq, double q) {
  Cook c(freq, q);
  return setNormalised(*this, (1 + c.cosw) / 2, -(1 + c.cosw), (1 + c.cosw) / 2, 1 + c.alpha, -2 * c.cosw,
                       1 - c.alpha);
}

Biquad& Biquad::bandpass(double freq, double q) {
  Cook c(freq, q);
  return setNormalised(*this, c.alpha, 0, -c.alpha, 1 + c.alpha, -2 * c.cosw, 1 - c.alpha);
}

Biquad& Biquad::peak(double freq, double q, double gainDb) {
  Cook c(freq, q);
  // The square root of the amplitude gain, because it acts in both numerator and denominator: +6
  // dB gives a = 1.41 and a gain of a * a = 2.0 at the centre.
  double a = std::pow(10.0, gainDb / 40.0);
  return setNormalised(*this, 1 + c.alpha * a, -2 * c.cosw, 1 - c.alpha * a, 1 + c.alpha / a, -2 * c.cosw,
                       1 - c.alpha / a);
}

// s1 and s2 are the integrator states carried between samples, so each signal needs its own Svf.
// The band-pass output is not normalised: its gain at the cutoff equals q, so q = 1.5 makes that
// frequency 1.5 times louder.
void Svf::process(double x, double cutoff, double q) {
  double g = std::tan(kPi * clampFreq(cutoff) / kRate);
  double k = 1.0 / q;
  double a1 = 1.0 / (1.0 + g * (g + k));
  double a2 = g * a1;
  double a3 = g * a2;
  double v3 = x - s2;
  double v1 = a1 * s1 + a2 * v3;
  double v2 = s2 + a2 * s1 + a3 * v3;
  s1 = 2 * v1 - s1;
  s2 = 2 * v2 - s2;
  lp = v2;
  bp = v1;
  hp = x - k * v1 - v2;
}

// Needs at least one point, with times in ascending order. Outside the points the first or last
// value holds. Between {0, 350} and {0.14, 1400}, t = 0.07 gives 350 + 1050 * 0.5 = 875. Two
// points at the same time make a jump and no division by zero, since t < t1 rules that pair out.
double Curve::at(double t) const {
  if (t <= mPoints.front().first) return mPoints.front().second;
  for (size_t i = 1; i < mPoints.size(); ++i) {
    const auto& [t1, v1] = mPoints[i];
    if (t < t1) {
      const auto& [t0, v0] = mPoints[i - 1];
      return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    }
  }
  return mPoints.back().second;
}

// Rounds off the saw's jump over one sample on each side of the wrap; `t` is the phase in [0, 1)
// and `dt` its step per sample. At phase 0 it returns -1, so Saw::next yields -1 + 1 = 0, the
// middle of the jump.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

float Saw::next(double freq) {
  double dt = freq / kRate;
  double v = 2.0 * phase - 1.0 - polyBlep(phase, dt);
  phase += dt;
  if (phase >= 1.0) phase -= 1.0;
  return static_cast<float>(v);
}

void addNoise(Buffer& out, Rng& rng, const NoiseHit& h) {
  size_t start = samplesFor(h.at), n = samplesFor(h.length);
  ensureLength(out, start + n);
  Svf hp, lp;
  double hpEnd = h.hpEnd < 0 ? h.hp : h.hpEnd;
  double lpEnd = h.lpEnd < 0 ? h.lp : h.lpEnd;
  bool sweeps = hpEnd != h.hp || lpEnd != h.lp;
  // Static bands use the cheaper biquads; sweeps need the state-variable filter.
  Biquad bh, bl;
  bh.highpass(h.hp, h.q);
  bl.lowpass(h.lp, h.q);
  for (size_t i = 0; i < n; ++i) {
    double t = secondsOf(i);
    double x = rng.noise();
    double y;
    if (sweeps) {
      // Runs from 0 on the first sample to 1 on the last; a one-sample hit would otherwise divide
      // by zero. The starting band edges are divisors below, so a sweep needs them above zero.
      double u = n > 1 ? static_cast<double>(i) / (n - 1) : 0;
      // Geometric interpolation: a sweep sounds even across octaves.
      hp.process(x, h.hp * std::pow(hpEnd / h.hp, u), h.q);
      lp.process(hp.hp, h.lp * std::pow(lpEnd / h.lp, u), h.q);
      y = lp.lp;
    } else {
      y = bl.process(bh.process(static_cast<float>(x)));
    }
    out[start + i] += static_cast<float>(h.gain * hitEnv(t, h.attack, h.tau) * y);
  }
}

void addTone(Buffer& out, const ToneHit& h) {
  size_t start = samplesFor(h.at), n = samplesFor(h.length);
  ensureLength(out, start + n);
  double phase = 0;
  // Brings a full-scale sine back to a peak of 1 after the tanh, so `drive` changes the tone's
  // colour but not its peak level.
  double norm = h.drive > 0 ? 1.0 / std::tanh(1.0 + h.drive) : 1.0;
  for (size_t i = 0; i < n; ++i) {
    double t = secondsOf(i);
    double f = h.f1 + (h.f0 - h.f1) * std::exp(-t / h.glide);
    // The phase is summed step by step because the pitch moves; computing sin(2 * pi * f * t) from
    // the current f would bend the glide.
    phase += f / kRate;
    double v = std::sin(2 * kPi * phase);
    if (h.drive > 0) v = std::tanh(v * (1.0 + h.drive)) * norm;
    out[start + i] += static_cast<float>(h.gain * hitEnv(t, h.attack, h.tau) * v);
  }
}

void addModes(Buffer& out, double at, const std::vector<Mode>& modes, double gain, Rng& rng) {
  size_t start = samplesFor(at);
  for (const Mode& m : modes) {
    // Seven time constants let a partial fall to exp(-7), about 0.0009 of its start, so stopping
    // there leaves no audible click.
    size_t n = samplesFor(m.tau * 7.0);
    ensureLength(out, start + n);
    double phase = rng.uniform();
    // A rotating phasor is much cheaper than a sine per sample, and exact enough for a few seconds.
    double w = 2 * kPi * clampFreq(m.freq) / kRate;
    double c = std::cos(w), s = std::sin(w);
    double re = std::cos(2 * kPi * phase), im = std::sin(2 * kPi * phase);
    double env = gain * m.amp, fall = std::exp(-1.0 / (m.tau * kRate));
    // A few samples of attack keep the strike from being a bare step.
    size_t attack = 12;
    for (size_t i = 0; i < n; ++i) {
      double a = i < attack ? static_cast<double>(i) / attack : 1.0;
      out[start + i] += static_cast<float>(env * a * im);
      double nre = re * c - im * s;
      im = re * s + im * c;
      re = nre;
      env *= fall;
    }
  }
}

std::vector<Mode> metalModes(Rng& rng, double base, double tau, int count) {
  // Partials of a free bar, spread a little so no two parts ring the same.
  static const double ratios[] = {1.0, 2.756, 5.404, 8.933, 13.34, 18.64, 24.8, 31.9};
  std::vector<Mode> modes;
  for (int i = 0; i < count && i < 8; ++i) {
    double f = base * ratios[i] * rng.range(0.97, 1.03);
    // The ratios rise, so once one partial is too high the rest are too. The limit is 18522 Hz:
    // with base 3500 the third partial lands between 18347 and 19481 and may be dropped, while the
    // fourth, near 31000, is out.
    if (f > 0.42 * kRate) break;
    modes.push_back({f, rng.range(0.5, 1.0) / (1.0 + 0.6 * i), tau / (1.0 + 0.45 * i)});
  }
  return modes;
}

std::vector<Mode> woodModes(Rng& rng, double base, double tau, int count) {
  static const double ratios[] = {1.0, 2.32, 4.25, 6.63, 9.38, 12.1};
  std::vector<Mode> modes;
  for (int i = 0; i < count && i < 6; ++i) {
    modes.push_back({base * ratios[i] * rng.range(0.94, 1.06), rng.range(0.6, 1.0) / (1.0 + i),
                     tau / (1.0 + 0.9 * i)});
  }
  return modes;
}

void ensureLength(Buffer& b, size_t n) {
  if (b.size() < n) b.resize(n, 0.0f);
}

// `src` must not be `dst` itself: growing one would grow the other during the loop. Overlapping
// samples are summed without clipping.
void addAt(Buffer& dst, const Buffer& src, size_t offset, float gain) {
  ensureLength(dst, offset + src.size());
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

void scale(Buffer& b, float gain) {
  for (float& x : b) x *= gain;
}

float peakOf(const Buffer& b) {
  float p = 0;
  for (float x : b) p = std::max(p, std::fabs(x));
  return p;
}

void saturate(Buffer& b, double drive) {
  if (drive <= 0) return;
  double k = 1.0 + drive;
  for (float& x : b) x = static_cast<float>(std::tanh(x * k) / k);
}

void highpass(Buffer& b, double freq, double q) {
  Biquad f;
  f.highpass(freq, q);
  for (float& x : b) x = f.process(x);
}

void lowpass(Buffer& b, double freq, double q) {
  Biquad f;
  f.lowpass(freq, q);
  for (float& x : b) x = f.process(x);
}

void fadeIn(Buffer& b, double seconds) {
  size_t n = std::min(b.size(), samplesFor(seconds));
  for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / n;
}

void fadeOut(Buffer& b, double seconds) {
  size_t n = std::min(b.size(), samplesFor(seconds));
  for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / n;
}

void trimTail(Buffer& b, double floorDb, double fadeSeconds) {
  float p = peakOf(b);
  if (p <= 0) return;
  float floor = p * static_cast<float>(std::pow(10.0, floorDb / 20.0));
  size_t end = b.size();
  while (end > 0 && std::fabs(b[end - 1]) < floor) --end;
  // Keeps up to `fadeSeconds` of the quiet part after the last loud sample, so the fade falls
  // there. If the sound stays loud to its end, nothing is left to keep and the fade cuts into the
  // audible part. A silent buffer has already returned unchanged.
  b.resize(std::min(b.size(), end + samplesFor(fadeSeconds)));
  fadeOut(b, fadeSeconds);
}

}  // namespace gs::sfx
