// The fight's other effects: the kick, steps, the barricade, blood and the menu click.
#include <string>

#include "tools/sfxgen/Reverb.h"
#include "tools/sfxgen/Sounds.h"

namespace gs::sfx {

// The layers share one generator in call order, so adding, removing or lengthening a noise hit
// changes the random values of the noise hits after it. Tones draw nothing and can be altered
// without that effect. The low tone falls from 125 Hz towards 55 Hz and is at about 81 Hz after
// 0.02 s.
Sound kickHit() {
  Rng rng(seedOf("hit_punch_05"));
  Buffer b;
  addTone(b, {.at = 0, .length = 0.35, .gain = 1.0, .attack = 0.001, .tau = 0.07, .f0 = 125, .f1 = 55, .glide = 0.02,
              .drive = 2.0});
  addNoise(b, rng, {.at = 0, .length = 0.06, .gain = 0.7, .attack = 0.0003, .tau = 0.012, .hp = 800, .lp = 5000});
  addNoise(b, rng, {.at = 0.002, .length = 0.25, .gain = 0.5, .attack = 0.002, .tau = 0.05, .hp = 80, .lp = 1500,
                    .lpEnd = 500});
  // Clothes and loose skin shaken by the blow.
  addNoise(b, rng, {.at = 0.01, .length = 0.15, .gain = 0.15, .attack = 0.005, .tau = 0.03, .hp = 2000, .lp = 8000});
  // Drives all layers together, as tanh(3x) / 3, so loud moments squash each other and no sample
  // leaves above one third. The room is added afterwards, so its tail is not distorted.
  saturate(b, 2.0);
  addRoom(b, {.size = 0.3, .damping = 0.5}, 0.15, 0.2);
  return finishEffect(std::move(b));
}

Sound kickSwing() {
  Rng rng(seedOf("swing_leg"));
  // Air torn by the leg: a band of noise rising and falling with the speed of the swing.
  const double length = 0.38;
  // Times are in seconds and both curves belong together: the pitch peaks at 0.14 s, while the
  // loudness is near its top. Loudness reaches zero at 0.35 s, before the buffer ends at 0.38 s,
  // so there is no click.
  Curve centre{{0, 350}, {0.14, 1400}, {0.32, 500}};
  Curve loud{{0, 0}, {0.12, 1}, {0.18, 0.9}, {0.35, 0}};
  Buffer b(samplesFor(length));
  // Declared outside the loop because the filters carry their state from sample to sample.
  Svf band, band2, body;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = secondsOf(i), x = rng.noise(), a = loud.at(t);
    // Two band-pass stages: air is heard around the swing's pitch, not as hiss.
    band.process(x, centre.at(t), 1.5);
    band2.process(band.bp, centre.at(t), 1.5);
    body.process(x, 600, 0.7);
    // Squaring the loudness makes the swing start and end more gently: halfway up the rise, 0.5
    // becomes 0.25. The unfiltered-pitch layer under 600 Hz adds some weight to the narrow band.
    b[i] = static_cast<float>(a * a * (band2.bp + 0.3 * body.lp));
  }
  return finishEffect(std::move(b), 0.7);
}

// The last dry layer, the toe's tone, ends at 0.045 + 0.1 = 0.145 s, well inside the step
// interval. Keep longer layers or a longer room tail within that limit, or steps will run into
// each other.
Sound footstepConcrete() {
  Rng rng(seedOf("concrete1"));
  Buffer b;
  // Heel, then toe, with the grit of the floor between them. Short: steps repeat every 0.35 s.
  addNoise(b, rng, {.at = 0, .length = 0.05, .gain = 0.5, .attack = 0.0003, .tau = 0.006, .hp = 1500, .lp = 5000});
  addTone(b, {.at = 0, .length = 0.12, .gain = 0.6, .attack = 0.001, .tau = 0.025, .f0 = 140, .f1 = 70, .glide = 0.01});
  addNoise(b, rng, {.at = 0.02, .length = 0.1, .gain = 0.2, .attack = 0.01, .tau = 0.03, .hp = 2500, .lp = 9000});
  for (int i = 0; i < 12; ++i) {
    addNoise(b, rng, {.at = rng.range(0.02, 0.09), .length = 0.004, .gain = rng.range(0.05, 0.15),
                      .attack = 0.0001, .tau = 0.0006, .hp = 3000});
  }
  // The toe's noise and tone start at the same 0.045 s so that they are heard as one contact; move
  // them together.
  addNoise(b, rng, {.at = 0.045, .length = 0.05, .gain = 0.35, .attack = 0.0003, .tau = 0.008, .hp = 800, .lp = 4000});
  addTone(b, {.at = 0.045, .length = 0.1, .gain = 0.3, .attack = 0.001, .tau = 0.02, .f0 = 160, .f1 = 90, .glide = 0.01});
  addRoom(b, {.size = 0.3, .damping = 0.5}, 0.12, 0.12);
  return finishEffect(std::move(b), 0.6);
}

Sound barricadeHit(int variant) {
  Rng rng(seedOf(("barricade_hit" + std::to_string(variant)).c_str()));
  double base = variant == 1 ? 160 : 210;
  Buffer b;
  addModes(b, 0, woodModes(rng, base, 0.08, 5), 1.0, rng);
  addTone(b, {.at = 0, .length = 0.3, .gain = 0.8, .attack = 0.001, .tau = 0.05, .f0 = 100, .f1 = 60, .glide = 0.02});
  addNoise(b, rng, {.at = 0, .length = 0.06, .gain = 0.6, .attack = 0.0003, .tau = 0.01, .hp = 1200});
  for (int i = 0; i < 4; ++i) {  // loose nails rattling in the boards
    addModes(b, rng.range(0.02, 0.09), metalModes(rng, rng.range(2200, 3000), 0.01, 4), 0.15, rng);
  }
  if (variant != 1) {
    addModes(b, 0.06, woodModes(rng, base * 1.4, 0.04), 0.3, rng);
    addModes(b, 0.002, metalModes(rng, 300, 0.15, 5), 0.2, rng);  // the sheet of tin nailed on
  }
  saturate(b, 1.5);
  addRoom(b, {.size = 0.45, .damping = 0.5}, 0.25, 0.4);
  return finishEffect(std::move(b), 0.8);
}

Sound barricadeBreak() {
  Rng rng(seedOf("barricade_break"));
  Buffer b;
  addNoise(b, rng, {.at = 0, .length = 0.15, .gain = 1.0, .attack = 0.0003, .tau = 0.02, .hp = 1000});
  addModes(b, 0, woodModes(rng, 140, 0.09, 5), 1.0, rng);
  addModes(b, 0.05, woodModes(rng, 190, 0.07, 5), 0.7, rng);
  addTone(b, {.at = 0, .length = 0.4, .gain = 0.9, .attack = 0.001, .tau = 0.07, .f0 = 110, .f1 = 50, .glide = 0.03});
  // Splinters: sharp cracks thinning out.
  for (int i = 0; i < 40; ++i) {
    // The product of two uniform values crowds the cracks towards the start: the average is 0.5 *
    // 0.25 = 0.125 s, and none comes after 0.5 s. The later ones are also quieter, down to half
    // the gain.
    double at = 0.5 * rng.uniform() * rng.uniform();
    addNoise(b, rng, {.at = at, .length = 0.03, .gain = 0.5 * (1 - at), .attack = 0.0002,
                      .tau = rng.range(0.003, 0.008), .hp = rng.range(1500, 3000), .lp = 12000});
  }
  // Planks landing, each lighter than the one before, and nails tinkling after them.
  const double lands[] = {0.45, 0.62, 0.75, 0.9};
  // Multiplied by 0.72 after each landing, giving 0.5, 0.36, 0.26 and 0.19. The thud follows at
  // 0.8 of that, while the nails stay at 0.1.
  double gain = 0.5;
  for (double at : lands) {
    addModes(b, at, woodModes(rng, rng.range(180, 320), 0.05), gain, rng);
    addTone(b, {.at = at, .length = 0.2, .gain = gain * 0.8, .attack = 0.001, .tau = 0.03, .f0 = 120, .f1 = 70,
                .glide = 0.01});
    addModes(b, at + rng.range(0.01, 0.05), metalModes(rng, 3500, 0.04, 4), 0.1, rng);
    gain *= 0.72;
  }
  saturate(b, 1.5);
  addRoom(b, {.size = 0.5, .damping = 0.5}, 0.3, 0.6);
  return finishEffect(std::move(b));
}

Sound bloodSplat() {
  Rng rng(seedOf("blood_splat"));
  Buffer b;
  addNoise(b, rng, {.at = 0, .length = 0.25, .gain = 1.0, .attack = 0.002, .tau = 0.04, .hp = 200, .lp = 1800,
                    .lpEnd = 600});
  addNoise(b, rng, {.at = 0, .length = 0.08, .gain = 0.6, .attack = 0.0005, .tau = 0.012, .hp = 600, .lp = 3000});
  addTone(b, {.at = 0, .length = 0.15, .gain = 0.4, .attack = 0.001, .tau = 0.03, .f0 = 90, .f1 = 50, .glide = 0.02});
  addNoise(b, rng, {.at = 0.02, .length = 0.3, .gain = 0.15, .attack = 0.01, .tau = 0.08, .hp = 1000, .lp = 4000});
  for (int i = 0; i < 8; ++i) {  // droplets landing around
    // The fast drop in pitch makes the drip: a droplet going from 1800 Hz to 700 Hz is already at
    // about 1105 Hz after 0.006 s.
    addTone(b, {.at = rng.range(0.05, 0.35), .length = 0.05, .gain = rng.range(0.1, 0.25), .attack = 0.0005,
                .tau = 0.01, .f0 = rng.range(1500, 2200), .f1 = rng.range(600, 800), .glide = 0.006});
  }
  addRoom(b, {.size = 0.3, .damping = 0.5}, 0.12, 0.2);
  return finishEffect(std::move(b), 0.75);
}

// Two short tones, one high and one low, with a 0.01 s tick of noise on the front. No room is
// added, so the click is over within 0.08 s.
Sound uiClick() {
  Rng rng(seedOf("ui_click"));
  Buffer b;
  addTone(b, {.at = 0, .length = 0.06, .gain = 0.6, .attack = 0.0005, .tau = 0.012, .f0 = 1800, .f1 = 1500,
              .glide = 0.005});
  addTone(b, {.at = 0, .length = 0.08, .gain = 0.5, .attack = 0.0005, .tau = 0.02, .f0 = 650, .f1 = 600, .glide = 0.01});
  addNoise(b, rng, {.at = 0, .length = 0.01, .gain = 0.4, .attack = 0.0001, .tau = 0.002, .hp = 3000});
  return finishEffect(std::move(b), 0.6);
}

}  // namespace gs::sfx
