// Voices and groups in real frames. Every bookkeeping case runs twice, on OpenAL's null output
// and without a device, and must come out the same; the wave writer then proves that a muted
// group is not heard while the other one is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "tests/engine/audio/ChildRun.h"
#include "tests/engine/audio/WavTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

using gs::AudioGroup;

// Checks which sounds keep a voice when there are too many, how groups change what is heard, and
// when a clip drops its samples. The Voices tests run once per Output value, each on a new engine
// from SetUp, and use only what the audio system reports: handles, counts and gains. Their clips
// mostly last 5 s, so a voice that is gone was stolen or stopped, not played out. The last part
// listens to real output: a child process records with one group muted, and the parent measures
// each group's tone in the recording.
std::shared_ptr<gs::AudioClip> tone(float hz, float seconds, const std::string& name = "tone") {
  return gs::AudioClip::fromWav(wavtest::sine16(hz, seconds), name);
}

enum class Output { NullDevice, NoDevice };

// The null output needs no setting here; it depends on the environment choosing OpenAL's null
// driver, and SetUp skips the test when no device opened.
gs::EngineConfig configFor(Output o) {
  gs::EngineConfig c;
  if (o == Output::NoDevice) c.settings.push_back({"audio", "off"});
  return c;
}

class Voices : public ::testing::TestWithParam<Output> {
 protected:
  // Tests with a table of cases call this again for each case to start with no voices and default
  // volumes. Sources and handles from the case before belong to the old engine and must not be
  // used afterwards.
  void SetUp() override {
    h = std::make_unique<gs::test::HeadlessEngine>(configFor(GetParam()));
    if (GetParam() == Output::NullDevice && audio().silent())
      GTEST_SKIP() << "no OpenAL device here (ALSOFT_DRIVERS=null expected)";
  }
  gs::AudioSystem& audio() { return h->engine.system<gs::AudioSystem>(); }
  // The scene owns the returned source, so the pointer is good only as long as the current engine.
  gs::AudioSource* source(const std::shared_ptr<gs::AudioClip>& clip, AudioGroup group) {
    auto* s = h->scene().createObject("source")->addComponent<gs::AudioSource>(clip);
    s->setGroup(group);
    return s;
  }
  std::unique_ptr<gs::test::HeadlessEngine> h;
};

// Which of a row of one-shots still play once they all started and a few frames ran.
TEST_P(Voices, OverALimitTheOldestVoiceIsStolen) {
  // In the second case clip 0 is played at indexes 0, 2, 4 and 5 with a limit of 3, so index 5
  // takes the voice of index 0, and three voices of each clip make 6. In the last case index 3
  // takes over from index 1: index 0 is older but plays another clip, so it is left alone.
  const struct {
    const char* label;
    std::vector<int> plays;  // clip numbers, played in this order
    int ownLimitOfClip0;     // 0: the system's default of 8
    std::vector<int> stolen;  // indexes into plays
    int total;
  } cases[] = {
      {"ten of one clip: the default of 8 per clip", std::vector<int>(10, 0), 0, {0, 1}, 8},
      {"a clip's own limit, others unaffected", {0, 1, 0, 1, 0, 0, 1}, 3, {0}, 6},
      {"two clips alternating under the limit", {0, 1, 0, 1, 0, 1}, 0, {}, 6},
      {"the limit of one clip steals its own oldest, not the oldest of all", {1, 0, 0, 0}, 2, {1}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    std::vector<std::shared_ptr<gs::AudioClip>> clips{tone(440, 5, "a"), tone(660, 5, "b")};
    clips[0]->setVoiceLimit(c.ownLimitOfClip0);
    std::vector<gs::VoiceHandle> handles;
    for (int clip : c.plays) handles.push_back(audio().playOneShot(clips[static_cast<size_t>(clip)], {1, 2}));
    h->frames(3);
    for (size_t i = 0; i < handles.size(); ++i) {
      bool stolen = std::find(c.stolen.begin(), c.stolen.end(), static_cast<int>(i)) != c.stolen.end();
      // A handle stays non-empty after its voice is stolen. It says that the sound got a voice
      // once; isPlaying says whether it still has it.
      EXPECT_TRUE(handles[i]) << "every one-shot got a voice: " << i;
      EXPECT_EQ(audio().isPlaying(handles[i]), !stolen) << "one-shot " << i;
    }
    EXPECT_EQ(audio().voiceCount(), c.total);
  }
}

TEST_P(Voices, AtMost32PlayAtOnceAndTheOldestGoesFirst) {
  EXPECT_EQ(audio().maxVoices(), 32);
  std::vector<std::shared_ptr<gs::AudioClip>> clips;
  std::vector<gs::VoiceHandle> handles;
  for (int i = 0; i < 40; ++i) {
    // Each sound is a clip of its own, so the limit of 8 per clip never applies and only the total
    // of 32 does.
    clips.push_back(tone(200.0f + 20.0f * static_cast<float>(i), 5, gs::str("c", i)));
    handles.push_back(audio().playOneShot(clips.back()));
    h->frames(1);
  }
  EXPECT_EQ(audio().voiceCount(), 32);
  // 40 sounds for 32 voices push out the first 8, so indexes 8 to 39 remain.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(audio().isPlaying(handles[static_cast<size_t>(i)]), i >= 8) << i;
  // A stopped voice leaves room: the next sound steals nothing.
  audio().stop(handles[20]);
  EXPECT_EQ(audio().voiceCount(), 31);
  // This takes the voice freed by the stop above, bringing the count back to 32.
  auto late = audio().playOneShot(clips[0]);
  EXPECT_TRUE(audio().isPlaying(late));
  EXPECT_TRUE(audio().isPlaying(handles[8])) << "nothing was stolen for a free voice";
  EXPECT_FALSE(audio().isPlaying(handles[20])) << "a stale handle stays ended after its slot plays again";
}

TEST_P(Voices, SourcesTakeVoicesTooAndMusicIsNeverStolen) {
  auto music = source(tone(220, 5, "music"), AudioGroup::Music);
  auto groan = source(tone(330, 5, "groan"), AudioGroup::Effects);
  music->setLoop(true);
  music->play();
  groan->play();
  EXPECT_EQ(audio().voiceCount(AudioGroup::Music), 1);
  std::vector<std::shared_ptr<gs::AudioClip>> clips;
  std::vector<gs::VoiceHandle> shots;
  // With the music and the groan already playing, 32 shots make 34 sounds for 32 voices. Two must
  // go: the groan and then the first shot. The music is older than both but is passed over.
  for (int i = 0; i < 32; ++i) {
    clips.push_back(tone(500.0f + 10.0f * static_cast<float>(i), 5, gs::str("s", i)));
    shots.push_back(audio().playOneShot(clips.back()));
  }
  h->frames(2);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(groan->isPlaying()) << "the oldest effect lost its voice and stopped";
  // Losing its voice leaves a source as if stopped: its position is back at 0, so a later play
  // starts the clip from the beginning.
  EXPECT_FLOAT_EQ(groan->time(), 0);
  EXPECT_FALSE(audio().isPlaying(shots[0]));
  for (int i = 1; i < 32; ++i) EXPECT_TRUE(audio().isPlaying(shots[static_cast<size_t>(i)])) << i;
  EXPECT_EQ(audio().voiceCount(), 32);

  // Played again, a source is the newest sound: the oldest one-shot makes room for it.
  groan->play();
  EXPECT_TRUE(groan->isPlaying());
  // shots[0] lost its voice earlier, so shots[1] is now the oldest sound that may be stolen.
  EXPECT_FALSE(audio().isPlaying(shots[1]));
  EXPECT_TRUE(audio().isPlaying(shots[2]));
}

TEST_P(Voices, WhenOnlyMusicCouldMakeRoomANewSoundGetsNoVoice) {
  // A limit of two lets two music sources fill every voice.
  audio().setMaxVoices(2);
  auto a = source(tone(220, 5, "m1"), AudioGroup::Music);
  auto b = source(tone(230, 5, "m2"), AudioGroup::Music);
  a->play();
  b->play();
  // Nothing may be stolen, so the one-shot is dropped and its handle is empty.
  EXPECT_FALSE(audio().playOneShot(tone(900, 1)));
  auto late = source(tone(440, 1, "late"), AudioGroup::Effects);
  late->play();
  h->seconds(0.25f);
  EXPECT_TRUE(late->isPlaying()) << "a source without a voice keeps time silently";
  // The late source counts as playing but holds no voice, so the count stays at 2.
  EXPECT_EQ(audio().voiceCount(), 2);
  EXPECT_TRUE(a->isPlaying() && b->isPlaying());
}

TEST_P(Voices, AOneShotFreesItsVoiceWhenItEnds) {
  auto clip = tone(440, 0.1f);
  auto shot = audio().playOneShot(clip, {3, 1}, 0.5f, AudioGroup::Effects, 2.0f);
  EXPECT_TRUE(audio().isPlaying(shot));
  // Counts by clip, so it has to come before the test lets go of its pointer.
  EXPECT_EQ(audio().voiceCount(*clip), 1);
  clip.reset();  // the voice holds its clip
  // Frames in real time, so the null output plays the clip out too.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  // The null output needs real time to pass and the silent clock needs frames, so the loop
  // supplies both. 400 ms is ample for a clip of 0.1 s.
  while (std::chrono::steady_clock::now() < end) {
    h->frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(audio().isPlaying(shot));
  EXPECT_EQ(audio().voiceCount(), 0);
  // No clip and a clip without samples are both answered with an empty handle, and no voice is
  // taken.
  EXPECT_FALSE(audio().playOneShot(nullptr));
  EXPECT_FALSE(audio().playOneShot(gs::AudioClip::fromSamples({}, 1, 44100)));
}

TEST_P(Voices, WhilePausedOneShotsWait) {
  auto shot = audio().playOneShot(tone(440, 0.2f));
  audio().setPaused(true);
  // Longer than the 0.2 s clip, so without the pause the silent clock would have run it out.
  h->seconds(0.5f);
  EXPECT_TRUE(audio().isPlaying(shot)) << "paused sound does not run out";
  audio().setPaused(false);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < end) {
    h->frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(audio().isPlaying(shot));
}

// A voice is heard at its own volume times its group's; a mute silences one group only.
TEST_P(Voices, GroupVolumeAndMute) {
  const struct {
    const char* label;
    float musicVolume, effectsVolume;
    bool muteMusic, muteEffects;
    // Each value is the source's 0.5 times the group's volume, or 0 when muted: 0.5 * 0.25 =
    // 0.125. Group volumes are held between 0 and 1, so 3 counts as 1 and gives 0.5, while -1
    // counts as 0.
    float music, effects;  // what a source of volume 0.5 in each group is heard at
  } cases[] = {
      {"full", 1, 1, false, false, 0.5f, 0.5f},
      {"group volumes multiply", 0.5f, 0.25f, false, false, 0.25f, 0.125f},
      {"effects muted, music plays", 1, 0.8f, false, true, 0.5f, 0},
      {"music muted, effects play", 0.6f, 1, true, false, 0, 0.5f},
      {"both muted", 1, 1, true, true, 0, 0},
      {"out of range is clamped", 3, -1, false, false, 0.5f, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    auto music = source(tone(220, 5, "music"), AudioGroup::Music);
    auto groan = source(tone(330, 5, "groan"), AudioGroup::Effects);
    music->setVolume(0.5f);
    groan->setVolume(0.5f);
    music->play();
    groan->play();
    // No group is given, so this one belongs to Effects, the default, and is expected at the
    // effects level below.
    auto shot = audio().playOneShot(tone(880, 5), {}, 0.5f);
    auto sting = audio().playOneShot(tone(990, 5), {}, 0.5f, AudioGroup::Music);
    // The mix is changed after everything started, so it has to reach voices that are already
    // playing.
    audio().setGroupVolume(AudioGroup::Music, c.musicVolume);
    audio().setGroupVolume(AudioGroup::Effects, c.effectsVolume);
    audio().setGroupMuted(AudioGroup::Music, c.muteMusic);
    audio().setGroupMuted(AudioGroup::Effects, c.muteEffects);
    h->frames(3);
    EXPECT_FLOAT_EQ(music->audibleVolume(), c.music);
    EXPECT_FLOAT_EQ(groan->audibleVolume(), c.effects);
    EXPECT_FLOAT_EQ(audio().gain(sting), c.music);
    EXPECT_FLOAT_EQ(audio().gain(shot), c.effects);
    EXPECT_TRUE(music->isPlaying() && groan->isPlaying()) << "a mute silences, it does not stop";
    EXPECT_TRUE(audio().isPlaying(shot) && audio().isPlaying(sting));
    // Two sources and two one-shots: a muted voice still holds its place and counts towards the
    // limits.
    EXPECT_EQ(audio().voiceCount(), 4);
  }
  // A source moved to another group follows that group's mix.
  audio().setGroupMuted(AudioGroup::Effects, false);
  // The engine of the last case is still in use, where the effects volume was clamped to 0;
  // without this reset the moved source would be silent from the start.
  audio().setGroupVolume(AudioGroup::Effects, 1);
  auto s = source(tone(300, 1, "moved"), AudioGroup::Effects);
  s->play();
  // Muting music leaves the source at 1 while it is still an effect. It drops to 0 only when
  // setGroup moves it.
  audio().setGroupMuted(AudioGroup::Music, true);
  EXPECT_FLOAT_EQ(s->audibleVolume(), 1);
  s->setGroup(AudioGroup::Music);
  EXPECT_FLOAT_EQ(s->audibleVolume(), 0);
  // The music source, the one-shot in the music group and the source just moved.
  EXPECT_EQ(audio().voiceCount(AudioGroup::Music), 3);
}

// A clip loaded from a file lets its samples go once the device has them and reads the same
// samples back when asked; a clip made in memory keeps them, having nowhere to read them from.
TEST_P(Voices, AFileClipLetsItsSamplesGoOnceTheDeviceHasThemAndReadsThemBack) {
  gs::test::TempDir dir;
  const std::vector<uint8_t> wav = wavtest::sine16(440, 0.5f);
  ASSERT_TRUE(gs::files::writeAtomic(dir.file("tone.wav"), std::string(wav.begin(), wav.end())));
  gs::Resources files(dir.path());
  auto fromFile = gs::AudioClip::loadResource(files, "tone");
  ASSERT_TRUE(fromFile);
  // A copy, because the clip's own samples may be gone by the time they are compared.
  const std::vector<int16_t> samples = fromFile->data();
  auto inMemory = tone(440, 0.5f);
  for (const auto& clip : {fromFile, inMemory}) ASSERT_TRUE(audio().playOneShot(clip, {}, 1));
  h->frames(2);
  // Without a device nothing takes the samples over, so the file clip has to keep them there.
  const bool uploaded = GetParam() == Output::NullDevice;
  EXPECT_EQ(fromFile->holdsSamples(), !uploaded);
  EXPECT_TRUE(inMemory->holdsSamples());
  EXPECT_FLOAT_EQ(fromFile->length(), 0.5f) << "its length stays";
  // Calling data() is what reads the file again, so the temporary folder must still exist, and
  // from here on the clip holds its samples once more.
  EXPECT_EQ(fromFile->data(), samples) << "read back from the file";
  EXPECT_TRUE(fromFile->holdsSamples());
}

INSTANTIATE_TEST_SUITE_P(Audio, Voices, ::testing::Values(Output::NullDevice, Output::NoDevice),
                         [](const auto& info) { return info.param == Output::NullDevice ? "NullDevice" : "NoDevice"; });

// ---- what the wave writer hears with one group muted

// The strength of `hz` in channel 0 of a recording (Goertzel over the loud part).
float strength(const gs::AudioClip& rec, float hz) {
  const auto& d = rec.data();
  int ch = rec.channels();
  // s1 and s2 are the last two states of the filter, and w is how far the wanted tone turns per
  // sample, in radians.
  double w = 2 * 3.14159265358979 * hz / rec.frequency(), coeff = 2 * std::cos(w), s1 = 0, s2 = 0;
  int n = 0;
  // The first tenth of a second is left out so that the start of playback does not count. n counts
  // the samples used.
  for (int i = rec.frequency() / 10; i < rec.samples(); ++i, ++n) {
    double s0 = d[static_cast<size_t>(i) * static_cast<size_t>(ch)] / 32768.0 + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // A recording no longer than the skipped part has nothing to measure, and this avoids dividing
  // by zero.
  if (n == 0) return 0;
  // Dividing by n makes the result independent of the length. A steady sine of amplitude 0.4
  // measures about 0.2, half its amplitude.
  return static_cast<float>(std::sqrt(s1 * s1 + s2 * s2 - coeff * s1 * s2) / n);
}

// The two tones lie far apart, and 2500 is not a multiple of 440, so overtones of the music do not
// fall on the effect's frequency.
constexpr float kMusicHz = 440, kEffectHz = 2500;

// In the child: music on a looping source, an effect played once, one group muted.
TEST(AudioGroupChild, PlayBothGroupsWithOneMuted) {
  std::string mode = audiotest::childMode();
  if (mode != "mute-effects" && mode != "mute-music") GTEST_SKIP() << "runs as a child of AudioGroupWave";
  gs::test::HeadlessEngine h;
  auto& audio = h.engine.system<gs::AudioSystem>();
  ASSERT_FALSE(audio.silent());
  // Muted before anything plays, so the recording has no audible beginning of the muted group.
  audio.setGroupMuted(mode == "mute-effects" ? AudioGroup::Effects : AudioGroup::Music, true);
  auto* music = h.scene().createObject("music")->addComponent<gs::AudioSource>(tone(kMusicHz, 1, "music"));
  music->setGroup(AudioGroup::Music);
  music->setLoop(true);
  music->play();
  // The effect lasts 2 s, well beyond the 600 ms below, so both tones run through the whole
  // recording.
  ASSERT_TRUE(audio.playOneShot(tone(kEffectHz, 2, "effect"), {}, 1));
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
  while (std::chrono::steady_clock::now() < end) {
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(music->isPlaying());
}

TEST(AudioGroupWave, AMutedGroupIsNotHeardAndTheOtherIs) {
  for (std::string mode : {"mute-effects", "mute-music"}) {
    SCOPED_TRACE(mode);
    gs::test::TempDir dir;
    std::string out = dir.file("out.wav");
    std::ofstream(dir.file("alsoft.conf")) << "[general]\ndrivers=wave\n[wave]\nfile=" << out << "\n";
    ASSERT_EQ(audiotest::runChild("AudioGroupChild.PlayBothGroupsWithOneMuted",
                                  {"GUTSHOT_AUDIO_CHILD=" + mode, "ALSOFT_DRIVERS=wave",
                                   "ALSOFT_CONF=" + dir.file("alsoft.conf")}),
              0);
    auto bytes = gs::files::readAll(out);
    ASSERT_TRUE(bytes) << "the wave writer wrote nothing";
    std::string error;
    auto rec = gs::AudioClip::fromWav(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), "rec", &error);
    ASSERT_TRUE(rec) << error;
    ASSERT_GT(rec->length(), 0.3f);
    // Both tones are measured in the same recording, so they can be compared directly.
    float music = strength(*rec, kMusicHz), effect = strength(*rec, kEffectHz);
    float heard = mode == "mute-effects" ? music : effect, muted = mode == "mute-effects" ? effect : music;
    EXPECT_GT(heard, 0.05f) << "the group left on is heard";
    // The bound is relative, so the recording's overall loudness does not matter: if the audible
    // tone measures 0.2, the muted one must stay under 0.002.
    EXPECT_LT(muted, heard * 0.01f) << "the muted group is silent";
  }
}

}  // namespace
