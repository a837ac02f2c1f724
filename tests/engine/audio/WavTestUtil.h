/*
 * Builds small RIFF/WAVE files as byte vectors and can write them to disk. The low-level helpers
 * append little-endian numbers and four-character ids to a buffer, and wav lays the chunks out
 * around sample bytes that the caller has already encoded. sine16 makes such samples itself and
 * hands them to wav, so both give a complete file image ready for save.
 */
#pragma once
// Little WAV files made in the test, in the layouts the reader must understand.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace wavtest {

inline void put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}
inline void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}
inline void tag(std::vector<uint8_t>& b, const char* t) { b.insert(b.end(), t, t + 4); }

// format 1 (PCM) or 3 (float); extensible wraps it in WAVE_FORMAT_EXTENSIBLE.
inline std::vector<uint8_t> wav(int format, int bits, int channels, int rate, const std::vector<uint8_t>& data,
                                bool extensible = false, bool oddChunkFirst = false) {
  // Built apart from the file so its length is known before the chunk header is written: 16 bytes
  // plain, 40 when extensible.
  std::vector<uint8_t> fmt;
  put16(fmt, extensible ? 0xFFFE : format);
  put16(fmt, channels);
  put32(fmt, rate);
  put32(fmt, rate * channels * bits / 8);
  put16(fmt, channels * bits / 8);
  put16(fmt, bits);
  if (extensible) {
    put16(fmt, 22);
    put16(fmt, bits);
    // Speaker mask: front left plus front right for stereo, front centre for any other channel
    // count.
    put32(fmt, channels == 2 ? 3 : 4);
    put16(fmt, format);
    const uint8_t rest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    fmt.insert(fmt.end(), rest, rest + 14);
  }
  std::vector<uint8_t> b;
  tag(b, "RIFF");
  // A placeholder, overwritten once the whole length is known; the RIFF size leaves out the first
  // 8 bytes.
  put32(b, 0);
  tag(b, "WAVE");
  tag(b, "fmt ");
  put32(b, static_cast<uint32_t>(fmt.size()));
  b.insert(b.end(), fmt.begin(), fmt.end());
  if (oddChunkFirst) {
    tag(b, "LIST");
    // The size says 3 but 4 bytes follow, so a reader that skips only the stated size lands one
    // byte before "data".
    put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});  // padded to even
  }
  tag(b, "data");
  put32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  std::memcpy(&b[4], &riff, 4);
  return b;
}

// A 16-bit mono sine.
inline std::vector<uint8_t> sine16(float hz, float seconds, int rate = 44100, float amplitude = 0.5f) {
  std::vector<uint8_t> data;
  int n = static_cast<int>(seconds * rate);
  for (int i = 0; i < n; ++i)
    put16(data, static_cast<uint16_t>(static_cast<int16_t>(amplitude * 32767 * std::sin(2 * 3.14159265f * hz * i / rate))));
  return wav(1, 16, 1, rate, data);
}

inline void save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace wavtest
