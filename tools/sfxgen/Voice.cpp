#include "tools/sfxgen/Voice.h"

#include <algorithm>

namespace gs::sfx {

Vowel vowel(char name) {
  switch (name) {
    case 'o': return {{570, 840, 2410, 3300}, {90, 110, 170, 250}, {1.0, 0.55, 0.25, 0.12}};
    case 'u': return {{320, 870, 2240, 3200}, {80, 120, 170, 250}, {1.0, 0.35, 0.15, 0.08}};
    case 'e': return {{530, 1840, 2480, 3500}, {90, 140, 180, 260}, {1.0, 0.6, 0.4, 0.15}};
    case '@': return {{520, 1190, 2390, 3300}, {100, 130, 180, 250}, {1.0, 0.5, 0.3, 0.12}};
    default: return {{730, 1090, 2440, 3400}, {110, 130, 190, 260}, {1.0, 0.7, 0.35, 0.15}};
  }
}

Buffer voice(Rng& rng, const VoiceSpec& s) {
  size_t n = samplesFor(s.length);
  Buffer out(n, 0.0f);
  Biquad formants[4];
  double gains[4] = {0, 0, 0, 0};
  double phase = 0, periodScale = 1, pulseGain = 1;
  long pulse = 0;
  double fryPhase = 0, fryGain = 1;
  OnePole bubble(14.0), breathTone(2500.0);
  // A slowly wandering offset keeps the resonances from sounding like a fixed filter.
  double wobble[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    double t = secondsOf(i);
    if (i % 64 == 0) {
      double m = std::clamp(s.morph.at(t), 0.0, 1.0);
      for (int k = 0; k < 4; ++k) {
        wobble[k] = 0.97 * wobble[k] + 0.03 * rng.noise();
        double f = (s.from.freq[k] + (s.to.freq[k] - s.from.freq[k]) * m) * s.formantScale * (1 + 0.04 * wobble[k]);
        double w = s.from.width[k] + (s.to.width[k] - s.from.width[k]) * m;
        formants[k].bandpass(f, f / (w * 1.4));
        gains[k] = s.from.gain[k] + (s.to.gain[k] - s.from.gain[k]) * m;
      }
    }
    double f0 = s.pitch.at(t) * (1 + s.vibratoDepth * std::sin(2 * kPi * s.vibratoRate * t)) * periodScale;
    double dt = f0 / kRate;
    phase += dt;
    if (phase >= 1) {
      phase -= 1;
      ++pulse;
      periodScale = 1 + s.jitter * rng.noise();
      pulseGain = (pulse % 2 ? 1 - s.sub : 1.0) * (1 + 0.15 * rng.noise());
    }
    // A falling ramp with a sharp closure, like the glottis snapping shut.
    double src = (1.0 - 2.0 * phase + polyBlep(phase, dt)) * pulseGain;
    double breath = std::clamp(s.breath.at(t), 0.0, 1.0);
    double asp = breathTone.process(rng.noise()) * (phase < 0.4 ? 1.0 : 0.5) * 2.5;
    double x = (1 - breath) * src + breath * asp;
    double y = 0;
    for (int k = 0; k < 4; ++k) y += gains[k] * formants[k].process(static_cast<float>(x));

    if (s.fryRate > 0) {
      fryPhase += s.fryRate * (1 + 0.3 * rng.noise()) / kRate;
      if (fryPhase >= 1) {
        fryPhase -= 1;
        fryGain = rng.range(0.5, 1.0);
      }
      double pulseShape = std::pow(0.5 + 0.5 * std::cos(2 * kPi * fryPhase), 3.0);
      y *= 1 - s.fryDepth + s.fryDepth * pulseShape * fryGain * 1.6;
    }
    if (s.gurgle > 0) {
      double b = bubble.process(rng.noise()) * 9.0;
      y *= 1 - s.gurgle * std::clamp(0.5 + b, 0.0, 1.0);
    }
    // Part of the loudness goes before the drive and the rest after, so a fading voice gets
    // cleaner as well as quieter instead of staying flattened until it stops.
    out[i] = static_cast<float>(y * std::sqrt(std::max(0.0, s.loud.at(t))));
  }
  // Level before the drive, so `drive` means the same whatever the vowel's gain.
  float p = peakOf(out);
  if (p > 0) scale(out, 1.0f / p);
  saturate(out, s.drive);
  for (size_t i = 0; i < n; ++i) out[i] *= static_cast<float>(std::pow(std::max(0.0, s.loud.at(secondsOf(i))), 1.5));
  lowpass(out, 5500.0);
  highpass(out, 60.0);
  return out;
}

}  // namespace gs::sfx
