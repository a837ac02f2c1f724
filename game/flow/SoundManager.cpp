/*
 * Runs the background music through one shared player and sets up effects on the sources that
 * callers pass in. The sound switch gates every start, while the stops ignore it. The name of the
 * current music tells a repeated request from a new one, and clips go through one cache shared by
 * music and effects.
 */
#include "game/flow/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/io/Resources.h"

void SoundManager::attachMusicPlayer(gs::AudioSource& player) {
  player.setGroup(gs::AudioGroup::Music);
  gAudioSource = &player;
  // The switch may have been set while no player was attached, when setSoundOpen had no engine to
  // reach, so the mute is brought into line here.
  player.engine().system<gs::AudioSystem>().setGroupMuted(gs::AudioGroup::Effects, !bOpen);
}

void SoundManager::reset() {
  bOpen = true;
  mClipCache.clear();
  gAudioSource = nullptr;
  mCurMusic.clear();
}

void SoundManager::playBgMusic(const std::string& clipName) {
  if (!bOpen) return;
  gs::AudioSource* player = gAudioSource.get();
  if (!player) return;
  if (player->isPlaying() && clipName == mCurMusic) return;  // the music goes on, not restarted
  mCurMusic = clipName;
  player->stop();
  if (!clipName.empty()) player->setClip(getClip(clipName));  // empty: replay the clip it holds
  player->setLoop(true);
  player->play();
}

void SoundManager::stopBgMusic() {
  gs::AudioSource* player = gAudioSource.get();
  if (!player) return;
  player->stop();
  mCurMusic.clear();
  // With no clip left, resumeBgMusic returns early, so music that was stopped does not come back
  // on a resume.
  player->setClip(nullptr);
}

void SoundManager::pauseBgMusic() {
  gs::AudioSource* player = gAudioSource.get();
  if (bOpen && player) player->pause();
}

void SoundManager::resumeBgMusic() {
  gs::AudioSource* player = gAudioSource.get();
  if (!bOpen || !player || !player->clip()) return;
  if (player->isPaused()) player->resume();
  else player->play();
}

void SoundManager::playSound(gs::AudioSource& audio, const std::string& clipName, float speed, bool bLoop) {
  if (!bOpen) return;
  audio.stop();
  audio.setPitch(speed);
  if (!clipName.empty()) audio.setClip(getClip(audio.engine().system<gs::Resources>(), clipName));
  audio.setLoop(bLoop);
  audio.play();
}

void SoundManager::stopSound(gs::AudioSource& audio) { audio.stop(); }

void SoundManager::setSoundOpen(bool open) {
  bOpen = open;
  // This also drops the clip, so after switching on again the music needs a new playBgMusic with a
  // name.
  if (!open) stopBgMusic();
  // Effects already sounding (and one-shots played straight through the engine) fall silent too.
  if (gs::AudioSource* player = gAudioSource.get())
    player->engine().system<gs::AudioSystem>().setGroupMuted(gs::AudioGroup::Effects, !open);
}

std::shared_ptr<gs::AudioClip> SoundManager::getClip(gs::Resources& resources, const std::string& name) {
  auto it = mClipCache.find(name);
  if (it != mClipCache.end()) return it->second;
  auto clip = resources.load<gs::AudioClip>(mAudioPath + name);
  // A null result is stored too, so a missing clip is looked up once and stays null until reset.
  mClipCache.emplace(name, clip);
  return clip;
}

std::shared_ptr<gs::AudioClip> SoundManager::getClip(const std::string& name) {
  gs::AudioSource* player = gAudioSource.get();
  if (!player) return nullptr;
  return getClip(player->engine().system<gs::Resources>(), name);
}
