/*
 * Decides which slot a new sound gets and tells living voices from ended ones. claim() only
 * chooses; when it names a victim the caller must release that slot before start() fills it. Slots
 * are reused but not removed, so an index stays valid, and the serial given at each start
 * separates one use from the next.
 */
#include "engine/audio/VoiceTable.h"

#include "engine/audio/AudioClip.h"

namespace gs {

int VoiceTable::limitFor(const AudioClip& clip) const {
  return clip.voiceLimit() > 0 ? clip.voiceLimit() : mVoicesPerClip;
}

VoiceTable::Claim VoiceTable::claim(const AudioClip& clip) {
  int same = 0, total = 0, freeSlot = -1, oldestSame = -1, oldestAny = -1;
  auto older = [&](int a, int best) { return best < 0 || mVoices[static_cast<size_t>(a)].order < mVoices[static_cast<size_t>(best)].order; };
  for (size_t i = 0; i < mVoices.size(); ++i) {
    const Voice& v = mVoices[i];
    int slot = static_cast<int>(i);
    if (!v.active) {
      if (freeSlot < 0) freeSlot = slot;
      continue;
    }
    ++total;
    bool stealable = v.group != AudioGroup::Music;
    if (v.clip.get() == &clip) {
      ++same;
      if (stealable && older(slot, oldestSame)) oldestSame = slot;
    }
    if (stealable && older(slot, oldestAny)) oldestAny = slot;
  }
  // The clip's own limit comes first, even when the table is full. With a limit of 2 and effects
  // of order 5 and 9 playing, a third takes the slot of 5; if both were music it gets -1.
  if (same >= limitFor(clip)) return {oldestSame, oldestSame >= 0};
  if (total >= mMaxVoices) return {oldestAny, oldestAny >= 0};
  if (freeSlot >= 0) return {freeSlot, false};
  // Growing may move every entry, so a Voice reference taken before claim() must not be used after
  // it.
  mVoices.emplace_back();
  return {static_cast<int>(mVoices.size() - 1), false};
}

VoiceHandle VoiceTable::start(int slot, std::shared_ptr<AudioClip> clip, AudioGroup group, AudioSource* owner) {
  Voice& v = mVoices[static_cast<size_t>(slot)];
  v.clip = std::move(clip);
  v.group = group;
  v.owner = owner;
  v.order = mNextOrder++;
  if (++v.serial == 0) v.serial = 1;  // 0 stays the empty handle
  v.active = true;
  v.volume = 1;
  v.pitch = 1;
  v.clock = 0;
  v.position = {};
  return {static_cast<uint32_t>(slot), v.serial};
}

// Keeps the serial, for the next start to bump, and the OpenAL source, for the next voice to
// reuse.
void VoiceTable::release(int slot) {
  if (slot < 0 || static_cast<size_t>(slot) >= mVoices.size()) return;
  Voice& v = mVoices[static_cast<size_t>(slot)];
  v.active = false;
  v.owner = nullptr;
  v.clip.reset();
}

VoiceTable::Voice* VoiceTable::find(VoiceHandle h) {
  if (!h || h.slot >= mVoices.size()) return nullptr;
  Voice& v = mVoices[h.slot];
  return v.active && v.serial == h.serial ? &v : nullptr;
}

const VoiceTable::Voice* VoiceTable::find(VoiceHandle h) const { return const_cast<VoiceTable*>(this)->find(h); }

int VoiceTable::count() const {
  int n = 0;
  for (const Voice& v : mVoices) n += v.active;
  return n;
}

int VoiceTable::count(const AudioClip& clip) const {
  int n = 0;
  for (const Voice& v : mVoices) n += v.active && v.clip.get() == &clip;
  return n;
}

int VoiceTable::count(AudioGroup group) const {
  int n = 0;
  for (const Voice& v : mVoices) n += v.active && v.group == group;
  return n;
}

}  // namespace gs
