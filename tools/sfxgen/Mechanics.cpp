// Gun handling: clicks of small steel parts, metal sliding on metal, the knock of a magazine seating.
#include "tools/sfxgen/Reverb.h"
#include "tools/sfxgen/Sounds.h"

namespace gs::sfx {

namespace {

constexpr double kHandlingPeak = 0.6;  // below the shots: handling is heard under the fight

// A steel part striking another: a hard tick and the ring of the part.
void click(Buffer& b, Rng& rng, double at, double base, double gain, double ring = 0.012) {
  addNoise(b, rng, {.at = at, .length = 0.012, .gain = gain * 0.8, .attack = 0.0001, .tau = 0.0012, .hp = 2500,
                    .lp = 14000});
  addModes(b, at, metalModes(rng, base, ring, 6), gain * 0.5, rng);
}

// Metal sliding on metal: band-passed noise swelling towards the stop, its band moving with the speed.
void slide(Buffer& b, Rng& rng, double at, double length, double from, double to, double gain) {
  addNoise(b, rng, {.at = at, .length = length, .gain = gain, .attack = length * 0.7, .tau = length * 0.15,
                    .hp = from * 0.7, .lp = from * 1.5, .hpEnd = to * 0.7, .lpEnd = to * 1.5, .q = 1.2});
}

// The gun's body answering a hard stop: a short low knock.
void knock(Buffer& b, Rng& rng, double at, double freq, double gain) {
  addTone(b, {.at = at, .length = 0.12, .gain = gain, .attack = 0.0008, .tau = 0.018, .f0 = freq * 1.8, .f1 = freq,
              .glide = 0.006});
  addNoise(b, rng, {.at = at, .length = 0.05, .gain = gain * 0.4, .attack = 0.0003, .tau = 0.008, .hp = 100,
                    .lp = 1800});
}

Sound finishHandling(Buffer b) {
  addRoom(b, {.size = 0.2, .damping = 0.6}, 0.12, 0.15);
  return finishEffect(std::move(b), kHandlingPeak);
}

}  // namespace

Sound emptyClick() {
  Rng rng(seedOf("gun_empty_click"));
  Buffer b;
  click(b, rng, 0.0, 3000, 1.0, 0.010);
  click(b, rng, 0.055, 2500, 0.3, 0.006);  // the trigger resetting
  return finishHandling(std::move(b));
}

Sound magazineOut(bool heavy) {
  Rng rng(seedOf(heavy ? "gun_mag_out_heavy" : "gun_mag_out"));
  double f = heavy ? 0.7 : 1.0;
  Buffer b;
  click(b, rng, 0.0, 2600 * f, 0.7);  // the release
  slide(b, rng, 0.012, 0.07 / f, 1200 * f, 2500 * f, 0.45);
  double out = 0.012 + 0.07 / f;
  knock(b, rng, out, 260 * f, 0.45);
  addModes(b, out, woodModes(rng, 700 * f, 0.02), 0.35, rng);  // the polymer body of the magazine
  return finishHandling(std::move(b));
}

Sound magazineIn(bool heavy) {
  Rng rng(seedOf(heavy ? "gun_mag_in_heavy" : "gun_mag_in"));
  double f = heavy ? 0.7 : 1.0;
  Buffer b;
  slide(b, rng, 0.0, 0.05 / f, 900 * f, 1800 * f, 0.35);
  double seat = 0.05 / f;
  click(b, rng, seat, 1800 * f, 1.0, 0.02);
  knock(b, rng, seat, 180 * f, 0.8);
  click(b, rng, seat + 0.025, 2400 * f, 0.4);  // the catch snapping over
  return finishHandling(std::move(b));
}

Sound pistolSlide() {
  Rng rng(seedOf("gun_slide"));
  Buffer b;
  slide(b, rng, 0.0, 0.06, 1500, 3000, 0.5);
  click(b, rng, 0.06, 2000, 0.7);
  slide(b, rng, 0.12, 0.03, 3000, 1500, 0.4);
  click(b, rng, 0.15, 1600, 1.0, 0.018);
  knock(b, rng, 0.15, 200, 0.5);
  return finishHandling(std::move(b));
}

Sound boltBack() {
  Rng rng(seedOf("gun_bolt_back"));
  Buffer b;
  click(b, rng, 0.0, 2200, 0.5);  // the handle lifting
  slide(b, rng, 0.02, 0.09, 1000, 2600, 0.6);
  click(b, rng, 0.11, 1500, 0.9, 0.02);
  knock(b, rng, 0.11, 160, 0.4);
  return finishHandling(std::move(b));
}

Sound boltForward() {
  Rng rng(seedOf("gun_bolt_forward"));
  Buffer b;
  slide(b, rng, 0.0, 0.05, 2600, 1100, 0.5);
  click(b, rng, 0.05, 1300, 1.0, 0.03);
  knock(b, rng, 0.05, 140, 0.7);
  click(b, rng, 0.09, 2400, 0.4);  // the handle turned down
  return finishHandling(std::move(b));
}

Sound chargingHandle() {
  Rng rng(seedOf("gun_charge"));
  Buffer b;
  slide(b, rng, 0.0, 0.07, 1200, 2400, 0.5);
  click(b, rng, 0.07, 1800, 0.7);
  slide(b, rng, 0.12, 0.025, 2400, 1200, 0.45);
  click(b, rng, 0.145, 1300, 1.0, 0.03);
  knock(b, rng, 0.145, 150, 0.8);
  return finishHandling(std::move(b));
}

Sound pump() {
  Rng rng(seedOf("gun_pump"));
  Buffer b;
  // Back, then forward: the "chk-chk" with the wooden fore-end rattling on each stop.
  slide(b, rng, 0.0, 0.07, 700, 1600, 0.7);
  click(b, rng, 0.07, 1400, 0.9, 0.02);
  knock(b, rng, 0.07, 130, 0.6);
  addModes(b, 0.07, woodModes(rng, 450, 0.02), 0.3, rng);
  slide(b, rng, 0.15, 0.06, 1600, 700, 0.6);
  click(b, rng, 0.21, 1200, 1.0, 0.025);
  knock(b, rng, 0.21, 120, 0.8);
  addModes(b, 0.21, woodModes(rng, 420, 0.02), 0.3, rng);
  return finishHandling(std::move(b));
}

Sound shellIn() {
  Rng rng(seedOf("gun_shell_in"));
  Buffer b;
  slide(b, rng, 0.0, 0.05, 2000, 3500, 0.3);  // the shell pushed past the lifter
  click(b, rng, 0.05, 3200, 0.6, 0.008);
  addModes(b, 0.052, metalModes(rng, 4200, 0.03, 4), 0.25, rng);  // its brass rim
  knock(b, rng, 0.05, 220, 0.3);  // the thumb
  return finishHandling(std::move(b));
}

Sound actionOpen() {
  Rng rng(seedOf("gun_open"));
  Buffer b;
  click(b, rng, 0.0, 1800, 0.7);
  slide(b, rng, 0.01, 0.12, 600, 900, 0.3);  // the hinge
  click(b, rng, 0.14, 1400, 0.6);
  knock(b, rng, 0.14, 160, 0.4);
  return finishHandling(std::move(b));
}

Sound actionClose() {
  Rng rng(seedOf("gun_close"));
  Buffer b;
  slide(b, rng, 0.0, 0.06, 900, 600, 0.3);
  click(b, rng, 0.06, 1200, 1.0, 0.025);
  knock(b, rng, 0.06, 140, 0.8);
  click(b, rng, 0.085, 2600, 0.5);  // the latch
  return finishHandling(std::move(b));
}

Sound revolverOpen() {
  Rng rng(seedOf("gun_revolver_open"));
  Buffer b;
  click(b, rng, 0.0, 2800, 0.5);
  slide(b, rng, 0.04, 0.08, 1500, 2500, 0.3);  // the cylinder swinging out
  click(b, rng, 0.12, 1900, 0.6);
  // A spin of the cylinder: ratchet ticks slowing down.
  double at = 0.16, gap = 0.025;
  for (int i = 0; i < 8; ++i) {
    click(b, rng, at, rng.range(2800, 3400), 0.35 * (1.0 - i / 10.0), 0.006);
    at += gap;
    gap *= 1.12;
  }
  return finishHandling(std::move(b));
}

Sound revolverClose() {
  Rng rng(seedOf("gun_revolver_close"));
  Buffer b;
  slide(b, rng, 0.0, 0.04, 2500, 1500, 0.3);
  click(b, rng, 0.04, 1700, 1.0, 0.02);
  knock(b, rng, 0.04, 200, 0.5);
  for (int i = 0; i < 3; ++i) click(b, rng, 0.09 + 0.03 * i, 3100, 0.25, 0.006);
  return finishHandling(std::move(b));
}

Sound shellsDrop() {
  Rng rng(seedOf("gun_shells_drop"));
  Buffer b;
  // Empty brass cases hitting the floor, each bouncing a few times lower and quicker.
  for (int c = 0; c < 5; ++c) {
    double at = 0.01 + 0.05 * c + rng.range(0, 0.03);
    double base = rng.range(3800, 5200), gain = rng.range(0.5, 0.9), gap = rng.range(0.06, 0.09);
    for (int bounce = 0; bounce < 4; ++bounce) {
      addModes(b, at, metalModes(rng, base, 0.05, 4), gain, rng);
      addNoise(b, rng, {.at = at, .length = 0.01, .gain = gain * 0.3, .attack = 0.0001, .tau = 0.001, .hp = 3000});
      at += gap;
      gap *= 0.6;
      gain *= 0.5;
    }
  }
  return finishHandling(std::move(b));
}

Sound caseDrop() {
  Rng rng(seedOf("gun_case_drop"));
  Buffer b;
  // One brass case landing on its rim, then bouncing lower and quicker till it lies still.
  double at = 0.005, gain = 0.9, gap = rng.range(0.07, 0.09);
  const double base = rng.range(4200, 5000);
  for (int bounce = 0; bounce < 4; ++bounce) {
    addModes(b, at, metalModes(rng, base * rng.range(0.97, 1.03), 0.06, 4), gain, rng);
    addNoise(b, rng, {.at = at, .length = 0.01, .gain = gain * 0.3, .attack = 0.0001, .tau = 0.001, .hp = 3000});
    at += gap;
    gap *= 0.62;
    gain *= 0.45;
  }
  return finishHandling(std::move(b));
}

Sound hullDrop() {
  Rng rng(seedOf("gun_hull_drop"));
  Buffer b;
  // A spent shotgun hull: a dull plastic tap, its brass head ticking once as it rolls over.
  knock(b, rng, 0.0, 300, 0.55);
  addModes(b, 0.0, woodModes(rng, 900, 0.02), 0.5, rng);
  addModes(b, 0.07, metalModes(rng, 2600, 0.025, 4), 0.25, rng);
  addModes(b, 0.07, woodModes(rng, 950, 0.015), 0.2, rng);
  return finishHandling(std::move(b));
}

Sound beltRattle() {
  Rng rng(seedOf("gun_belt"));
  Buffer b;
  slide(b, rng, 0.0, 0.3, 1500, 2500, 0.15);
  double at = 0.01;
  for (int i = 0; i < 11; ++i) {
    click(b, rng, at, rng.range(2500, 3800), rng.range(0.3, 0.7), 0.008);
    at += rng.range(0.018, 0.04);
  }
  click(b, rng, at + 0.02, 1600, 0.9, 0.02);  // the feed cover latch
  knock(b, rng, at + 0.02, 170, 0.5);
  return finishHandling(std::move(b));
}

Sound grenadeIn() {
  Rng rng(seedOf("gun_grenade_in"));
  Buffer b;
  slide(b, rng, 0.0, 0.06, 500, 900, 0.4);
  knock(b, rng, 0.06, 110, 1.0);  // the heavy round bottoming in the breech
  addModes(b, 0.06, woodModes(rng, 300, 0.03), 0.4, rng);
  click(b, rng, 0.062, 1200, 0.5, 0.02);
  return finishHandling(std::move(b));
}

Sound rocketLoad() {
  Rng rng(seedOf("gun_rocket_load"));
  Buffer b;
  slide(b, rng, 0.0, 0.15, 400, 800, 0.5);  // the rocket sliding down the tube
  knock(b, rng, 0.15, 90, 1.0);
  addModes(b, 0.15, metalModes(rng, 600, 0.05, 5), 0.4, rng);
  click(b, rng, 0.2, 1800, 0.6);
  return finishHandling(std::move(b));
}

}  // namespace gs::sfx
