/*
 * Finishes a rendered buffer and turns it into a file. finishEffect filters, trims and levels a
 * mono buffer into a Sound, encodeWav lays a Sound out as a 44-byte header plus interleaved
 * samples, and writeFile stores those bytes.
 */
#include "tools/sfxgen/Sound.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace gs::sfx {

void normalise(Sound& s, double peak) {
  float p = 0;
  for (const Buffer& c : s.channels) p = std::max(p, peakOf(c));
  // A silent clip stays as it is; dividing by its peak would be a division by zero.
  if (p <= 0) return;
  for (Buffer& c : s.channels) scale(c, static_cast<float>(peak / p));
}

Sound finishEffect(Buffer dry, double peak) {
  highpass(dry, 25.0);
  fadeIn(dry, 0.0001);
  trimTail(dry, -54.0, 0.01);
  Sound s;
  s.channels.push_back(std::move(dry));
  // Comes last because the filter and the fade can change the peak.
  normalise(s, peak);
  return s;
}

static void put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xff));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
// Low half first, as RIFF numbers are little-endian.
static void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, v & 0xffff);
  put16(out, v >> 16);
}
static void putTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> encodeWav(const Sound& s) {
  const uint32_t channels = static_cast<uint32_t>(s.channels.size());
  const uint32_t frames = static_cast<uint32_t>(s.frames());
  const uint32_t dataBytes = frames * channels * 2;
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  putTag(out, "RIFF");
  // The size counts what follows this field: the 44 header bytes less the first 8, plus the
  // samples.
  put32(out, 36 + dataBytes);
  putTag(out, "WAVE");
  putTag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, channels);
  put32(out, kRate);
  put32(out, kRate * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  putTag(out, "data");
  put32(out, dataBytes);
  for (uint32_t i = 0; i < frames; ++i) {
    for (uint32_t c = 0; c < channels; ++c) {
      // Clamping keeps the rounded value within 16 bits: 1.0 becomes 32767 and -1.0 becomes
      // -32767. Indexing by frame relies on the channels having equal length.
      double v = std::clamp(static_cast<double>(s.channels[c][i]), -1.0, 1.0);
      put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0))));
    }
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing first lets a failed write of buffered bytes show in the result.
  return static_cast<bool>(f.flush());
}

}  // namespace gs::sfx
