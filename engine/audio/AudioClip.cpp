/*
 * Turns WAV bytes or ready-made samples into clips of interleaved 16-bit sound, and lets a clip
 * drop and reload its samples. loadResource() reads the file and passes it to fromWav(), which
 * finds the chunks, converts the samples and ends in fromSamples(), where the clip is built. Only
 * loadResource() records the file path, and that path decides whether releaseSamples() may free
 * memory and whether data() can read it back. The frame count stays after a release, so length and
 * sample count remain available.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Str.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"

namespace gs {

// Returns null for other channel counts or a frequency of 0 or less.
std::shared_ptr<AudioClip> AudioClip::fromSamples(std::vector<int16_t> samples, int channels, int frequency,
                                                  std::string name) {
  if ((channels != 1 && channels != 2) || frequency <= 0) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->mName = std::move(name);
  clip->mChannels = channels;
  clip->mFrequency = frequency;
  // Drops an unfinished last frame: 5 stereo samples become 4, which is 2 frames.
  samples.resize(samples.size() - samples.size() % channels);
  clip->mData = std::move(samples);
  clip->mFrames = static_cast<int>(clip->mData.size() / static_cast<size_t>(channels));
  return clip;
}

// Reloads into the mutable mData, so a const call may read the disk. If reading fails the result
// is empty while samples() still gives the old count, so callers must go by the vector's own size.
// The returned reference is to the clip's own storage, which a later releaseSamples() empties.
const std::vector<int16_t>& AudioClip::data() const {
  if (holdsSamples() || mFile.empty()) return mData;
  auto bytes = files::readAll(mFile);
  std::string error;
  auto again = bytes ? fromWav(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), mName, &error) : nullptr;
  // The file changed under the game: what came back is used only if it is the same sound.
  if (again && again->mFrames == mFrames && again->mChannels == mChannels) mData = std::move(again->mData);
  else Log::error(str("AudioClip: cannot read ", mFile, " again", error.empty() ? "" : ": " + error));
  return mData;
}

void AudioClip::releaseSamples() {
  // Without a file these samples are the only copy, so they stay.
  if (mFile.empty()) return;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<int16_t>().swap(mData);
}

namespace {

// Puts WAV's little-endian values together byte by byte, which works for any alignment and byte
// order of the machine.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

int16_t toInt16(float v) {
  // NaN fails both comparisons below and would reach the integer cast, whose result is then
  // undefined.
  if (!(v == v)) return 0;  // NaN
  v = v < -1 ? -1 : (v > 1 ? 1 : v);
  // Full scale is symmetric: 1 gives 32767 and -1 gives -32767.
  return static_cast<int16_t>(v * 32767.0f);
}

}  // namespace

// Walks the chunks in whatever order they come, then checks the format once the walk is over. When
// error is null the reason is dropped.
std::shared_ptr<AudioClip> AudioClip::fromWav(const uint8_t* bytes, size_t size, std::string name, std::string* error) {
  auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
    if (error) *error = why;
    return nullptr;
  };
  const size_t n = bytes ? size : 0;
  const uint8_t* b = bytes;
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return fail("not a RIFF WAVE file");
  int format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // At least a full chunk header of 8 bytes must remain, which also keeps avail from going below
  // zero.
  while (pos + 8 <= n) {
    uint32_t size = u32(b + pos + 4);
    const uint8_t* body = b + pos + 8;
    size_t avail = n - pos - 8;
    if (std::memcmp(b + pos, "fmt ", 4) == 0) {
      if (size < 16 || size > avail) return fail("the format chunk is cut short");
      format = u16(body);
      channels = u16(body + 2);
      rate = u32(body + 4);
      bits = u16(body + 14);
      if (format == 0xFFFE) {
        // The format code is read from bytes 24 and 25 of the chunk, so 26 are needed.
        if (size < 26) return fail("the extensible format chunk is cut short");
        format = u16(body + 24);  // the sub-format GUID starts with the plain format code
      }
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      data = body;
      dataSize = size > avail ? avail : size;  // a writer that died may leave the size unset
    }
    // Stops at a chunk that claims more than is left, before its size can move pos past the end.
    if (size > avail) break;
    // Chunks start on even offsets: one of 5 bytes takes 8 + 5 + 1 = 14.
    pos += 8 + size + (size & 1);
  }
  if (!format) return fail("no format chunk");
  if (!data) return fail("no data chunk");
  if (channels != 1 && channels != 2) return fail("only mono and stereo sounds are supported");
  if (rate == 0 || rate > 384000) return fail("the sample rate is out of range");
  bool isFloat = format == 3 && bits == 32;
  bool isInt = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!isFloat && !isInt) return fail("the sample format is not PCM or 32-bit float");
  size_t step = static_cast<size_t>(bits / 8);
  // Rounds down, so stray bytes after the last whole sample are ignored.
  size_t count = dataSize / step;
  std::vector<int16_t> out(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* s = data + i * step;
    if (isFloat) {
      float f;
      std::memcpy(&f, s, 4);
      out[i] = toInt16(f);
    } else if (bits == 8) {
      // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and
      // 255 becomes 32512.
      out[i] = static_cast<int16_t>((static_cast<int>(s[0]) - 128) << 8);
    } else if (bits == 16) {
      out[i] = static_cast<int16_t>(u16(s));
    } else if (bits == 24) {
      // Keeps the upper two of the three bytes by skipping the lowest one; the 32-bit case skips
      // two.
      out[i] = static_cast<int16_t>(u16(s + 1));
    } else {
      out[i] = static_cast<int16_t>(u16(s + 2));
    }
  }
  return fromSamples(std::move(out), channels, static_cast<int>(rate), std::move(name));
}

// Returns null without a log line when the file cannot be read, but logs the reason when its
// content is refused. The clip is named after the last part of the path: "Audio/concrete1" gives
// "concrete1".
std::shared_ptr<AudioClip> AudioClip::loadResource(Resources& resources, const std::string& path) {
  std::string file = resources.fullPath(path, ".wav");
  auto bytes = files::readAll(file);
  if (!bytes) return nullptr;
  std::string error;
  auto slash = path.find_last_of('/');
  auto clip = fromWav(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), slash == std::string::npos ? path : path.substr(slash + 1), &error);
  if (!clip) Log::error(str("AudioClip: ", file, ": ", error));
  else clip->mFile = file;
  return clip;
}

}  // namespace gs
