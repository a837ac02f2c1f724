#pragma once
// A rotten throat: a rough pulse train with breath, shaped by moving vowel resonances.
// Zombie grunts, groans and roars are all made from it.
#include "tools/sfxgen/Dsp.h"

namespace gs::sfx {

struct Vowel {
  double freq[4];
  double width[4];  // bandwidths, Hz
  double gain[4];
};
// 'a' (father), 'o' (law), 'u' (boot), 'e' (bed), '@' (the neutral "uh").
Vowel vowel(char name);

struct VoiceSpec {
  double length = 1.0;
  Curve pitch{{0.0, 110.0}};  // Hz
  Curve loud{{0.0, 1.0}};     // 0..1
  Curve morph{{0.0, 0.0}};    // 0 = `from`, 1 = `to`
  Vowel from = vowel('a'), to = vowel('a');
  double formantScale = 0.82;  // below 1: a bigger throat than a person's
  double jitter = 0.05;        // random change of each pulse period
  double sub = 0.3;            // every other pulse weaker: the growl an octave below
  Curve breath{{0.0, 0.3}};    // share of noise in the voice
  double fryRate = 0, fryDepth = 0;  // creaky flutter of the loudness
  double vibratoRate = 5.5, vibratoDepth = 0.015;
  double gurgle = 0;  // wet bubbling of the loudness, 0..1
  double drive = 2.5;
};

Buffer voice(Rng& rng, const VoiceSpec& spec);

}  // namespace gs::sfx
