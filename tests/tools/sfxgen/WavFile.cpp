/*
 * Turns a WAV file into one vector of 16-bit samples per channel, or stops at the first
 * inconsistency with a text that says what is wrong. The RIFF header is checked first, then the
 * chunks are walked from byte 12; the format chunk must come before the data chunk, because it
 * tells how the data splits into frames. Samples are filled only after the last check, so a failed
 * read leaves them empty.
 */
#include "tests/tools/sfxgen/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace gs::test {

std::vector<uint8_t> readBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// The top byte is made unsigned before the shift: 0x80 or more moved up 24 bits does not fit an
// int.
static uint32_t le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
static uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

WavFile readWav(const std::string& path, std::string& error) {
  WavFile w;
  std::vector<uint8_t> b = readBytes(path);
  error.clear();
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF/WAVE file";
    return w;
  }
  if (le32(b.data() + 4) != b.size() - 8) {
    error = "RIFF size does not match the file size";
    return w;
  }
  bool haveFormat = false;
  size_t pos = 12;
  while (pos + 8 <= b.size()) {
    uint32_t size = le32(b.data() + pos + 4);
    const uint8_t* body = b.data() + pos + 8;
    if (pos + 8 + size > b.size()) {
      error = "chunk runs past the end of the file";
      return w;
    }
    if (std::memcmp(b.data() + pos, "fmt ", 4) == 0) {
      if (size < 16 || le16(body) != 1) {
        error = "format is not plain PCM";
        return w;
      }
      w.channels = le16(body + 2);
      w.rate = static_cast<int>(le32(body + 4));
      w.bits = le16(body + 14);
      // Both fields follow from the others: 16-bit stereo at 44100 Hz needs a block align of 4 and
      // a byte rate of 176400.
      if (le16(body + 12) != w.channels * w.bits / 8 || le32(body + 8) != static_cast<uint32_t>(w.rate * w.channels * w.bits / 8)) {
        error = "block align or byte rate inconsistent";
        return w;
      }
      haveFormat = true;
    } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
      if (!haveFormat || w.bits != 16 || w.channels < 1) {
        error = "data before a 16-bit format chunk";
        return w;
      }
      if (size % (2 * w.channels) != 0) {
        error = "data is not a whole number of frames";
        return w;
      }
      size_t frames = size / (2 * w.channels);
      w.samples.assign(w.channels, std::vector<int16_t>(frames));
      for (size_t i = 0; i < frames; ++i) {
        for (int c = 0; c < w.channels; ++c) {
          w.samples[c][i] = static_cast<int16_t>(le16(body + 2 * (i * w.channels + c)));
        }
      }
      return w;
    }
    // Chunks start on even offsets, so a body of odd size is followed by a pad byte that its size
    // does not count.
    pos += 8 + size + (size & 1);
  }
  error = "no data chunk";
  return w;
}

}  // namespace gs::test
