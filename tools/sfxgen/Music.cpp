// The two menu themes and the sting that opens a fight. The themes are whole bars long and wrap
// around (see Loop.h), so they loop without a seam.
#include <algorithm>
#include <vector>

#include "tools/sfxgen/Instruments.h"
#include "tools/sfxgen/Loop.h"
#include "tools/sfxgen/Sounds.h"

namespace gs::sfx {

namespace {

struct Note {
  int bar;
  double step;  // in eighths within the bar
  int midi;
  double eighths;
};

// The shared skeleton of a theme: its grid, buses long enough for the last notes to ring out,
// and the closing steps that wrap them into one period.
class Theme {
 public:
  Theme(double bpm, int bars) : mBeat(60.0 / bpm), mPeriod(samplesFor(bars * 4 * mBeat)) {
    size_t n = mPeriod + samplesFor(kTail);
    for (Stereo* s : {&drums, &bass, &pad, &lead, &send}) *s = Stereo(n);
  }
  size_t at(double beats) const { return samplesFor(beats * mBeat); }
  double beat() const { return mBeat; }
  double seconds() const { return secondsOf(mPeriod); }

  Sound finish(double drumGain, double bassGain, double padGain, double leadGain, double wet) {
    Stereo mix(drums.frames());
    mix.add(drums, 0, drumGain);
    mix.add(bass, 0, bassGain);
    mix.add(pad, 0, padGain);
    mix.add(lead, 0, leadGain);
    for (Stereo* s : {&mix, &send}) {
      fold(s->l, mPeriod);
      fold(s->r, mPeriod);
    }
    Buffer wetL(mPeriod, 0.0f), wetR(mPeriod, 0.0f);
    addRoomCircular(send.l, send.r, wetL, wetR, {.size = 0.85, .damping = 0.45, .width = 1.0}, wet);
    for (size_t i = 0; i < mPeriod; ++i) {
      mix.l[i] += wetL[i];
      mix.r[i] += wetR[i];
    }
    Sound s;
    s.loop = true;
    s.channels = {std::move(mix.l), std::move(mix.r)};
    for (Buffer& c : s.channels) {
      // DC and rumble off, circularly, then a little glue.
      Biquad hp;
      hp.highpass(28.0, 0.707);
      processCircular(c, [&](float x, size_t) { return hp.process(x); });
    }
    normalise(s, 1.0);
    for (Buffer& c : s.channels) saturate(c, 0.6);
    normalise(s, 0.85);
    rotateToQuietStart(s, 0.01);
    return s;
  }

  // A bell line onto `bus`, with its share into the room; longer notes ring longer.
  void bells(const std::vector<Note>& melody, Stereo& bus, double gain, double decay, double perEighth) {
    for (const Note& n : melody) {
      Buffer tine = bell(midiHz(n.midi), decay + perEighth * n.eighths);
      size_t start = at(n.bar * 4.0 + n.step * 0.5);
      bus.add(tine, start, gain, 0.15);
      send.add(tine, start, 0.5, 0.15);
    }
  }

  Stereo drums, bass, pad, lead, send;

 private:
  static constexpr double kTail = 6.0;
  double mBeat;
  size_t mPeriod;
};

std::vector<double> hz(std::initializer_list<int> notes) {
  std::vector<double> out;
  for (int n : notes) out.push_back(midiHz(n));
  return out;
}

}  // namespace

Sound musicMainMenu() {
  // D minor at 84 beats a minute: i - VI - iv - V, two bars each, a pulsing bass under a
  // music-box motif that climbs back to its first note at the end.
  Rng rng(seedOf("mainMenu"));
  Theme th(84, 8);
  const Buffer kick = kickDrum(rng), snareA = snareDrum(rng), snareB = snareDrum(rng);
  const Buffer hat = hiHat(rng, false), hatOpen = hiHat(rng, true), big = boom(rng), steel = clank(rng);
  const int roots[8] = {38, 38, 34, 34, 31, 31, 33, 33};
  const std::vector<std::vector<int>> chords = {{50, 57, 62, 65}, {46, 53, 58, 62}, {43, 50, 55, 58}, {45, 52, 57, 61}};

  for (int bar = 0; bar < 8; ++bar) {
    double b0 = bar * 4.0;
    bool fill = bar == 7;
    for (int step = 0; step < 16; ++step) {
      double beat = b0 + step / 4.0;
      bool kickHere = step == 0 || step == 7 || (bar % 2 ? step == 10 || (step == 14 && !fill) : step == 8);
      if (kickHere) th.drums.add(kick, th.at(beat), step == 0 ? 1.0 : 0.8, 0);
      if (step == 4 || step == 12) th.drums.add(step == 4 ? snareA : snareB, th.at(beat), 0.6, 0.05);
      if (fill && step >= 13) th.drums.add(snareB, th.at(beat), 0.25 + 0.12 * (step - 13), 0.05);
      if (step % 2 == 0) {
        bool open = step == 14 && bar % 4 == 3;
        th.drums.add(open ? hatOpen : hat, th.at(beat), (step % 4 ? 0.14 : 0.22), 0.35);
      } else if (step == 15) {
        th.drums.add(hat, th.at(beat), 0.08, 0.35);
      }
    }
    for (int e = 0; e < 8; ++e) {
      int note = roots[bar] + (e == 2 || e == 6 ? 12 : 0);
      th.bass.add(bassNote(midiHz(note), th.beat() * 0.45, e % 4 == 0 ? 1.0 : 0.6), th.at(b0 + e * 0.5),
                  e % 2 ? 0.8 : 1.0, 0);
    }
    if (bar % 2 == 0) {
      Stereo chord = padChord(rng, hz({chords[bar / 2][0], chords[bar / 2][1], chords[bar / 2][2], chords[bar / 2][3]}),
                              th.beat() * 8, 1400);
      th.pad.add(chord, th.at(b0), 1.0);
      th.send.add(chord, th.at(b0), 0.5);
    }
  }
  // The downbeat of the loop, and a swell that leads back into it.
  th.drums.add(big, 0, 0.7, 0);
  th.send.add(steel, th.at(0), 0.2, 0.4);
  th.drums.add(steel, th.at(14.5), 0.18, -0.5);
  th.drums.add(steel, th.at(30.5), 0.18, 0.5);
  Buffer swell = riser(rng, th.beat() * 2);
  th.drums.add(swell, th.at(30), 0.35, 0);

  const std::vector<Note> melody = {
      {0, 0, 69, 1}, {0, 1, 74, 1}, {0, 2, 77, 1}, {0, 3, 76, 1}, {0, 4, 74, 2}, {0, 6, 69, 2},
      {1, 0, 70, 1}, {1, 1, 69, 1}, {1, 2, 67, 1}, {1, 3, 69, 1}, {1, 4, 62, 4},
      {2, 0, 77, 1}, {2, 1, 74, 1}, {2, 2, 77, 1}, {2, 3, 79, 1}, {2, 4, 77, 2}, {2, 6, 74, 2},
      {3, 0, 74, 1}, {3, 1, 72, 1}, {3, 2, 70, 2}, {3, 4, 65, 4},
      {4, 0, 67, 1}, {4, 1, 70, 1}, {4, 2, 74, 1}, {4, 3, 72, 1}, {4, 4, 70, 2}, {4, 6, 67, 2},
      {5, 0, 69, 1}, {5, 1, 70, 1}, {5, 2, 69, 1}, {5, 3, 67, 1}, {5, 4, 62, 4},
      {6, 0, 76, 1}, {6, 1, 73, 1}, {6, 2, 69, 1}, {6, 3, 73, 1}, {6, 4, 76, 2}, {6, 6, 79, 2},
      {7, 0, 77, 1}, {7, 1, 76, 1}, {7, 2, 73, 2}, {7, 4, 69, 4}};
  th.bells(melody, th.lead, 1.0, 0.25, 0.12);
  pingPong(th.lead, th.beat() * 0.75, 0.35, 0.35);
  highpass(th.pad.l, 150);
  highpass(th.pad.r, 150);
  return th.finish(0.9, 0.55, 0.4, 0.32, 0.9);
}

Sound musicMainMenu2() {
  // E minor at 76, half-time drums: i - VI - bII - V, a plucked arpeggio running in sixteenths
  // and a slow bell line over it.
  Rng rng(seedOf("mainMenu2"));
  Theme th(76, 8);
  const Buffer kick = kickDrum(rng), snare = snareDrum(rng), hat = hiHat(rng, false), hatOpen = hiHat(rng, true);
  const Buffer big = boom(rng), steel = clank(rng);
  const int roots[4] = {40, 36, 41, 35};
  const int thirds[4] = {3, 4, 4, 4};

  for (int bar = 0; bar < 8; ++bar) {
    double b0 = bar * 4.0;
    int chord = bar / 2;
    bool fill = bar == 7;
    for (int step = 0; step < 16; ++step) {
      double beat = b0 + step / 4.0;
      if (step == 0 || step == 3 || (step == 10 && !fill) || (bar % 2 && step == 11))
        th.drums.add(kick, th.at(beat), step == 0 ? 1.0 : 0.75, 0);
      if (step == 8) th.drums.add(snare, th.at(beat), 0.7, -0.05);
      if (fill && step >= 12) th.drums.add(snare, th.at(beat), 0.2 + 0.1 * (step - 12), -0.05);
      static const double hatGain[4] = {0.18, 0.07, 0.12, 0.07};
      bool open = step == 6 && bar % 2 == 1;
      th.drums.add(open ? hatOpen : hat, th.at(beat), open ? 0.12 : hatGain[step % 4], -0.3);
    }
    // Arpeggio over root, third, fifth and the octave above.
    int r = roots[chord] + 12;
    const int tones[5] = {r, r + thirds[chord], r + 7, r + 12, r + 12 + thirds[chord]};
    static const int pattern[16] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 4, 3, 2, 1};
    for (int step = 0; step < 16; ++step) {
      Buffer string = pluck(rng, midiHz(tones[pattern[step]]), 0.5);
      double beat = b0 + step / 4.0;
      double pan = step % 2 ? 0.4 : -0.4;
      th.lead.add(string, th.at(beat), step % 4 == 0 ? 0.7 : 0.5, pan);
      th.send.add(string, th.at(beat), 0.25, pan);
    }
    th.bass.add(bassNote(midiHz(roots[chord]), th.beat() * 3.4, 0.7), th.at(b0), 1.0, 0);
    th.bass.add(bassNote(midiHz(roots[chord] + 12), th.beat() * 0.4, 0.9), th.at(b0 + 3.5), 0.7, 0);
    if (bar % 2 == 0) {
      Stereo ch = padChord(rng, hz({roots[chord] + 12, roots[chord] + 19, roots[chord] + 24 + thirds[chord]}),
                           th.beat() * 8, 900);
      th.pad.add(ch, th.at(b0), 1.0);
      th.send.add(ch, th.at(b0), 0.6);
    }
  }
  th.drums.add(big, 0, 0.8, 0);
  th.drums.add(steel, th.at(6.5), 0.15, 0.6);
  th.drums.add(steel, th.at(22.5), 0.15, -0.6);
  th.drums.add(riser(rng, th.beat() * 4), th.at(28), 0.3, 0);

  const std::vector<Note> melody = {  // in quarters, written as pairs of eighths
      {0, 0, 76, 4}, {0, 4, 79, 2}, {0, 6, 78, 2}, {1, 0, 76, 2}, {1, 2, 71, 6},
      {2, 0, 76, 4}, {2, 4, 79, 2}, {2, 6, 81, 2}, {3, 0, 79, 2}, {3, 2, 76, 6},
      {4, 0, 77, 4}, {4, 4, 81, 2}, {4, 6, 79, 2}, {5, 0, 77, 2}, {5, 2, 72, 6},
      {6, 0, 75, 4}, {6, 4, 78, 2}, {6, 6, 81, 2}, {7, 0, 78, 2}, {7, 2, 75, 2}, {7, 4, 71, 4}};
  th.bells(melody, th.pad, 0.5, 0.3, 0.1);  // the plucks own the lead bus and its echo
  pingPong(th.lead, th.beat() * 0.5, 0.25, 0.2);
  highpass(th.pad.l, 120);
  highpass(th.pad.r, 120);
  return th.finish(0.9, 0.6, 0.5, 0.3, 1.0);
}

Sound stingStartLevel() {
  // A swell into one hard hit with a dissonant brass-like stab: the fight is on.
  Rng rng(seedOf("startGameLevel"));
  const double hit = 0.45;
  Buffer b = riser(rng, hit);
  scale(b, 0.4);
  addAt(b, boom(rng), samplesFor(hit), 1.0f);
  addAt(b, kickDrum(rng), samplesFor(hit), 0.8f);
  addAt(b, clank(rng), samplesFor(hit), 0.3f);
  const std::vector<double> stab = hz({38, 45, 50, 53, 56});
  Buffer chord(samplesFor(2.0), 0.0f);
  for (double f : stab) {
    Saw a, c;
    Svf filter;
    for (size_t i = 0; i < chord.size(); ++i) {
      double t = secondsOf(i);
      double x = 0.5 * (a.next(f * 1.004) + c.next(f * 0.996));
      filter.process(x, 500 + 3000 * std::exp(-t / 0.35), 1.2);
      chord[i] += static_cast<float>(filter.lp * hitEnv(t, 0.005, 0.9) * 0.3);
    }
  }
  saturate(chord, 1.5);
  addAt(b, chord, samplesFor(hit), 0.8f);
  addAt(b, bell(midiHz(86), 1.2), samplesFor(hit), 0.2f);
  addRoom(b, {.size = 0.8, .damping = 0.45}, 0.5, 1.5);
  // A sting, not a cue: the fight's own sounds take over after three seconds.
  b.resize(std::min(b.size(), samplesFor(3.2)));
  fadeOut(b, 1.2);
  return finishEffect(std::move(b));
}

}  // namespace gs::sfx
