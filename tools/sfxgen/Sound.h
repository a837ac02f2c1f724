#pragma once
// A finished clip and its file form: 16-bit PCM WAV at 44.1 kHz, mono or stereo.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sfxgen/Dsp.h"

namespace gs::sfx {

struct Sound {
  std::vector<Buffer> channels;  // one (mono) or two (left, right), all of one length
  bool loop = false;
  size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
  double seconds() const { return secondsOf(frames()); }
};

// A one-shot effect: removes DC, trims the silent end and brings the peak to `peak` (full scale 1).
Sound finishEffect(Buffer dry, double peak = 0.89);
// Scales every channel together so the loudest sample reaches `peak`.
void normalise(Sound& s, double peak);

std::vector<uint8_t> encodeWav(const Sound& s);
// Writes the file whole; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace gs::sfx
