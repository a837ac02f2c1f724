#pragma once
// Music and sound effects. The looping music plays on one shared player (the audio source on the
// game manager's object, which lives for the whole process); effects play on the callers' own
// sources. Clips live under "Audio/" and are cached by name, missing ones too. When sound is
// switched off nothing new starts, but stopping always works.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace gs {
class AudioClip;
class AudioSource;
class Resources;
}  // namespace gs

class SoundManager {
 public:
  // The music player; the game manager hands over its source when it is created.
  static void attachMusicPlayer(gs::AudioSource& player);
  // Back to the start-up state (tests, a new engine).
  static void reset();

  static void playBgMusic(const std::string& clipName);
  static void stopBgMusic();
  static void pauseBgMusic();
  static void resumeBgMusic();
  static void playSound(gs::AudioSource& audio, const std::string& clipName, float speed = 1, bool bLoop = false);
  static void stopSound(gs::AudioSource& audio);
  static bool isSoundOpen() { return bOpen; }
  // Switching off stops the music; switching on starts nothing by itself.
  static void setSoundOpen(bool open);
  // "Audio/<name>", loaded on first request through `resources`; null when there is none.
  static std::shared_ptr<gs::AudioClip> getClip(gs::Resources& resources, const std::string& name);
  // The same through the music player's resources; null without a player.
  static std::shared_ptr<gs::AudioClip> getClip(const std::string& name);
  static const std::string& curMusic() { return mCurMusic; }

  static inline const std::string mAudioPath = "Audio/";

 private:
  static inline bool bOpen = true;
  static inline std::map<std::string, std::shared_ptr<gs::AudioClip>> mClipCache;
  static inline gs::Ref<gs::AudioSource> gAudioSource;
  static inline std::string mCurMusic;
};
