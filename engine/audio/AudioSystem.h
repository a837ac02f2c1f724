#pragma once
// The engine's sound output: one OpenAL device and context. Without a device (a machine with no
// sound card, a driver that fails, or the setting audio=off) the game goes on silently: sources
// keep their state and their time as if they played, and the fall-back is logged once.
// Sound runs on real time: the game's time scale does not slow or stop it (pause it instead).
//
// Voices: every sound that plays, from a source or played once, takes a voice. At most
// maxVoices() play at once (32) and at most a clip's limit of one clip (voicesPerClip(), 8,
// unless the clip sets its own); over a limit the oldest voice within it is stolen, except
// music, which is never stolen. The bookkeeping is the same without a device.
//
// Groups: music and effects each have a volume and a mute; a voice is heard at its own volume
// times its group's, and the master volume above both.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioGroup.h"
#include "engine/audio/VoiceTable.h"
#include "engine/core/Math.h"
#include "engine/core/System.h"

namespace gs {

class AudioClip;
class AudioSource;
class Engine;

class AudioSystem : public System {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;
  int order() const override { return frameOrder(FramePlace::Audio); }

  void onPhase(FramePhase phase) override;
  Engine& engine() const { return mEngine; }

  // No device: nothing is heard, every source still keeps time.
  bool silent() const { return mContext == nullptr; }
  // The device's name as OpenAL reports it ("" when silent).
  const std::string& deviceName() const { return mDeviceName; }
  float masterVolume() const { return mMasterVolume; }
  void setMasterVolume(float v);
  // Pauses or resumes every playing sound at once (the listener's pause).
  void setPaused(bool paused);
  bool paused() const { return mPaused; }

  // Plays `clip` once (a shot, a splat) with no component behind it; the voice frees itself at
  // the end. `position` is where it happened, kept with the voice (sounds are not panned yet).
  // Empty handle: no clip, an empty clip, or only music could have given up its voice.
  VoiceHandle playOneShot(const std::shared_ptr<AudioClip>& clip, Vec2 position = {}, float volume = 1,
                          AudioGroup group = AudioGroup::Effects, float pitch = 1);
  bool isPlaying(VoiceHandle voice) const;
  void stop(VoiceHandle voice);
  // The gain a one-shot is heard at under the master volume (0 once it ended).
  float gain(VoiceHandle voice) const;

  int maxVoices() const { return mVoices.maxVoices(); }
  // Applies to sounds started afterwards.
  void setMaxVoices(int n) { mVoices.setMaxVoices(n); }
  int voicesPerClip() const { return mVoices.voicesPerClip(); }
  void setVoicesPerClip(int n) { mVoices.setVoicesPerClip(n); }
  int voiceCount() const { return mVoices.count(); }
  int voiceCount(const AudioClip& clip) const { return mVoices.count(clip); }
  int voiceCount(AudioGroup group) const { return mVoices.count(group); }

  float groupVolume(AudioGroup group) const { return mGroups[index(group)].volume; }
  void setGroupVolume(AudioGroup group, float volume);
  bool groupMuted(AudioGroup group) const { return mGroups[index(group)].muted; }
  void setGroupMuted(AudioGroup group, bool muted);
  // The group's share of every voice in it: its volume, or 0 while muted.
  float groupGain(AudioGroup group) const;

 private:
  friend class AudioSource;
  struct GroupMix {
    float volume = 1;
    bool muted = false;
  };
  static size_t index(AudioGroup g) { return static_cast<size_t>(g); }

  // A voice for `owner` playing `clip`, stealing one over a limit; empty when none may be had.
  VoiceHandle claimVoice(const std::shared_ptr<AudioClip>& clip, AudioGroup group, AudioSource* owner);
  void releaseVoice(VoiceHandle voice);
  // The OpenAL source behind a voice: 0 when silent or the device ran out of sources.
  unsigned deviceVoice(VoiceHandle voice) const;
  void setVoiceGroup(VoiceHandle voice, AudioGroup group);
  unsigned deviceSourceFor(VoiceTable::Voice& v);
  void silence(VoiceTable::Voice& v);
  void applyOneShot(const VoiceTable::Voice& v);
  void pollOneShots(float dt);
  // The buffer holding `clip`, made on first use; 0 when silent or it cannot be made.
  unsigned bufferFor(const std::shared_ptr<AudioClip>& clip);
  void add(AudioSource* s);
  void remove(AudioSource* s);
  void makeCurrent() const;

  struct BufferEntry {
    std::weak_ptr<AudioClip> clip;
    unsigned buffer;
  };

  Engine& mEngine;
  void* mDevice = nullptr;   // ALCdevice
  void* mContext = nullptr;  // ALCcontext
  std::string mDeviceName;
  std::unordered_map<const AudioClip*, BufferEntry> mBuffers;
  VoiceTable mVoices;
  std::vector<AudioSource*> mSources;
  GroupMix mGroups[kAudioGroupCount];
  float mMasterVolume = 1;
  bool mPaused = false;
};

}  // namespace gs
