#pragma once
// Sound data in memory: 16-bit samples, mono or stereo, at a sample rate. Loaded from WAV files
// by resource path ("Audio/concrete1" reads "Audio/concrete1.wav"). A clip loaded from a file lets
// its samples go once the sound device holds its own copy (`releaseSamples`) and reads them back
// from the file if they are ever asked for again: a minute of music is ten megabytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gs {

class Resources;

class AudioClip {
 public:
  // Interleaved samples; channels 1 or 2.
  static std::shared_ptr<AudioClip> fromSamples(std::vector<int16_t> samples, int channels, int frequency,
                                                std::string name = {});
  // A RIFF WAVE file's bytes: PCM 8, 16, 24 or 32 bit, or 32-bit float, also in the extensible
  // form. Null with a reason in `error` for anything else or anything cut short.
  static std::shared_ptr<AudioClip> fromWav(const uint8_t* bytes, size_t size, std::string name = {},
                                            std::string* error = nullptr);
  static std::shared_ptr<AudioClip> fromWav(const std::vector<uint8_t>& bytes, std::string name = {},
                                            std::string* error = nullptr) {
    return fromWav(bytes.data(), bytes.size(), std::move(name), error);
  }
  static std::shared_ptr<AudioClip> loadResource(Resources& resources, const std::string& path);

  const std::string& name() const { return mName; }
  int channels() const { return mChannels; }
  int frequency() const { return mFrequency; }
  // Sample frames (one value per channel each).
  int samples() const { return mFrames; }
  float length() const { return mFrequency ? static_cast<float>(samples()) / mFrequency : 0.0f; }
  // The interleaved samples (read back from the file first if they were let go).
  const std::vector<int16_t>& data() const;
  bool holdsSamples() const { return mFrames == 0 || !mData.empty(); }
  // Lets the samples go when they can be read back from the clip's file; kept otherwise.
  void releaseSamples();
  // How many voices may play this clip at once; 0 takes the audio system's default.
  int voiceLimit() const { return mVoiceLimit; }
  void setVoiceLimit(int n) { mVoiceLimit = n < 0 ? 0 : n; }

 private:
  std::string mName;
  int mChannels = 1;
  int mFrequency = 44100;
  int mVoiceLimit = 0;
  int mFrames = 0;
  std::string mFile;  // the WAV file it was loaded from, if any
  mutable std::vector<int16_t> mData;
};

}  // namespace gs
