#pragma once
// The bookkeeping of what plays, one entry per voice, kept whether or not a sound device stands
// behind it: the limits and the stealing are the same with sound and without, so headless tests
// see what a player would hear. Internal to engine/audio (AudioSystem drives it).
//
// Limits: at most `maxVoices` at once, and at most a clip's own limit (or `voicesPerClip`) of one
// clip. A new voice over a limit takes the place of the oldest voice within that limit; music is
// never stolen, so a new sound that could only take music's place gets no voice.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Math.h"

namespace gs {

class AudioClip;
class AudioSource;

class VoiceTable {
 public:
  struct Voice {
    std::shared_ptr<AudioClip> clip;  // held: a one-shot outlives the caller's hold on its clip
    AudioGroup group = AudioGroup::Effects;
    AudioSource* owner = nullptr;  // null for a one-shot
    uint64_t order = 0;            // start order; the lowest is the oldest
    uint32_t serial = 0;           // bumped at every start, so old handles read as ended
    unsigned device = 0;           // the OpenAL source of this slot, 0 without one; kept across uses
    bool active = false;
    // One-shots only: their settings, place, and the clock that ends them without a device.
    float volume = 1, pitch = 1, clock = 0;
    Vec2 position;
  };

  // Where a new voice of `clip` goes: `slot` (-1: it gets none) and `victim`, true when the slot
  // holds a voice that must be silenced first (its owner told) before start() reuses it.
  struct Claim {
    int slot = -1;
    bool victim = false;
  };
  Claim claim(const AudioClip& clip);
  // Marks `slot` as playing `clip` and returns its handle.
  VoiceHandle start(int slot, std::shared_ptr<AudioClip> clip, AudioGroup group, AudioSource* owner);
  void release(int slot);

  // The active voice behind a handle, or null once it ended.
  Voice* find(VoiceHandle h);
  const Voice* find(VoiceHandle h) const;
  std::vector<Voice>& voices() { return mVoices; }
  const std::vector<Voice>& voices() const { return mVoices; }

  int maxVoices() const { return mMaxVoices; }
  void setMaxVoices(int n) { mMaxVoices = n < 1 ? 1 : n; }
  int voicesPerClip() const { return mVoicesPerClip; }
  void setVoicesPerClip(int n) { mVoicesPerClip = n < 1 ? 1 : n; }
  int limitFor(const AudioClip& clip) const;

  int count() const;
  int count(const AudioClip& clip) const;
  int count(AudioGroup group) const;

 private:
  std::vector<Voice> mVoices;
  uint64_t mNextOrder = 1;
  int mMaxVoices = 32;
  int mVoicesPerClip = 8;
};

}  // namespace gs
