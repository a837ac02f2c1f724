#pragma once
// A strict reader of the WAV files the generator writes, independent of the writer.
#include <cstdint>
#include <string>
#include <vector>

namespace gs::test {

struct WavFile {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::vector<int16_t>> samples;  // per channel
  size_t frames() const { return samples.empty() ? 0 : samples[0].size(); }
  double seconds() const { return rate ? static_cast<double>(frames()) / rate : 0; }
};

// Empty `error` on success; otherwise what is wrong with the file.
WavFile readWav(const std::string& path, std::string& error);
std::vector<uint8_t> readBytes(const std::string& path);

}  // namespace gs::test
