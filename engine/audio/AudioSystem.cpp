#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace gs {

AudioSystem::AudioSystem(Engine& engine) : mEngine(engine) {
  if (engine.config().setting("audio") == "off") {
    Log::info("Audio: switched off by the settings; sources keep time silently");
    return;
  }
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    Log::warning("Audio: no sound device could be opened; the game plays silently");
    return;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    Log::warning("Audio: the sound device has no usable context; the game plays silently");
    return;
  }
  mDevice = device;
  mContext = context;
  if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) mDeviceName = name;
  alGetError();
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : mSources) s->mSystem = nullptr;
  if (!mContext) return;
  makeCurrent();
  for (unsigned v : mAllVoices) {
    ALuint id = v;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
  }
  for (auto& [clip, entry] : mBuffers) {
    ALuint id = entry.buffer;
    alDeleteBuffers(1, &id);
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(mContext));
  alcCloseDevice(static_cast<ALCdevice*>(mDevice));
}

void AudioSystem::makeCurrent() const {
  if (mContext && alcGetCurrentContext() != mContext) alcMakeContextCurrent(static_cast<ALCcontext*>(mContext));
}

unsigned AudioSystem::acquireVoice() {
  if (!mContext) return 0;
  makeCurrent();
  if (!mFreeVoices.empty()) {
    unsigned v = mFreeVoices.back();
    mFreeVoices.pop_back();
    return v;
  }
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR || id == 0) return 0;  // out of voices: this one keeps time silently
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  alSourcef(id, AL_ROLLOFF_FACTOR, 0);
  mAllVoices.push_back(id);
  return id;
}

void AudioSystem::releaseVoice(unsigned voice) {
  if (!mContext || !voice) return;
  makeCurrent();
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  mFreeVoices.push_back(voice);
}

unsigned AudioSystem::bufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (!mContext || !clip || clip->samples() == 0) return 0;
  makeCurrent();
  auto it = mBuffers.find(clip.get());
  if (it != mBuffers.end()) {
    if (!it->second.clip.expired()) return it->second.buffer;
    ALuint old = it->second.buffer;  // a new clip at a freed clip's address
    alDeleteBuffers(1, &old);
    mBuffers.erase(it);
  }
  // Buffers of clips that are gone and no longer attached to a voice.
  for (auto e = mBuffers.begin(); e != mBuffers.end();) {
    if (e->second.clip.expired()) {
      ALuint id = e->second.buffer;
      alDeleteBuffers(1, &id);
      e = mBuffers.erase(e);
    } else {
      ++e;
    }
  }
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return 0;
  const auto& data = clip->data();
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  mBuffers[clip.get()] = {clip, id};
  return id;
}

void AudioSystem::add(AudioSource* s) {
  if (std::find(mSources.begin(), mSources.end(), s) == mSources.end()) mSources.push_back(s);
}

void AudioSystem::remove(AudioSource* s) { mSources.erase(std::remove(mSources.begin(), mSources.end(), s), mSources.end()); }

void AudioSystem::setMasterVolume(float v) {
  mMasterVolume = v < 0 ? 0 : v;
  if (!mContext) return;
  makeCurrent();
  alListenerf(AL_GAIN, mMasterVolume);
}

void AudioSystem::setPaused(bool paused) {
  if (paused == mPaused) return;
  mPaused = paused;
  if (!mContext) return;
  makeCurrent();
  for (AudioSource* s : mSources)
    if (s->mVoice && s->isPlaying()) paused ? alSourcePause(s->mVoice) : alSourcePlay(s->mVoice);
}

void AudioSystem::onPhase(FramePhase phase) {
  if (phase != FramePhase::EndOfFrame || mPaused) return;
  float dt = mEngine.time().unscaledDeltaTime();
  std::vector<AudioSource*> sources = mSources;  // a source may stop and leave while polled
  for (AudioSource* s : sources) s->poll(dt);
}

}  // namespace gs
