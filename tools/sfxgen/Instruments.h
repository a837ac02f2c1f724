#pragma once
// The band behind the menu music: drums, bass, pads, a bell and a plucked string, and the
// stereo bus they are mixed on.
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace gs::sfx {

struct Stereo {
  Buffer l, r;
  explicit Stereo(size_t frames = 0) : l(frames, 0.0f), r(frames, 0.0f) {}
  // pan -1 (left) .. 1 (right), equal power.
  void add(const Buffer& mono, size_t at, double gain, double pan);
  void add(const Stereo& s, size_t at, double gain);
  size_t frames() const { return l.size(); }
};

Buffer kickDrum(Rng& rng);
Buffer snareDrum(Rng& rng);
Buffer hiHat(Rng& rng, bool open);
Buffer boom(Rng& rng);   // a cinematic low hit
Buffer clank(Rng& rng);  // a struck steel beam
Buffer riser(Rng& rng, double length);  // noise swelling up to a downbeat
Buffer bassNote(double freq, double length, double brightness);
Stereo padChord(Rng& rng, const std::vector<double>& freqs, double length, double cutoff);
Buffer bell(double freq, double decay);
Buffer pluck(Rng& rng, double freq, double length);

// Echoes bouncing between left and right; `mix` is the level of the first echo.
void pingPong(Stereo& s, double seconds, double feedback, double mix);

}  // namespace gs::sfx
