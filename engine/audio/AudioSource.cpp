/*
 * Moves one component's clip through stopped, playing and paused, on an OpenAL source lent by the
 * audio system or, without one, on a plain clock. play() claims a voice, attaches the clip's
 * buffer and starts it, and the setters store a value and push it through applySettings(). The
 * system calls poll() to notice the end of a clip, and voiceStolen() when a newer sound takes the
 * voice. mSlot and mVoice are cleared together.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace gs {

// The voice goes back while the system is still known, then the system drops its raw pointer to
// this object. If the system died first it has already set mSystem to null, and both steps do
// nothing.
AudioSource::~AudioSource() {
  releaseVoice();
  if (mSystem) mSystem->remove(this);
}

// Registers on first use, so play() also works before awake(); only registered sources are polled.
AudioSystem& AudioSource::system() {
  if (!mSystem) {
    mSystem = &engine().system<AudioSystem>();
    mSystem->add(this);
  }
  return *mSystem;
}

void AudioSource::awake() { system(); }

void AudioSource::onEnable() {
  system();
  if (mPlayOnAwake && mClip) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::releaseVoice() {
  if (mSlot && mSystem) mSystem->releaseVoice(mSlot);
  mSlot = {};
  mVoice = 0;
}

// claimVoice() has already silenced and released the slot, so this only forgets it.
void AudioSource::voiceStolen() {
  mSlot = {};
  mVoice = 0;
  mState = State::Stopped;
  mTime = 0;
}

void AudioSource::setGroup(AudioGroup group) {
  mGroup = group;
  // Stealing and group volume changes go by the table's copy of the group, so it must follow
  // mGroup.
  if (mSystem) mSystem->setVoiceGroup(mSlot, group);
  applySettings();
}

float AudioSource::audibleVolume() const {
  if (mMute) return 0;
  return mSystem ? mVolume * mSystem->groupGain(mGroup) : mVolume;
}

void AudioSource::applySettings() {
  if (!mVoice) return;
  mSystem->makeCurrent();
  alSourcef(mVoice, AL_PITCH, mPitch);
  alSourcef(mVoice, AL_GAIN, audibleVolume());
  alSourcei(mVoice, AL_LOOPING, mLoop ? AL_TRUE : AL_FALSE);
}

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
  if (clip == mClip) return;
  stop();
  mClip = std::move(clip);
}

void AudioSource::setPitch(float pitch) {
  mPitch = std::isfinite(pitch) && pitch > 0 ? pitch : 0.0f;
  applySettings();
}
void AudioSource::setVolume(float volume) {
  mVolume = std::isfinite(volume) ? clamp01(volume) : 0.0f;
  applySettings();
}
void AudioSource::setLoop(bool loop) {
  mLoop = loop;
  applySettings();
}
void AudioSource::setMute(bool mute) {
  mMute = mute;
  applySettings();
}

void AudioSource::play() {
  if (!mClip) {
    stop();  // no clip: silence, and no error
    return;
  }
  if (mState == State::Paused) {
    resume();
    return;
  }
  AudioSystem& sys = system();
  releaseVoice();  // a restart is a new sound: it is the newest and meets the limits again
  mSlot = sys.claimVoice(mClip, mGroup, this);
  mVoice = sys.deviceVoice(mSlot);
  if (mVoice) {
    unsigned buffer = sys.bufferFor(mClip);
    if (!buffer) {
      releaseVoice();
    } else {
      sys.makeCurrent();
      alSourceStop(mVoice);
      alSourcei(mVoice, AL_BUFFER, static_cast<ALint>(buffer));
      applySettings();
      alSourcePlay(mVoice);
      // Left paused on the device but Playing in state, which is what makes setPaused(false) start
      // it later.
      if (sys.paused()) alSourcePause(mVoice);
    }
  }
  // Reached without a voice too: the state still becomes Playing, and poll() moves mTime until the
  // clip's length.
  mTime = 0;
  mState = State::Playing;
}

void AudioSource::stop() {
  releaseVoice();
  mState = State::Stopped;
  mTime = 0;
}

void AudioSource::pause() {
  if (mState != State::Playing) return;
  mTime = time();
  if (mVoice) {
    mSystem->makeCurrent();
    alSourcePause(mVoice);
  }
  mState = State::Paused;
}

void AudioSource::resume() {
  if (mState != State::Paused) return;
  // Under the global pause only the state changes; lifting that pause starts the voice.
  if (mVoice && !mSystem->paused()) {
    mSystem->makeCurrent();
    alSourcePlay(mVoice);
  }
  mState = State::Playing;
}

float AudioSource::time() const {
  if (mVoice && mState != State::Stopped) {
    mSystem->makeCurrent();
    ALfloat t = 0;
    alGetSourcef(mVoice, AL_SEC_OFFSET, &t);
    return t;
  }
  return mTime;
}

void AudioSource::setTime(float seconds) {
  float len = mClip ? mClip->length() : 0.0f;
  mTime = clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, len);
  if (mVoice && mState != State::Stopped) {
    mSystem->makeCurrent();
    alSourcef(mVoice, AL_SEC_OFFSET, mTime);
  }
}

void AudioSource::poll(float dt) {
  if (mState != State::Playing) return;
  if (mVoice) {
    mSystem->makeCurrent();
    ALint state = AL_PLAYING;
    alGetSourcei(mVoice, AL_SOURCE_STATE, &state);
    // A looping source does not reach AL_STOPPED by itself, so this is a clip that ran out.
    if (state == AL_STOPPED) stop();
    return;
  }
  float len = mClip ? mClip->length() : 0.0f;
  mTime += dt * mPitch;
  if (mTime < len) return;
  // Keeps the overshoot: in a 2 s clip, 2.15 wraps to 0.15. The length test keeps fmod from
  // dividing by zero.
  if (mLoop && len > 0) mTime = std::fmod(mTime, len);
  else stop();
}

float AudioListener::volume() const { return engine().system<AudioSystem>().masterVolume(); }
void AudioListener::setVolume(float v) { engine().system<AudioSystem>().setMasterVolume(v); }
bool AudioListener::paused() const { return engine().system<AudioSystem>().paused(); }
void AudioListener::setPaused(bool p) { engine().system<AudioSystem>().setPaused(p); }

}  // namespace gs
