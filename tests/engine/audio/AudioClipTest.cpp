// Reading WAV files: the layouts the sound generator and other tools write, and the broken
// ones a reader must refuse without reading past the end.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "tests/engine/audio/WavTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {
using wavtest::wav;

// Feeds hand-built WAV images to the clip reader and checks the samples, counts and messages that
// come back. Each supported layout stores the same half-scale value, so one expected number shows
// that the conversion to 16 bits is right. Broken files are made by cutting or patching one good
// file, which leaves a single fault in each. The last test goes through files on disk and the
// resource loader instead of bytes in memory.
std::vector<uint8_t> bytes(std::initializer_list<int> v) {
  std::vector<uint8_t> out;
  for (int x : v) out.push_back(static_cast<uint8_t>(x));
  return out;
}

// Half of full scale is 0x4000 in 16 bits, low byte first in the file. The 8-bit layout is
// unsigned around 128, so 0xC0 gives (192 - 128) * 256 = 16384, the same value. The 24-bit and
// 32-bit layouts keep their top 16 bits. The float 0.5 is scaled by 32767 to 16383.5 and cut to
// 16383.
TEST(AudioClip, ReadsEverySupportedSampleLayout) {
  float half = 0.5f;
  uint8_t f[4];
  std::memcpy(f, &half, 4);
  const struct {
    const char* label;
    std::vector<uint8_t> file;
    // Frames count one sample per channel: the same four bytes are two frames in mono but one in
    // stereo.
    int channels, frames;
    int16_t first;
  } cases[] = {
      {"16-bit mono", wav(1, 16, 1, 22050, bytes({0x00, 0x40, 0x00, 0xC0})), 1, 2, 0x4000},
      {"16-bit stereo", wav(1, 16, 2, 44100, bytes({0x00, 0x40, 0x00, 0xC0})), 2, 1, 0x4000},
      {"8-bit", wav(1, 8, 1, 8000, bytes({0xC0, 0x40})), 1, 2, 0x4000},
      {"24-bit", wav(1, 24, 1, 48000, bytes({0x00, 0x00, 0x40})), 1, 1, 0x4000},
      {"32-bit int", wav(1, 32, 1, 48000, bytes({0x00, 0x00, 0x00, 0x40})), 1, 1, 0x4000},
      {"float", wav(3, 32, 1, 48000, std::vector<uint8_t>(f, f + 4)), 1, 1, 16383},
      {"extensible float", wav(3, 32, 1, 48000, std::vector<uint8_t>(f, f + 4), true), 1, 1, 16383},
      {"odd chunk before data", wav(1, 16, 1, 22050, bytes({0x00, 0x40}), false, true), 1, 1, 0x4000},
  };
  for (const auto& k : cases) {
    std::string error;
    auto clip = gs::AudioClip::fromWav(k.file, k.label, &error);
    ASSERT_TRUE(clip) << k.label << ": " << error;
    EXPECT_EQ(clip->channels(), k.channels) << k.label;
    EXPECT_EQ(clip->samples(), k.frames) << k.label;
    EXPECT_EQ(clip->data()[0], k.first) << k.label;
  }
  // 44100 bytes are 22050 samples of 16 bits, exactly one second at 22050 Hz.
  auto c = gs::AudioClip::fromWav(wav(1, 16, 1, 22050, std::vector<uint8_t>(44100, 0)));
  EXPECT_FLOAT_EQ(c->length(), 1.0f);
}

TEST(AudioClip, RefusesBrokenFiles) {
  // The good file is a 44-byte header plus 4 bytes of samples. The format chunk's content starts
  // at byte 20, with the format tag at 20, the channel count at 22 and the bits per sample at 34.
  // The data chunk starts at 36.
  auto good = wav(1, 16, 1, 22050, bytes({0, 0, 0, 0}));
  // n may not exceed the 48 bytes of the good file. Cutting at 24 leaves four bytes of the format
  // chunk's content; cutting at 36 removes the data chunk entirely.
  auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
  auto patched = [&](size_t at, uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  const struct { const char* label; std::vector<uint8_t> file; const char* says; } cases[] = {
      {"empty", {}, "not a RIFF WAVE"},
      {"text", bytes({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}), "not a RIFF WAVE"},
      {"cut in the format chunk", cut(24), "cut short"},
      {"no data chunk", cut(36), "no data chunk"},
      {"three channels", patched(22, 3), "mono and stereo"},
      {"12-bit", patched(34, 12), "sample format"},
      {"compressed", patched(20, 2), "sample format"},
      {"no sample rate", wav(1, 16, 1, 0, bytes({0, 0})), "sample rate"},
  };
  for (const auto& k : cases) {
    std::string error;
    EXPECT_FALSE(gs::AudioClip::fromWav(k.file, k.label, &error)) << k.label;
    EXPECT_NE(error.find(k.says), std::string::npos) << k.label << ": " << error;
  }
  // A data chunk that claims more than the file holds is read as far as it goes.
  auto longer = good;
  // Byte 40 is the low byte of the data size, so the chunk now claims 255 bytes instead of 4. The
  // four bytes present still give two mono samples.
  longer[40] = 0xFF;
  auto clip = gs::AudioClip::fromWav(longer);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 2);
}

TEST(AudioClip, LoadsByResourcePathAndAMissingOneIsNoClip) {
  gs::test::TempDir dir;
  std::filesystem::create_directories(dir.file("Audio"));
  wavtest::save(dir.file("Audio/concrete1.wav"), wavtest::sine16(440, 0.25f));
  wavtest::save(dir.file("Audio/broken.wav"), bytes({'R', 'I', 'F', 'F'}));
  gs::Resources res(dir.path());
  auto clip = res.load<gs::AudioClip>("Audio/concrete1");
  ASSERT_TRUE(clip);
  // The clip is named after the file alone, without folder or extension.
  EXPECT_EQ(clip->name(), "concrete1");
  EXPECT_NEAR(clip->length(), 0.25f, 1e-3f);
  // Compares pointers: a second load of the same path hands back the same clip, not a second copy.
  EXPECT_EQ(res.load<gs::AudioClip>("Audio/concrete1"), clip);
  gs::LogCapture log;
  // Both a missing and an unreadable file come back as a null pointer, so callers have to test the
  // result.
  EXPECT_FALSE(res.load<gs::AudioClip>("Audio/nothing"));
  EXPECT_FALSE(res.load<gs::AudioClip>("Audio/broken"));
  EXPECT_TRUE(log.contains("broken.wav"));
}

}  // namespace
