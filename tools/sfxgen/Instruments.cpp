/*
 * Renders each instrument sample by sample into a fresh buffer; callers place the results on a
 * `Stereo` bus at a sample offset. The drums layer tones, noise and struck modes, while the bass,
 * pad, bell and string run their own oscillators or delay line. Random sounds draw from the
 * caller's `rng`, so the order of calls decides what each one sounds like. The echo differs from
 * the rest: it works in place on a bus that is already filled.
 */
#include "tools/sfxgen/Instruments.h"

#include <algorithm>

namespace gs::sfx {

void Stereo::add(const Buffer& mono, size_t at, double gain, double pan) {
  // Pan maps to an angle from 0 to pi/2. The sqrt(2) below makes the centre neutral: pan 0 leaves
  // both sides at `gain`, and pan 1 gives the right about 1.41 times `gain` and the left nothing.
  double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
  addAt(l, mono, at, static_cast<float>(gain * std::cos(angle) * std::sqrt(2.0)));
  addAt(r, mono, at, static_cast<float>(gain * std::sin(angle) * std::sqrt(2.0)));
}

void Stereo::add(const Stereo& s, size_t at, double gain) {
  addAt(l, s.l, at, static_cast<float>(gain));
  addAt(r, s.r, at, static_cast<float>(gain));
}

Buffer kickDrum(Rng& rng) {
  Buffer b;
  addTone(b, {.at = 0, .length = 0.7, .gain = 1.0, .attack = 0.001, .tau = 0.3, .f0 = 160, .f1 = 46, .glide = 0.035,
              .drive = 1.2});
  addNoise(b, rng, {.at = 0, .length = 0.02, .gain = 0.25, .attack = 0.0001, .tau = 0.003, .hp = 2500});
  fadeOut(b, 0.05);
  return b;
}

// Every call draws fresh noise, so two snares taken from one `rng` are not identical.
Buffer snareDrum(Rng& rng) {
  Buffer b;
  addTone(b, {.at = 0, .length = 0.3, .gain = 0.5, .attack = 0.0005, .tau = 0.07, .f0 = 190, .f1 = 172, .glide = 0.01});
  addTone(b, {.at = 0, .length = 0.2, .gain = 0.2, .attack = 0.0005, .tau = 0.045, .f0 = 335, .f1 = 320, .glide = 0.01});
  addNoise(b, rng, {.at = 0, .length = 0.5, .gain = 0.8, .attack = 0.0005, .tau = 0.12, .hp = 1200, .lp = 9000});
  saturate(b, 1.0);
  fadeOut(b, 0.05);
  return b;
}

Buffer hiHat(Rng& rng, bool open) {
  Buffer b;
  // Also sets the noise length below: 0.154 s closed, 1.4 s open.
  double tau = open ? 0.2 : 0.022;
  addNoise(b, rng, {.at = 0, .length = tau * 7, .gain = 0.6, .attack = 0.0003, .tau = tau, .hp = 7000, .lp = 15000});
  addModes(b, 0, metalModes(rng, 3100, open ? 0.12 : 0.012, 5), 0.12, rng);
  fadeOut(b, 0.01);
  return b;
}

Buffer boom(Rng& rng) {
  Buffer b;
  addTone(b, {.at = 0, .length = 3.0, .gain = 1.0, .attack = 0.002, .tau = 0.8, .f0 = 65, .f1 = 30, .glide = 0.12,
              .drive = 1.5});
  addNoise(b, rng, {.at = 0, .length = 2.0, .gain = 0.5, .attack = 0.002, .tau = 0.35, .hp = 30, .lp = 600,
                    .lpEnd = 150});
  fadeOut(b, 0.2);
  return b;
}

Buffer clank(Rng& rng) {
  Buffer b;
  addModes(b, 0, metalModes(rng, 410, 0.35, 7), 1.0, rng);
  addNoise(b, rng, {.at = 0, .length = 0.05, .gain = 0.5, .attack = 0.0002, .tau = 0.01, .hp = 900});
  fadeOut(b, 0.1);
  return b;
}

Buffer riser(Rng& rng, double length) {
  Buffer b(samplesFor(length));
  Svf band;
  for (size_t i = 0; i < b.size(); ++i) {
    double u = static_cast<double>(i) / b.size();
    // The band climbs exponentially, an even rise in pitch: 300 Hz at the start, about 1340
    // halfway, near 6000 at the end.
    band.process(rng.noise(), 300 * std::pow(20.0, u), 2.0);
    b[i] = static_cast<float>(band.bp * u * u);
  }
  // The swell is loudest at its last sample, so only a very short fade keeps the peak without a
  // click.
  fadeOut(b, 0.005);
  return b;
}

Buffer bassNote(double freq, double length, double brightness) {
  const double release = 0.06;
  // The release comes on top of `length`, so the buffer outlasts the nominal note by 0.06 s.
  Buffer b(samplesFor(length + release));
  Saw a, c;
  Svf filter;
  double sub = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(i);
    double x = 0.5 * (a.next(freq * 1.0035) + c.next(freq * 0.9965));
    sub += freq / kRate;
    x += 0.6 * std::sin(2 * kPi * sub);
    // With brightness 1 the cutoff drops from 1580 Hz towards 180, giving each note a plucked
    // front.
    filter.process(x, 180 + brightness * 1400 * std::exp(-t / 0.09), 0.9);
    double env = std::min(1.0, t / 0.004) * (t < length ? 1.0 : std::max(0.0, 1 - (t - length) / release));
    // The envelope comes after the tanh, so the fade changes the level but not the amount of
    // distortion.
    b[i] = static_cast<float>(std::tanh(1.5 * filter.lp) * env);
  }
  return b;
}

Stereo padChord(Rng& rng, const std::vector<double>& freqs, double length, double cutoff) {
  const double attack = 0.8, release = 1.5;
  size_t n = samplesFor(length + release);
  Stereo out(n);
  const double detune[] = {-0.011, -0.004, 0.0, 0.005, 0.012};
  for (size_t k = 0; k < freqs.size(); ++k) {
    Buffer voice(n, 0.0f);
    Saw saws[5];
    // Random phases keep the five saws from starting in step. This takes five draws per note, so
    // changing the chord size shifts all later randomness.
    for (Saw& s : saws) s.phase = rng.uniform();
    Svf filter;
    for (size_t i = 0; i < n; ++i) {
      double t = secondsOf(i);
      double x = 0;
      for (int v = 0; v < 5; ++v) x += saws[v].next(freqs[k] * (1 + detune[v]));
      // The filter opens as the chord swells, so each chord breathes in.
      filter.process(x * 0.2, cutoff * (0.6 + 0.4 * smoothstep(t / length)), 0.8);
      double env = smoothstep(t / attack) * (t < length ? 1.0 : std::max(0.0, 1 - (t - length) / release));
      voice[i] = static_cast<float>(filter.lp * env);
    }
    // Scaling by the root of the note count holds the power steady: four notes enter at 0.5 each.
    // Even notes lean left, odd ones right.
    out.add(voice, 0, 1.0 / std::sqrt(static_cast<double>(freqs.size())), k % 2 ? 0.45 : -0.45);
  }
  return out;
}

Buffer bell(double freq, double decay) {
  Buffer b(samplesFor(decay * 6));
  for (size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(i);
    // Frequency modulation at an inharmonic ratio: the cold ring of a music box tine.
    double index = 1.8 * std::exp(-t / 0.15) + 0.25;
    // The index falls from 2.05 to 0.25, so the strike is rich in overtones and the tail nearly
    // pure.
    double mod = std::sin(2 * kPi * 3.5 * freq * t);
    double v = std::sin(2 * kPi * freq * t + index * mod);
    v += 0.3 * std::sin(2 * kPi * 2 * freq * t) * std::exp(-t / (decay * 0.5));
    b[i] = static_cast<float>(v * hitEnv(t, 0.002, decay));
  }
  fadeOut(b, 0.05);
  return b;
}

Buffer pluck(Rng& rng, double freq, double length) {
  // A string: a noise burst circulating in a delay line one period long, softened on each pass.
  size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / freq + 0.5));
  std::vector<float> line(period);
  OnePole soft(3500);
  for (float& x : line) x = soft.process(rng.noise());
  Buffer b(samplesFor(length));
  size_t pos = 0;
  float prev = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    float cur = line[pos];
    // Averaging neighbours dulls high partials faster than low ones, and 0.996 makes even the
    // lowest die away. The slot is read again one period later.
    line[pos] = 0.996f * 0.5f * (cur + prev);
    prev = cur;
    // Palm-muted: the note stops well before the next one, so the arpeggio stays distinct.
    b[i] = static_cast<float>(cur * std::exp(-secondsOf(i) / (length * 0.3)));
    if (++pos == period) pos = 0;
  }
  lowpass(b, 4000);
  fadeOut(b, 0.03);
  return b;
}

void pingPong(Stereo& s, double seconds, double feedback, double mix) {
  size_t d = samplesFor(seconds);
  // An empty delay line would be indexed out of range below.
  if (d == 0) return;
  Buffer dl(d, 0.0f), dr(d, 0.0f);
  size_t pos = 0;
  OnePole darkL(3000), darkR(3000);
  for (size_t i = 0; i < s.frames(); ++i) {
    // Read before the slots are overwritten, so each value comes out exactly `d` samples after it
    // went in.
    float outL = dl[pos], outR = dr[pos];
    float in = 0.5f * (s.l[i] + s.r[i]);
    // Only the left line takes the input; the right is fed by the left. With feedback and mix at
    // 0.35, echoes come left at 0.35, right at 0.1225, then left at 0.043, before darkening. Those
    // due past the end of the bus are dropped.
    dl[pos] = darkL.process(in + static_cast<float>(feedback) * outR);
    dr[pos] = darkR.process(static_cast<float>(feedback) * outL);
    s.l[i] += static_cast<float>(mix) * outL;
    s.r[i] += static_cast<float>(mix) * outR;
    if (++pos == d) pos = 0;
  }
}

}  // namespace gs::sfx
