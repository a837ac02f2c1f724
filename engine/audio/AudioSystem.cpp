/*
 * Owns the OpenAL device and context, lends voices to sources and one-shots, and keeps one device
 * buffer per clip. A sound passes through claimVoice(), which asks the voice table for a slot and
 * evicts its holder if needed, then gets a buffer from bufferFor() and is played. At the end of
 * each unpaused frame onPhase() frees finished one-shots and polls the registered sources. A null
 * mContext means silence: device calls are skipped while voices, volumes and clocks carry on.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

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
  // Set only once both the device and the context work, so testing mContext alone is enough
  // elsewhere.
  mDevice = device;
  mContext = context;
  if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) mDeviceName = name;
  alGetError();
}

AudioSystem::~AudioSystem() {
  // Sources may outlive the system; with mSystem null their destructors do not call back into it.
  for (AudioSource* s : mSources) {
    s->mSystem = nullptr;
    s->mSlot = {};
    s->mVoice = 0;
  }
  if (!mContext) return;
  makeCurrent();
  // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached to
  // a source.
  for (VoiceTable::Voice& v : mVoices.voices()) {
    if (!v.device) continue;
    ALuint id = v.device;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
  }
  for (auto& [clip, entry] : mBuffers) {
    ALuint id = entry.buffer;
    alDeleteBuffers(1, &id);
  }
  // A context must not be current when it is destroyed.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(mContext));
  alcCloseDevice(static_cast<ALCdevice*>(mDevice));
}

void AudioSystem::makeCurrent() const {
  if (mContext && alcGetCurrentContext() != mContext) alcMakeContextCurrent(static_cast<ALCcontext*>(mContext));
}

unsigned AudioSystem::deviceSourceFor(VoiceTable::Voice& v) {
  if (!mContext) return 0;
  makeCurrent();
  if (v.device) return v.device;
  // Clears any earlier error, so the check below judges only alGenSources.
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR || id == 0) return 0;  // the device is out of sources: kept silently
  // Relative to the listener, at its position and without rolloff, so distance and direction
  // change nothing.
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0, 0, 0);
  alSourcef(id, AL_ROLLOFF_FACTOR, 0);
  v.device = id;
  return id;
}

// Stops what a slot plays on the device; the slot keeps its OpenAL source for the next voice.
void AudioSystem::silence(VoiceTable::Voice& v) {
  if (!mContext || !v.device) return;
  makeCurrent();
  alSourceStop(v.device);
  // Detaching matters as well as stopping: bufferFor() can delete the buffer of a dead clip only
  // when no source holds it.
  alSourcei(v.device, AL_BUFFER, 0);
}

VoiceHandle AudioSystem::claimVoice(const std::shared_ptr<AudioClip>& clip, AudioGroup group, AudioSource* owner) {
  if (!clip || clip->samples() == 0) return {};
  VoiceTable::Claim c = mVoices.claim(*clip);
  if (c.slot < 0) return {};
  VoiceTable::Voice& taken = mVoices.voices()[static_cast<size_t>(c.slot)];
  if (c.victim) {
    // Read before release() clears the owner. The robbed source is told last, when its slot is
    // already free, so it only has to reset its own state.
    AudioSource* robbed = taken.owner;
    silence(taken);
    mVoices.release(c.slot);
    if (robbed) robbed->voiceStolen();
  }
  VoiceHandle h = mVoices.start(c.slot, clip, group, owner);
  // May leave the slot without an OpenAL source; the voice still counts against the limits and
  // runs on the clock.
  deviceSourceFor(mVoices.voices()[static_cast<size_t>(c.slot)]);
  return h;
}

// A stale or empty handle finds nothing, so releasing twice cannot cut off a later sound in the
// same slot.
void AudioSystem::releaseVoice(VoiceHandle voice) {
  VoiceTable::Voice* v = mVoices.find(voice);
  if (!v) return;
  silence(*v);
  mVoices.release(static_cast<int>(voice.slot));
}

unsigned AudioSystem::deviceVoice(VoiceHandle voice) const {
  const VoiceTable::Voice* v = mVoices.find(voice);
  return v && mContext ? v->device : 0;
}

void AudioSystem::setVoiceGroup(VoiceHandle voice, AudioGroup group) {
  if (VoiceTable::Voice* v = mVoices.find(voice)) v->group = group;
}

VoiceHandle AudioSystem::playOneShot(const std::shared_ptr<AudioClip>& clip, Vec2 position, float volume,
                                     AudioGroup group, float pitch) {
  if (!clip || clip->samples() == 0) return {};
  VoiceHandle h = claimVoice(clip, group, nullptr);
  VoiceTable::Voice* v = mVoices.find(h);
  if (!v) return {};
  v->volume = std::isfinite(volume) ? clamp01(volume) : 0.0f;
  // Falls back to 1, not 0: at zero pitch the clock in pollOneShots() would stand still and a
  // voice without a device source would not end.
  v->pitch = std::isfinite(pitch) && pitch > 0 ? pitch : 1.0f;
  v->position = position;
  if (v->device) {
    unsigned buffer = bufferFor(clip);
    if (!buffer) {  // the device cannot hold this clip
      releaseVoice(h);
      return {};
    }
    makeCurrent();
    alSourcei(v->device, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(v->device, AL_LOOPING, AL_FALSE);
    alSourcef(v->device, AL_PITCH, v->pitch);
    applyOneShot(*v);
    alSourcePlay(v->device);
    if (mPaused) alSourcePause(v->device);
  }
  return h;
}

bool AudioSystem::isPlaying(VoiceHandle voice) const { return mVoices.find(voice) != nullptr; }

void AudioSystem::stop(VoiceHandle voice) {
  VoiceTable::Voice* v = mVoices.find(voice);
  if (!v) return;
  // Goes through the owner so its state and time reset too; its stop() comes back to
  // releaseVoice() for the slot.
  if (v->owner) {
    v->owner->stop();
    return;
  }
  releaseVoice(voice);
}

float AudioSystem::gain(VoiceHandle voice) const {
  const VoiceTable::Voice* v = mVoices.find(voice);
  return v && !v->owner ? v->volume * groupGain(v->group) : 0.0f;
}

// Muting leaves the stored volume alone. A voice at 0.5 in a group at 0.4 is heard at 0.2, at 0
// while muted, and at 0.2 again afterwards.
float AudioSystem::groupGain(AudioGroup group) const {
  const GroupMix& g = mGroups[index(group)];
  return g.muted ? 0.0f : g.volume;
}

void AudioSystem::applyOneShot(const VoiceTable::Voice& v) {
  if (!mContext || !v.device || v.owner) return;
  makeCurrent();
  alSourcef(v.device, AL_GAIN, v.volume * groupGain(v.group));
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
  mGroups[index(group)].volume = std::isfinite(volume) ? clamp01(volume) : 0.0f;
  for (const VoiceTable::Voice& v : mVoices.voices()) {
    if (!v.active || v.group != group) continue;
    // A source works out its own gain, including its mute; one-shots have no owner to do that.
    if (v.owner) v.owner->applySettings();
    else applyOneShot(v);
  }
}

void AudioSystem::setGroupMuted(AudioGroup group, bool muted) {
  mGroups[index(group)].muted = muted;
  // Sets the volume to what it already is, just to push the new gain to the group's active voices.
  setGroupVolume(group, mGroups[index(group)].volume);
}

unsigned AudioSystem::bufferFor(const std::shared_ptr<AudioClip>& clip) {
  if (!mContext || !clip || clip->samples() == 0) return 0;
  makeCurrent();
  auto it = mBuffers.find(clip.get());
  if (it != mBuffers.end()) {
    // The key is a bare address, which a new clip can reuse; the weak pointer tells whether the
    // entry still belongs to a living clip.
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
  // The size is in bytes: 1000 samples of 16 bits make 2000.
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
               static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip->frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &id);
    return 0;
  }
  // Holds the clip weakly, so the cache does not keep it alive.
  mBuffers[clip.get()] = {clip, id};
  // The device keeps its own copy; a clip from a file reads its samples back if ever asked.
  clip->releaseSamples();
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
  for (const VoiceTable::Voice& v : mVoices.voices()) {
    // Skips sources that were paused on their own; otherwise lifting the global pause would start
    // them as well.
    if (!v.active || !v.device || (v.owner && !v.owner->isPlaying())) continue;
    paused ? alSourcePause(v.device) : alSourcePlay(v.device);
  }
}

void AudioSystem::pollOneShots(float dt) {
  auto& voices = mVoices.voices();
  for (size_t i = 0; i < voices.size(); ++i) {
    VoiceTable::Voice& v = voices[i];
    // Voices with an owner are ended by AudioSource::poll().
    if (!v.active || v.owner) continue;
    bool ended;
    if (mContext && v.device) {
      ALint state = AL_PLAYING;
      makeCurrent();
      alGetSourcei(v.device, AL_SOURCE_STATE, &state);
      ended = state == AL_STOPPED || state == AL_INITIAL;
    } else {
      // The clock counts seconds of the clip, not of real time: at pitch 1.5 a 3 s clip ends after
      // 2 s.
      v.clock += dt * v.pitch;
      ended = v.clock >= v.clip->length();
    }
    if (ended) {
      silence(v);
      // Releasing only marks the slot free and does not shrink the vector, so the loop's index and
      // size stay right.
      mVoices.release(static_cast<int>(i));
    }
  }
}

void AudioSystem::onPhase(FramePhase phase) {
  // Nothing is polled during the global pause, so the clocks of voices without a device stand
  // still too.
  if (phase != FramePhase::EndOfFrame || mPaused) return;
  float dt = mEngine.time().unscaledDeltaTime();
  pollOneShots(dt);
  std::vector<AudioSource*> sources = mSources;  // a source may stop and leave while polled
  for (AudioSource* s : sources) s->poll(dt);
}

}  // namespace gs
