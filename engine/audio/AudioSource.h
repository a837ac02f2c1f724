#pragma once
// Plays one clip at a time: pitch (0.5 is half speed and an octave down), volume, loop, and the
// play / stop / pause / resume controls. play() on a paused source continues where it paused;
// otherwise it starts the clip from the beginning. A source without a clip plays nothing.
// Sounds are not placed in space.
#include <memory>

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

  std::shared_ptr<AudioClip> mClip;
  float mPitch = 1, mVolume = 1;
  bool mLoop = false, mMute = false, mPlayOnAwake = false;
  State mState = State::Stopped;
  float mTime = 0;  // the clock of a source without a voice
  unsigned mVoice = 0;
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
