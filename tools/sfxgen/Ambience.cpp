// The fight's background loops: room tone, dry wind, a dusty hall. Every layer is periodic in the
// loop's length (filters run circularly, modulations make whole cycles, events wrap), so the loop
// has no seam.
#include <vector>

#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Loop.h"
#include "tools/sfxgen/Sounds.h"

namespace gs::sfx {

namespace {

constexpr double kAmbiencePeak = 0.6;

// A slow modulation making `cycles` whole turns per loop.
double lfo(size_t i, size_t period, int cycles, double phase) {
  return std::sin(2 * kPi * (static_cast<double>(cycles) * i / period + phase));
}

Buffer whiteNoise(Rng& rng, size_t n) {
  Buffer b(n);
  for (float& x : b) x = rng.noise();
  return b;
}

// White noise through a fixed band, wrapped.
Buffer bandNoise(Rng& rng, size_t n, double hp, double lp) {
  Buffer b = whiteNoise(rng, n);
  Biquad h, l1, l2;
  h.highpass(hp, 0.707);
  l1.lowpass(lp, 0.707);
  l2.lowpass(lp, 0.707);
  processCircular(b, [&](float x, size_t) { return l2.process(l1.process(h.process(x))); });
  return b;
}

// Wood or steel under slow strain: a narrow resonance rubbed in tiny grains.
Buffer creak(Rng& rng, double freq, double length) {
  Buffer b(samplesFor(length));
  Svf f;
  double grain = 0, rate = rng.range(18, 30), gain = 1;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(i);
    grain += rate / kRate;
    if (grain >= 1) {
      grain -= 1;
      rate = rng.range(18, 40);
      gain = rng.range(0.3, 1.0);
    }
    double pulse = std::pow(1 - grain, 8.0) * gain;
    f.process(rng.noise() * pulse, freq * (1 + 0.06 * std::sin(2 * kPi * 1.3 * t)), 12);
    double env = smoothstep(t / 0.2) * smoothstep((length - t) / 0.3);
    b[i] = static_cast<float>(f.bp * env);
  }
  float p = peakOf(b);
  if (p > 0) scale(b, 1.0f / p);
  return b;
}

Buffer drip(Rng& rng) {
  Buffer b;
  addTone(b, {.at = 0, .length = 0.08, .gain = 1.0, .attack = 0.0005, .tau = 0.015, .f0 = rng.range(1300, 1600),
              .f1 = 900, .glide = 0.01});
  addTone(b, {.at = 0.3, .length = 0.06, .gain = 0.4, .attack = 0.0005, .tau = 0.01, .f0 = 1500, .f1 = 1000,
              .glide = 0.008});
  return b;
}

// Events ring past the end of the loop: their buses are longer, then folded.
struct Events {
  Stereo bus;
  size_t period;
  explicit Events(size_t p) : bus(p + samplesFor(4.0)), period(p) {}
  void add(const Buffer& b, double at, double gain, double pan) { bus.add(b, samplesFor(at), gain, pan); }
  void wrap() {
    fold(bus.l, period);
    fold(bus.r, period);
  }
};

Sound loopOf(Buffer l, Buffer r) {
  Sound s;
  s.loop = true;
  s.channels = {std::move(l), std::move(r)};
  normalise(s, kAmbiencePeak);
  rotateToQuietStart(s, 0.01);
  return s;
}

void mixIn(Buffer& dst, const Buffer& src, double gain) {
  for (size_t i = 0; i < dst.size(); ++i) dst[i] += static_cast<float>(gain * src[i]);
}

}  // namespace

Sound ambienceCorridor() {
  // A long empty corridor: air, a building's low rumble, the hum of failing tube lights,
  // and far away a drip, a door, a pipe straining.
  Rng rng(seedOf("corridor_room_tone_02"));
  const size_t n = samplesFor(12.0);  // 100 Hz makes whole cycles in it
  Buffer rumble = bandNoise(rng, n, 20, 110);
  Buffer out[2];
  for (int ch = 0; ch < 2; ++ch) {
    Buffer air = bandNoise(rng, n, 80, 900);
    out[ch].assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) {
      double t = secondsOf(i);
      double hum = 0;
      for (int k = 1; k <= 12; ++k) {
        double amp = (k % 2 ? 1.0 : 0.5) / std::pow(k, 1.3);
        hum += amp * std::sin(2 * kPi * 100.0 * k * t + 0.7 * k + ch * 0.9);
      }
      double flicker = 1 + 0.15 * lfo(i, n, 3, 0.1) + 0.05 * lfo(i, n, 17, 0.3);
      out[ch][i] = static_cast<float>(0.5 * air[i] * (1 + 0.15 * lfo(i, n, 1, ch * 0.25)) + 2.5 * rumble[i] +
                                      0.02 * hum * flicker);
    }
  }
  Events ev(n);
  const double drips[] = {2.1, 5.7, 9.8};
  for (double at : drips) ev.add(drip(rng), at, 0.15, rng.range(-0.7, 0.7));
  Buffer door;
  addTone(door, {.at = 0, .length = 0.8, .gain = 1.0, .attack = 0.003, .tau = 0.15, .f0 = 70, .f1 = 45, .glide = 0.05});
  addNoise(door, rng, {.at = 0, .length = 0.5, .gain = 0.5, .attack = 0.002, .tau = 0.08, .hp = 40, .lp = 500});
  ev.add(door, 4.0, 0.6, -0.5);
  ev.add(creak(rng, 520, 1.2), 7.0, 0.3, 0.6);
  ev.wrap();
  mixIn(out[0], ev.bus.l, 0.4);
  mixIn(out[1], ev.bus.r, 0.4);
  addRoomCircular(ev.bus.l, ev.bus.r, out[0], out[1], {.size = 0.9, .damping = 0.5}, 1.0);
  return loopOf(std::move(out[0]), std::move(out[1]));
}

Sound ambienceDryAir() {
  // Dry wind over open ground: gusts that swell and turn, a thin whistle, grit on the ground.
  Rng rng(seedOf("dry_air_short"));
  const size_t n = samplesFor(10.0);
  Buffer far = bandNoise(rng, n, 20, 70);
  Buffer out[2];
  for (int ch = 0; ch < 2; ++ch) {
    Buffer noise = whiteNoise(rng, n), bed = bandNoise(rng, n, 40, 350);
    double p[6];
    for (double& x : p) x = rng.uniform();
    Svf wind, whistle;
    processCircular(noise, [&](float x, size_t i) {
      double move = 0.6 * lfo(i, n, 1, p[0]) + 0.3 * lfo(i, n, 2, p[1]) + 0.1 * lfo(i, n, 3, p[2]);
      double gust = 0.6 + 0.4 * (0.6 * lfo(i, n, 1, p[3]) + 0.4 * lfo(i, n, 2, p[4]));
      wind.process(x, 500 * std::pow(2.0, 0.9 * move), 1.2);
      whistle.process(x, 1800 * std::pow(2.0, 0.3 * lfo(i, n, 2, p[5])), 14);
      return static_cast<float>(gust * (wind.bp + 0.12 * gust * whistle.bp));
    });
    out[ch].assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) out[ch][i] = noise[i] + 0.3f * bed[i] + 1.5f * far[i];
  }
  Events ev(n);
  for (int i = 0; i < 60; ++i) {
    Buffer tick;
    addNoise(tick, rng, {.at = 0, .length = 0.006, .gain = 1.0, .attack = 0.0001, .tau = 0.0008, .hp = 3500});
    ev.add(tick, rng.range(0, 10.0), rng.range(0.03, 0.08), rng.range(-0.9, 0.9));
  }
  ev.wrap();
  mixIn(out[0], ev.bus.l, 1.0);
  mixIn(out[1], ev.bus.r, 1.0);
  return loopOf(std::move(out[0]), std::move(out[1]));
}

Sound ambienceDustIndoors() {
  // Inside an old hall with the wind outside: muffled gusts through the walls, the building
  // creaking, a loose tin sheet, dust trickling from the ceiling.
  Rng rng(seedOf("csgo_dust_indoors_lp_01"));
  const size_t n = samplesFor(16.0);
  Buffer out[2];
  for (int ch = 0; ch < 2; ++ch) {
    Buffer noise = whiteNoise(rng, n), bed = bandNoise(rng, n, 40, 250), hiss = bandNoise(rng, n, 2000, 6000);
    double p0 = rng.uniform(), p1 = rng.uniform();
    Svf wind;
    Biquad muffle;
    muffle.lowpass(500, 0.707);
    processCircular(noise, [&](float x, size_t i) {
      wind.process(x, 250 * std::pow(2.0, 0.6 * lfo(i, n, 2, p0)), 0.9);
      return muffle.process(static_cast<float>(wind.bp * (0.6 + 0.4 * lfo(i, n, 1, p1))));
    });
    out[ch].assign(n, 0.0f);
    for (size_t i = 0; i < n; ++i) out[ch][i] = noise[i] + 0.8f * bed[i] + 0.05f * hiss[i];
  }
  Events ev(n);
  ev.add(creak(rng, 380, 0.9), 3.3, 0.35, -0.4);
  ev.add(creak(rng, 460, 1.1), 11.2, 0.3, 0.5);
  Buffer tin;
  double at = 0, gain = 1.0;
  for (int i = 0; i < 5; ++i) {
    addModes(tin, at, metalModes(rng, rng.range(180, 240), 0.25, 6), gain, rng);
    at += rng.range(0.05, 0.09);
    gain *= 0.7;
  }
  ev.add(tin, 7.5, 0.15, 0.7);
  for (int i = 0; i < 30; ++i) {
    Buffer grain;
    addNoise(grain, rng, {.at = 0, .length = 0.006, .gain = 1.0, .attack = 0.0001, .tau = 0.001, .hp = 2500});
    ev.add(grain, 13.5 + 1.2 * rng.uniform(), rng.range(0.01, 0.04), -0.2);
  }
  ev.wrap();
  mixIn(out[0], ev.bus.l, 0.5);
  mixIn(out[1], ev.bus.r, 0.5);
  addRoomCircular(ev.bus.l, ev.bus.r, out[0], out[1], {.size = 0.6, .damping = 0.5}, 0.8);
  return loopOf(std::move(out[0]), std::move(out[1]));
}

}  // namespace gs::sfx
