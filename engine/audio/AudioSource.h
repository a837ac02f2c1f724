#pragma once
// Plays one clip at a time: pitch (0.5 is half speed and an octave down), volume, loop, and the
// play / stop / pause / resume controls. play() on a paused source continues where it paused;
// otherwise it starts the clip from the beginning. A source without a clip plays nothing.
// Sounds are not placed in space. A playing source holds one of the audio system's voices; when
// a newer sound steals it, the source stops as if its clip had ended. Music is never stolen.
#include <memory>

#include "engine/audio/AudioGroup.h"
#include "engine/core/Component.h"

namespace gs {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<AudioClip> clip) : mClip(std::move(clip)) {}
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return mClip; }
  // Changing the clip stops what plays.
  void setClip(std::shared_ptr<AudioClip> clip);
  float pitch() const { return mPitch; }
  void setPitch(float pitch);
  float volume() const { return mVolume; }
  void setVolume(float volume);
  bool loop() const { return mLoop; }
  void setLoop(bool loop);
  bool mute() const { return mMute; }
  void setMute(bool mute);
  // Music or effects (the default): whose volume and mute apply, and whether it may be stolen.
  AudioGroup group() const { return mGroup; }
  void setGroup(AudioGroup group);
  // What it is heard at under the master volume: its volume times its group's, 0 when muted.
  float audibleVolume() const;
  bool playOnAwake() const { return mPlayOnAwake; }
  void setPlayOnAwake(bool on) { mPlayOnAwake = on; }

  void play();
  void stop();
  void pause();
  // Continues a paused clip; does nothing otherwise.
  void resume();
  bool isPlaying() const { return mState == State::Playing; }
  bool isPaused() const { return mState == State::Paused; }
  // Seconds into the clip.
  float time() const;
  void setTime(float seconds);

 protected:
  void awake() override;
  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  AudioSystem& system();
  void applySettings();
  // Per frame: notice the end of a clip; without a voice, move the clock.
  void poll(float dt);
  void releaseVoice();
  // A newer sound took the voice: stopped, as at the clip's end.
  void voiceStolen();

  std::shared_ptr<AudioClip> mClip;
  float mPitch = 1, mVolume = 1;
  bool mLoop = false, mMute = false, mPlayOnAwake = false;
  State mState = State::Stopped;
  float mTime = 0;  // the clock of a source without a voice
  AudioGroup mGroup = AudioGroup::Effects;
  VoiceHandle mSlot;    // the voice in the system's bookkeeping; empty when it got none
  unsigned mVoice = 0;  // the OpenAL source behind mSlot, 0 without a device
  AudioSystem* mSystem = nullptr;
};

// The ears of the scene: master volume and pause of all sound.
class AudioListener : public Component {
 public:
  float volume() const;
  void setVolume(float v);
  bool paused() const;
  void setPaused(bool paused);
};

}  // namespace gs
