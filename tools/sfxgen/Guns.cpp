// Gunshots: a sharp crack, a mid-band report, a low body and a rumble, driven hard and put in a room.
#include <vector>

#include "tools/sfxgen/Reverb.h"
#include "tools/sfxgen/Sounds.h"

namespace gs::sfx {

namespace {

struct ShotRecipe {
  const char* seedName;
  double crack, crackTau, crackHp;   // the muzzle's (or the bullet's) sharp crack
  double blast, blastTau, blastLp;   // the mid-band report
  double body, bodyF0, bodyF1, bodyTau;  // the low punch
  double rumble, rumbleTau, rumbleLp;    // the gas and its rumble
  double drive;
  double room, roomSize, tail;  // wet level, room size, tail seconds
  double mech, mechAt;          // the action cycling after the shot
  double echo, echoAt;          // a late slap from a far wall
  double nWave;                 // supersonic N-wave at the very start
};

ShotRecipe recipe(GunClass gun) {
  switch (gun) {
    case GunClass::Pistol:
      return {"gun_pistol_shot", 0.6, 0.004, 1500, 0.9, 0.025, 6000, 0.8, 190, 70, 0.04,
              0.35, 0.12, 900, 2.0, 0.35, 0.45, 0.5, 0.10, 0.035, 0, 0, 0.3};
    case GunClass::Revolver:
      return {"gun_revolver_shot", 0.7, 0.005, 1200, 1.0, 0.04, 5000, 1.0, 160, 55, 0.06,
              0.5, 0.2, 700, 2.5, 0.45, 0.6, 0.9, 0, 0, 0.15, 0.22, 0.4};
    case GunClass::Smg:
      return {"gun_smg_shot", 0.5, 0.003, 2000, 0.8, 0.018, 7000, 0.6, 210, 80, 0.03,
              0.25, 0.08, 1000, 2.0, 0.3, 0.35, 0.35, 0.12, 0.022, 0, 0, 0.2};
    case GunClass::Rifle:
      return {"gun_rifle_shot", 1.0, 0.003, 2500, 0.9, 0.03, 6000, 0.9, 170, 60, 0.05,
              0.45, 0.18, 800, 2.5, 0.4, 0.55, 0.7, 0.10, 0.026, 0, 0, 0.8};
    case GunClass::Sniper:
      return {"gun_sniper_shot", 1.2, 0.004, 2000, 1.0, 0.05, 5000, 1.1, 150, 45, 0.08,
              0.6, 0.35, 600, 3.0, 0.5, 0.8, 1.4, 0, 0, 0.35, 0.28, 1.0};
    case GunClass::Shotgun:
      return {"gun_shotgun_shot", 0.5, 0.004, 1200, 1.2, 0.06, 4000, 1.2, 130, 45, 0.09,
              0.7, 0.3, 500, 3.0, 0.5, 0.65, 1.0, 0, 0, 0.2, 0.25, 0.2};
    case GunClass::HeavyMachineGun:
      return {"gun_hmg_shot", 0.7, 0.004, 1500, 1.0, 0.035, 4500, 1.3, 120, 40, 0.07,
              0.6, 0.22, 500, 3.5, 0.4, 0.6, 0.6, 0.15, 0.03, 0, 0, 0.5};
  }
  return {};
}

// A copy of the dry shot, darker and later: the far wall answering.
void addEcho(Buffer& b, double at, double gain) {
  Buffer late = b;
  lowpass(late, 1800.0);
  addAt(b, late, samplesFor(at), static_cast<float>(gain));
}

}  // namespace

Sound gunShot(GunClass gun) {
  const ShotRecipe r = recipe(gun);
  Rng rng(seedOf(r.seedName));
  Buffer b;
  // The N-wave: a fast positive spike that ramps through zero, half a millisecond long.
  size_t nw = samplesFor(0.0005);
  ensureLength(b, nw);
  for (size_t i = 0; i < nw; ++i) b[i] += static_cast<float>(r.nWave * (1.0 - 2.0 * i / nw));

  addNoise(b, rng, {.at = 0, .length = r.crackTau * 10, .gain = r.crack, .attack = 0.0002, .tau = r.crackTau,
                    .hp = r.crackHp, .lp = 16000});
  addNoise(b, rng, {.at = 0.0005, .length = r.blastTau * 9, .gain = r.blast, .attack = 0.0008, .tau = r.blastTau,
                    .hp = 300, .lp = r.blastLp, .lpEnd = r.blastLp * 0.35});
  addTone(b, {.at = 0, .length = r.bodyTau * 9, .gain = r.body, .attack = 0.0015, .tau = r.bodyTau, .f0 = r.bodyF0,
              .f1 = r.bodyF1, .glide = 0.02, .drive = 1.5});
  addNoise(b, rng, {.at = 0.002, .length = r.rumbleTau * 7, .gain = r.rumble, .attack = 0.008, .tau = r.rumbleTau,
                    .hp = 40, .lp = r.rumbleLp, .lpEnd = r.rumbleLp * 0.5});
  saturate(b, r.drive);
  if (r.mech > 0) {
    // The slide or bolt slamming home, just after the report.
    addNoise(b, rng, {.at = r.mechAt, .length = 0.01, .gain = r.mech, .attack = 0.0002, .tau = 0.0015, .hp = 2500});
    addModes(b, r.mechAt, metalModes(rng, 2100, 0.018, 5), r.mech * 0.6, rng);
  }
  if (r.echo > 0) addEcho(b, r.echoAt, r.echo);
  addRoom(b, {.size = r.roomSize, .damping = 0.45}, r.room, r.tail);
  return finishEffect(std::move(b));
}

Sound grenadeLaunch() {
  Rng rng(seedOf("gun_grenade_launch"));
  Buffer b;
  // A hollow "bloop": a quick pitch-dropping pop from the tube, a puff of gas, a ring of the barrel.
  addTone(b, {.at = 0, .length = 0.4, .gain = 1.0, .attack = 0.002, .tau = 0.05, .f0 = 240, .f1 = 75,
              .glide = 0.015, .drive = 2.0});
  addNoise(b, rng, {.at = 0, .length = 0.4, .gain = 0.6, .attack = 0.002, .tau = 0.06, .hp = 60, .lp = 1500,
                    .lpEnd = 400});
  addModes(b, 0.001, metalModes(rng, 360, 0.07, 4), 0.25, rng);
  addNoise(b, rng, {.at = 0.01, .length = 0.5, .gain = 0.08, .attack = 0.02, .tau = 0.15, .hp = 3000, .lp = 7000,
                    .lpEnd = 3500});
  saturate(b, 1.5);
  addRoom(b, {.size = 0.45, .damping = 0.5}, 0.3, 0.4);
  return finishEffect(std::move(b));
}

Sound rocketLaunch() {
  Rng rng(seedOf("gun_rocket_launch"));
  Buffer b;
  addNoise(b, rng, {.at = 0, .length = 0.1, .gain = 0.8, .attack = 0.0003, .tau = 0.01, .hp = 800});
  addTone(b, {.at = 0, .length = 0.8, .gain = 0.9, .attack = 0.002, .tau = 0.1, .f0 = 130, .f1 = 50, .glide = 0.04,
              .drive = 2.0});
  // The motor: a roar that darkens as the rocket leaves.
  addNoise(b, rng, {.at = 0.01, .length = 2.0, .gain = 0.7, .attack = 0.03, .tau = 0.55, .hp = 300, .lp = 6000,
                    .hpEnd = 120, .lpEnd = 900});
  addNoise(b, rng, {.at = 0.02, .length = 1.2, .gain = 0.15, .attack = 0.05, .tau = 0.3, .hp = 2500, .lp = 5000,
                    .hpEnd = 1500, .lpEnd = 2500, .q = 3.0});
  saturate(b, 2.0);
  addRoom(b, {.size = 0.7, .damping = 0.4}, 0.4, 1.0);
  return finishEffect(std::move(b));
}

Sound explosion() {
  Rng rng(seedOf("explosion"));
  Buffer b;
  addNoise(b, rng, {.at = 0, .length = 0.06, .gain = 1.0, .attack = 0.0003, .tau = 0.008, .hp = 500});
  addTone(b, {.at = 0, .length = 2.5, .gain = 1.3, .attack = 0.003, .tau = 0.45, .f0 = 75, .f1 = 28, .glide = 0.15,
              .drive = 2.0});
  addNoise(b, rng, {.at = 0, .length = 2.5, .gain = 1.1, .attack = 0.004, .tau = 0.5, .hp = 30, .lp = 5000,
                    .lpEnd = 250});
  // Debris: sharp crackles thinning out, then a few chunks landing.
  for (int i = 0; i < 70; ++i) {
    double at = 0.01 + 1.4 * rng.uniform() * rng.uniform();
    addNoise(b, rng, {.at = at, .length = 0.03, .gain = 0.35 * (1.0 - at / 1.6), .attack = 0.0002,
                      .tau = rng.range(0.002, 0.006), .hp = rng.range(1200, 3000), .lp = 9000});
  }
  for (int i = 0; i < 5; ++i) {
    double at = rng.range(0.35, 1.3);
    addModes(b, at, woodModes(rng, rng.range(140, 320), 0.05), 0.12, rng);
    addNoise(b, rng, {.at = at, .length = 0.1, .gain = 0.15, .attack = 0.001, .tau = 0.02, .hp = 80, .lp = 1500});
  }
  saturate(b, 3.0);
  addRoom(b, {.size = 0.85, .damping = 0.5}, 0.5, 1.5);
  return finishEffect(std::move(b));
}

}  // namespace gs::sfx
