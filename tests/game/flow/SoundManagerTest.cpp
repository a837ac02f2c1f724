// The music player and effects in real frames with the silent audio clock: music that is not
// restarted, the sound switch, pause and resume, clips cached by name including missing ones.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "game/flow/SoundManager.h"
#include "tests/support/TestSupport.h"

namespace {

// Supplies short generated clips for tests of the static SoundManager, which plays clips by name
// on audio sources it is given. The fixture puts the clips into Resources under "Audio/", creates
// one source for music and one for effects, then resets SoundManager and attaches the music
// source. Tests advance the engine by frames or seconds and read position, pause state and clip
// from the sources.
std::shared_ptr<gs::AudioClip> tone(const std::string& name, float seconds) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * 8000), 1000);
  return gs::AudioClip::fromSamples(std::move(samples), 1, 8000, name);
}

gs::EngineConfig silent() {
  gs::EngineConfig c;
  c.settings.push_back({"audio", "off"});
  return c;
}

struct Sound : ::testing::Test {
  gs::test::HeadlessEngine h{silent()};
  gs::AudioSource* music = nullptr;
  gs::AudioSource* gun = nullptr;
  Sound() {
    auto& res = h.engine.system<gs::Resources>();
    // Stored with the "Audio/" prefix, while callers pass only the bare name "mainMenu".
    res.put<gs::AudioClip>("Audio/mainMenu", tone("mainMenu", 10));
    res.put<gs::AudioClip>("Audio/fight", tone("fight", 10));
    res.put<gs::AudioClip>("Audio/shot", tone("shot", 1));
    music = h.scene().createObject("GameManager")->addComponent<gs::AudioSource>();
    gun = h.scene().createObject("gun")->addComponent<gs::AudioSource>();
    // Reset comes before attaching, so that state from an earlier test is cleared without touching
    // the player set on the next line.
    SoundManager::reset();
    SoundManager::attachMusicPlayer(*music);
  }
  // The destructor body runs before the members are destroyed, so SoundManager lets go of the
  // music source while the engine that owns it still exists.
  ~Sound() override { SoundManager::reset(); }
};

TEST_F(Sound, TheSameMusicIsNotRestarted) {
  SoundManager::playBgMusic("mainMenu");
  // Moves the position away from 0, otherwise a restart could not be told from going on.
  h.seconds(1);
  const float played = music->time();
  SoundManager::playBgMusic("mainMenu");
  EXPECT_NEAR(music->time(), played, 1e-4) << "same name while playing: goes on";
  SoundManager::playBgMusic("fight");
  EXPECT_EQ(music->clip()->name(), "fight");
  EXPECT_NEAR(music->time(), 0, 1e-4);
  EXPECT_TRUE(music->loop());
}

TEST_F(Sound, SwitchedOffNothingStartsButStoppingWorks) {
  SoundManager::playSound(*gun, "shot");
  EXPECT_TRUE(gun->isPlaying());
  // Both sources are playing when the switch goes off, so the lines below show how differently
  // music and effects are treated.
  SoundManager::playBgMusic("mainMenu");
  SoundManager::setSoundOpen(false);
  EXPECT_FALSE(music->isPlaying()) << "switching off stops the music";
  EXPECT_EQ(SoundManager::curMusic(), "");
  // Stopping must work with sound off, or a looping effect would stay active and be heard again
  // after switching on.
  SoundManager::stopSound(*gun);
  EXPECT_FALSE(gun->isPlaying());
  SoundManager::playSound(*gun, "shot");
  SoundManager::playBgMusic("fight");
  EXPECT_FALSE(gun->isPlaying());
  EXPECT_FALSE(music->isPlaying());
  auto& audio = h.engine.system<gs::AudioSystem>();
  EXPECT_TRUE(audio.groupMuted(gs::AudioGroup::Effects)) << "effects already sounding fall silent";
  // Music needs no muting because its player was stopped, while effects keep running and are only
  // silenced by their group.
  EXPECT_FALSE(audio.groupMuted(gs::AudioGroup::Music));
  SoundManager::setSoundOpen(true);
  EXPECT_FALSE(audio.groupMuted(gs::AudioGroup::Effects));
  EXPECT_FALSE(music->isPlaying()) << "switching on starts nothing by itself";
  // Resuming continues a paused clip. After a stop there is none, so the music has to be started
  // by name.
  SoundManager::resumeBgMusic();
  EXPECT_FALSE(music->isPlaying()) << "the player holds no clip after a stop";
}

TEST_F(Sound, PauseAndResumeContinueTheMusic) {
  SoundManager::playBgMusic("mainMenu");
  h.seconds(1);
  SoundManager::pauseBgMusic();
  EXPECT_TRUE(music->isPaused());
  const float at = music->time();
  // A second passes during the pause. If the position kept moving, it would be off by about 1, far
  // beyond the tolerance of 0.02.
  h.seconds(1);
  SoundManager::resumeBgMusic();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_NEAR(music->time(), at, 0.02);
}

TEST_F(Sound, EffectsTakeSpeedLoopAndReplayTheirClip) {
  SoundManager::playSound(*gun, "shot", 0.5f, true);
  EXPECT_FLOAT_EQ(gun->pitch(), 0.5f);
  EXPECT_TRUE(gun->loop());
  // The new loop value applies on a replay too, so the loop set by the first call does not stick.
  SoundManager::playSound(*gun, "", 1, false);  // empty name: the clip it holds again
  ASSERT_TRUE(gun->clip());
  EXPECT_EQ(gun->clip()->name(), "shot");
  EXPECT_FALSE(gun->loop());
}

TEST_F(Sound, MissingClipsAreLookedUpOnce) {
  auto& res = h.engine.system<gs::Resources>();
  EXPECT_EQ(SoundManager::getClip(res, "nothing"), nullptr);
  // The clip becomes available only after the first miss, so a second real lookup would find it. A
  // clip added late therefore stays unknown under a name already asked for.
  res.put<gs::AudioClip>("Audio/nothing", tone("late", 1));
  EXPECT_EQ(SoundManager::getClip(res, "nothing"), nullptr) << "the miss is cached";
  SoundManager::playSound(*gun, "nothing");  // plays silence, raises nothing
  EXPECT_EQ(gun->clip(), nullptr);
}

}  // namespace
