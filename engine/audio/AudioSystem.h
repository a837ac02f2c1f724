#pragma once
// The engine's sound output: one OpenAL device and context. Without a device (a machine with no
// sound card, a driver that fails, or the setting audio=off) the game goes on silently: sources
// keep their state and their time as if they played, and the fall-back is logged once.
// Sound runs on real time: the game's time scale does not slow or stop it (pause it instead).
#include <memory>
#include <unordered_map>
#include <vector>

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
  // Pauses or resumes every playing source at once (the listener's pause).
  void setPaused(bool paused);
  bool paused() const { return mPaused; }

 private:
  friend class AudioSource;
  // An OpenAL source for a source that starts playing, or 0 (silent, or out of voices).
  unsigned acquireVoice();
  void releaseVoice(unsigned voice);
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
  std::vector<unsigned> mFreeVoices;
  std::vector<unsigned> mAllVoices;
  std::vector<AudioSource*> mSources;
  float mMasterVolume = 1;
  bool mPaused = false;
};

}  // namespace gs
