#pragma once
// The two mixes of the game's sound, each with its own volume and mute (the settings' music and
// sound switches), and the handle of a clip played once.
#include <cstdint>

namespace gs {

enum class AudioGroup { Music, Effects };
constexpr int kAudioGroupCount = 2;

// A voice started by AudioSystem::playOneShot. It reads as ended once the sound ended, was
// stopped or was stolen, even after its slot plays another sound (the serial tells them apart).
struct VoiceHandle {
  uint32_t slot = 0;
  uint32_t serial = 0;  // 0: no voice
  explicit operator bool() const { return serial != 0; }
  bool operator==(const VoiceHandle&) const = default;
};

}  // namespace gs
