// Zombie voices: grunts when hit, groans when dying, roars when enraged.
#include <string>

#include "tools/sfxgen/Reverb.h"
#include "tools/sfxgen/Sounds.h"
#include "tools/sfxgen/Voice.h"

namespace gs::sfx {

namespace {

// Shared last stage of the hit, die and rage makers. The room goes on before finishEffect, so the
// trim sees the end of the tail and the peak is measured on voice and tail together.
Sound finishVoice(Buffer b, double peak = 0.85) {
  // Size 0.35 gives a delay scale of 0.6125 and a feedback of 0.798. Width makes no difference
  // here, because addRoom sums the two sides.
  addRoom(b, {.size = 0.35, .damping = 0.5}, 0.15, 0.3);
  return finishEffect(std::move(b), peak);
}

// The wet smack of the blow itself, under the grunt.
void addFleshImpact(Buffer& b, Rng& rng, double gain) {
  addNoise(b, rng, {.at = 0, .length = 0.08, .gain = gain, .attack = 0.0005, .tau = 0.015, .hp = 150, .lp = 1200});
  // The tone drops from 120 to 60 Hz and gives the blow its weight, while the noise above it gives
  // the slap.
  addTone(b, {.at = 0, .length = 0.15, .gain = gain, .attack = 0.001, .tau = 0.03, .f0 = 120, .f1 = 60, .glide = 0.02});
}

// Bubbles of blood in the throat: short resonant pops.
void addGurgles(Buffer& b, Rng& rng, double from, double to, int count, double gain) {
  for (int i = 0; i < count; ++i) {
    // The start is drawn before the frequency; swapping them would change each pop for the same
    // seed.
    double at = rng.range(from, to), f = rng.range(400, 1200);
    // The band is set around f: a draw of 1000 Hz passes 800 to 1250 Hz.
    addNoise(b, rng, {.at = at, .length = 0.05, .gain = gain, .attack = 0.002, .tau = 0.012, .hp = f * 0.8,
                      .lp = f * 1.25, .q = 4.0});
  }
}

// Kind and number together make the seed text, such as "zombie_hit2", so a variant renders the
// same way on each run.
std::string seedName(const char* kind, int variant) { return std::string(kind) + std::to_string(variant); }

}  // namespace

// Picks a VoiceSpec by variant, renders it, then lays the impact and gurgles over it. One
// generator feeds all three in turn, so a change that alters how many numbers voice draws also
// alters the layers after it.
Sound zombieHit(int variant) {
  Rng rng(seedOf(seedName("zombie_hit", variant).c_str()));
  VoiceSpec v;
  double impact = 0.0;
  switch (variant) {
    case 1:  // "ugh!"
      v.length = 0.42;
      v.pitch = {{0, 150}, {0.08, 130}, {0.42, 85}};
      // The loudness curve reaches 0 at the clip's length. Change both together, or the voice is
      // cut off before it has faded.
      v.loud = {{0, 0}, {0.015, 1}, {0.12, 0.8}, {0.42, 0}};
      v.from = vowel('@'), v.to = vowel('a'), v.morph = {{0, 0}, {0.1, 1}};
      v.breath = Curve(0.25), v.jitter = 0.06, v.sub = 0.35, v.drive = 3;
      impact = 0.5;
      break;
    case 2:  // "argh"
      v.length = 0.55;
      v.pitch = {{0, 120}, {0.1, 140}, {0.55, 90}};
      v.loud = {{0, 0}, {0.02, 1}, {0.3, 0.7}, {0.55, 0}};
      v.from = vowel('a'), v.to = vowel('o'), v.morph = {{0, 0}, {0.4, 1}};
      v.breath = Curve(0.35), v.fryRate = 40, v.fryDepth = 0.5, v.drive = 3.5;
      break;
    case 3:  // a deep grunt through the teeth
      v.length = 0.36;
      v.pitch = {{0, 110}, {0.36, 78}};
      v.loud = {{0, 0}, {0.012, 1}, {0.2, 0.6}, {0.36, 0}};
      v.from = vowel('u'), v.to = vowel('@'), v.morph = {{0, 0}, {0.2, 1}};
      // With sub 0.5 every other pulse has about half strength, so a 110 Hz voice also repeats at
      // 55 Hz.
      v.breath = Curve(0.2), v.sub = 0.5, v.drive = 3;
      impact = 0.4;
      break;
    // Any number outside 1 to 3 gets this shape, though its seed still comes from the number.
    default:  // a wet yelp
      v.length = 0.5;
      v.pitch = {{0, 175}, {0.06, 190}, {0.5, 115}};
      v.loud = {{0, 0}, {0.015, 1}, {0.25, 0.7}, {0.5, 0}};
      v.from = vowel('e'), v.to = vowel('a'), v.morph = {{0, 0}, {0.25, 1}};
      v.breath = Curve(0.4), v.gurgle = 0.3, v.drive = 3;
      impact = 0.3;
      break;
  }
  Buffer b = voice(rng, v);
  if (impact > 0) addFleshImpact(b, rng, impact);
  // The last pop starts by 0.4 s and lasts 0.05 s, so the pops end inside the 0.5 s yelp.
  if (variant >= 4) addGurgles(b, rng, 0.1, 0.4, 5, 0.3);
  return finishVoice(std::move(b));
}

Sound zombieDie(int variant) {
  Rng rng(seedOf(seedName("zombie_die", variant).c_str()));
  VoiceSpec v;
  // Negative means no fall; only the default case sets a time.
  double fallAt = -1;
  switch (variant) {
    case 1:  // a long groan sinking away
      v.length = 1.8;
      v.pitch = {{0, 120}, {0.3, 110}, {1.5, 60}, {1.8, 50}};
      v.loud = {{0, 0}, {0.05, 1}, {0.9, 0.8}, {1.5, 0.35}, {1.8, 0}};
      v.from = vowel('a'), v.to = vowel('u'), v.morph = {{0, 0}, {1.5, 1}};
      v.breath = {{0, 0.3}, {1.2, 0.5}, {1.8, 0.9}};
      v.fryRate = 30, v.fryDepth = 0.4, v.gurgle = 0.4, v.sub = 0.35, v.drive = 3;
      break;
    case 2:  // choking on blood
      v.length = 1.4;
      v.pitch = {{0, 140}, {0.2, 160}, {0.5, 100}, {1.4, 70}};
      v.loud = {{0, 0}, {0.03, 1}, {0.6, 0.7}, {1.1, 0.4}, {1.4, 0}};
      v.from = vowel('o'), v.to = vowel('@'), v.morph = {{0, 0}, {1.0, 1}};
      // Gurgle 0.7 lets the bubbling pull the level down to 0.3 of its value at the deepest.
      v.breath = Curve(0.4), v.gurgle = 0.7, v.drive = 3.5;
      break;
    default:  // a last roar, then the body hits the floor
      v.length = 1.5;
      v.pitch = {{0, 100}, {0.4, 130}, {0.8, 90}, {1.5, 55}};
      v.loud = {{0, 0}, {0.08, 1}, {0.6, 1}, {1.0, 0.5}, {1.2, 0.55}, {1.5, 0}};
      v.from = vowel('a'), v.to = vowel('u'), v.morph = {{0, 0}, {0.5, 0.2}, {1.5, 1}};
      v.breath = {{0, 0.35}, {1.5, 0.7}};
      v.fryRate = 35, v.fryDepth = 0.6, v.drive = 4;
      // The body lands 0.05 s before the voice ends, so the thud overlaps the last of the fade.
      fallAt = 1.45;
      break;
  }
  Buffer b = voice(rng, v);
  if (variant == 2) addGurgles(b, rng, 0.2, 1.3, 14, 0.35);
  if (fallAt > 0) {
    addTone(b, {.at = fallAt, .length = 0.4, .gain = 0.8, .attack = 0.002, .tau = 0.08, .f0 = 95, .f1 = 45,
                .glide = 0.03, .drive = 1.0});
    addNoise(b, rng, {.at = fallAt, .length = 0.3, .gain = 0.4, .attack = 0.001, .tau = 0.04, .hp = 60, .lp = 1400});
    // A second, softer knock at 1.57 s, half the gain of the first noise.
    addNoise(b, rng, {.at = fallAt + 0.12, .length = 0.2, .gain = 0.2, .attack = 0.001, .tau = 0.03, .hp = 60,
                      .lp = 1000});
  }
  return finishVoice(std::move(b));
}

Sound zombieRage(int variant) {
  Rng rng(seedOf(seedName("zombie_rage", variant).c_str()));
  VoiceSpec v;
  switch (variant) {
    case 1:  // the roar
      v.length = 1.6;
      v.pitch = {{0, 85}, {0.3, 120}, {1.0, 130}, {1.6, 100}};
      v.loud = {{0, 0}, {0.15, 0.8}, {0.5, 1}, {1.2, 0.9}, {1.6, 0}};
      v.from = vowel('o'), v.to = vowel('a'), v.morph = {{0, 0}, {0.4, 1}};
      // Fry depth 0.7 swings the level between 0.3 and at most 1.42 before voice evens out the
      // peak.
      v.breath = Curve(0.45), v.fryRate = 38, v.fryDepth = 0.7, v.sub = 0.4, v.drive = 4.5;
      v.vibratoRate = 7, v.vibratoDepth = 0.04;
      break;
    case 2:  // a low snarling growl
      v.length = 1.3;
      v.pitch = {{0, 70}, {0.6, 82}, {1.3, 74}};
      v.loud = {{0, 0}, {0.1, 0.9}, {0.5, 1}, {1.1, 0.8}, {1.3, 0}};
      // The morph rises, falls back and rises again, so the mouth opens twice within one growl.
      v.from = vowel('u'), v.to = vowel('o'), v.morph = {{0, 0}, {0.3, 1}, {0.6, 0.3}, {1.0, 1}, {1.3, 0.5}};
      v.breath = Curve(0.5), v.fryRate = 28, v.fryDepth = 0.8, v.sub = 0.5, v.drive = 4;
      break;
    default:  // the runner's shriek
      v.length = 1.4;
      v.pitch = {{0, 140}, {0.2, 220}, {0.9, 200}, {1.4, 150}};
      v.loud = {{0, 0}, {0.08, 1}, {1.0, 0.9}, {1.4, 0}};
      v.from = vowel('e'), v.to = vowel('a'), v.morph = {{0, 0}, {0.5, 1}};
      // A formant scale of 0.95 instead of 0.82 moves the second resonance of 'e' from about 1509
      // to 1748 Hz, which sounds like a smaller throat.
      v.breath = Curve(0.5), v.fryRate = 45, v.fryDepth = 0.5, v.drive = 5, v.formantScale = 0.95;
      v.vibratoRate = 8, v.vibratoDepth = 0.03;
      break;
  }
  // Rage peaks at 0.89, a little above the 0.85 of hits and deaths.
  return finishVoice(voice(rng, v), 0.89);
}

}  // namespace gs::sfx
