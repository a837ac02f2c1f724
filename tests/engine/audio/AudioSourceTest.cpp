// Sources in real frames: the silent clock (no device), OpenAL's null output, and the wave
// writer, whose file is read back to hear what was played. OpenAL reads its driver settings once
// per process, so the runs that need another driver start this program again as a child.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "tests/engine/audio/ChildRun.h"
#include "tests/engine/audio/WavTestUtil.h"
#include "tests/support/TestSupport.h"

namespace {

// Plays sources through engine frames and checks the position they report, first on the silent
// clock and then on OpenAL's null output. The silent clock advances with the engine's frames, so
// those tests step simulated seconds and expect exact times; OpenAL advances in real time, so its
// tests wait on the wall clock and use loose bounds. Runs that need another driver are split in
// two: an AudioChild test does the playing and skips itself unless started in its mode, and a
// parent test starts it with the right environment and judges the result.
std::shared_ptr<gs::AudioClip> sine(float hz, float seconds) {
  return gs::AudioClip::fromWav(wavtest::sine16(hz, seconds), "sine");
}

// The setting audio=off selects the silent clock even on a machine that has a device, so the tests
// using it behave the same everywhere.
gs::EngineConfig silentConfig() {
  gs::EngineConfig c;
  c.settings.push_back({"audio", "off"});
  return c;
}

// Runs frames until `seconds` of real time have passed (OpenAL plays in real time).
void realSeconds(gs::test::HeadlessEngine& h, float seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    // Frames have to keep running during the wait because the engine updates its sources in them;
    // the short sleep keeps the loop from spinning.
    h.frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

TEST(AudioSilent, SourcesKeepTimeWithoutADevice) {
  gs::test::HeadlessEngine h(silentConfig());
  auto* src = h.scene().createObject("gun")->addComponent<gs::AudioSource>(sine(440, 1.0f));
  EXPECT_TRUE(h.engine.system<gs::AudioSystem>().silent());
  src->play();
  EXPECT_TRUE(src->isPlaying());
  h.seconds(0.5f);
  EXPECT_NEAR(src->time(), 0.5f, 0.02f);
  src->pause();
  h.seconds(0.5f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.5f, 0.02f);
  src->play();  // continues a paused clip
  h.seconds(0.25f);
  EXPECT_NEAR(src->time(), 0.75f, 0.02f);
  // The position was 0.75 s in a clip of 1 s, so another 0.5 s runs past the end. An ended source
  // reports time 0, not the clip's length.
  h.seconds(0.5f);
  EXPECT_FALSE(src->isPlaying()) << "ended";
  EXPECT_FLOAT_EQ(src->time(), 0);
}

TEST(AudioSilent, PitchLoopResumeAndTimeScale) {
  gs::test::HeadlessEngine h(silentConfig());
  auto* a = h.scene().createObject("a")->addComponent<gs::AudioSource>(sine(440, 1.0f));
  auto* b = h.scene().createObject("b")->addComponent<gs::AudioSource>(sine(440, 0.4f));
  a->setPitch(0.5f);
  b->setLoop(true);
  a->play();
  b->play();
  h.engine.time().setTimeScale(0);  // sound is not game time
  h.seconds(1.0f);
  // One second at half pitch moves a by 0.5 s. The looping clip b lasts 0.4 s, so it has played
  // twice and stands at 1.0 - 2 * 0.4 = 0.2 s. Both move although the time scale is 0.
  EXPECT_NEAR(a->time(), 0.5f, 0.02f);
  EXPECT_TRUE(b->isPlaying());
  EXPECT_NEAR(b->time(), 0.2f, 0.02f);
  a->resume();  // not paused: nothing
  a->stop();
  // resume only continues a paused source; after stop there is nothing to continue, and it must
  // not start the clip again.
  a->resume();
  EXPECT_FALSE(a->isPlaying());
  b->stop();
  // After stop, play begins at 0, unlike after pause, where it goes on from the kept position.
  b->play();
  EXPECT_FLOAT_EQ(b->time(), 0);
}

TEST(AudioSilent, NoClipPlaysSilenceAndADisabledSourceStops) {
  gs::test::HeadlessEngine h(silentConfig());
  auto* obj = h.scene().createObject("zombie");
  auto* src = obj->addComponent<gs::AudioSource>();
  src->play();
  EXPECT_FALSE(src->isPlaying());
  src->setClip(sine(440, 1));
  src->play();
  // Deactivating the object is enough to stop its source; nobody calls stop.
  obj->setActive(false);
  EXPECT_FALSE(src->isPlaying());
}

TEST(AudioNullDevice, PlaysPausesAndResumesOnTheNullOutput) {
  gs::test::HeadlessEngine h;
  auto& sys = h.engine.system<gs::AudioSystem>();
  if (sys.silent()) GTEST_SKIP() << "no OpenAL device here (ALSOFT_DRIVERS=null expected)";
  auto clip = sine(440, 2.0f);
  auto* normal = h.scene().createObject("normal")->addComponent<gs::AudioSource>(clip);
  // Shares one clip with the normal source, so this also shows that position and pitch belong to
  // the source and not to the clip.
  auto* slow = h.scene().createObject("slow")->addComponent<gs::AudioSource>(clip);
  auto* loop = h.scene().createObject("loop")->addComponent<gs::AudioSource>(sine(440, 0.1f));
  slow->setPitch(0.5f);
  loop->setLoop(true);
  normal->play();
  slow->play();
  loop->play();
  realSeconds(h, 0.4f);
  float t1 = normal->time(), t2 = slow->time();
  EXPECT_GT(t1, 0.15f);
  // Compares the two sources with each other instead of with the clock, so a slow machine delays
  // both alike. The check before it makes sure t1 is well above zero for the division.
  EXPECT_NEAR(t2 / t1, 0.5f, 0.15f) << "half pitch plays at half speed";
  EXPECT_TRUE(loop->isPlaying()) << "a looping clip shorter than the wait goes on";

  normal->pause();
  float paused = normal->time();
  realSeconds(h, 0.2f);
  EXPECT_FLOAT_EQ(normal->time(), paused);
  EXPECT_FALSE(normal->isPlaying());
  normal->play();
  realSeconds(h, 0.2f);
  EXPECT_GT(normal->time(), paused + 0.05f) << "resumed where it paused, not from the start";
  // Switching the loop off does not cut the sound: the current pass plays out. A pass lasts 0.1 s,
  // so 0.3 s is ample.
  loop->setLoop(false);
  realSeconds(h, 0.3f);
  EXPECT_FALSE(loop->isPlaying()) << "once no longer looping it ends";
}

// ---- child runs with other OpenAL drivers

using audiotest::childMode;
using audiotest::runChild;

// In the child: play a 1 kHz tone at half pitch into the wave writer, then close the device.
TEST(AudioChild, PlayIntoTheWaveWriter) {
  if (childMode() != "wave") GTEST_SKIP() << "runs as a child of AudioWave";
  gs::test::TempDir dir;
  std::filesystem::create_directories(dir.file("Audio"));
  wavtest::save(dir.file("Audio/tone.wav"), wavtest::sine16(1000, 1.0f));
  gs::EngineConfig config;
  config.assetsDir = dir.path();
  {
    gs::test::HeadlessEngine h(config);
    // Without a device nothing would be written for the parent to read, so there is no point in
    // going on.
    ASSERT_FALSE(h.engine.system<gs::AudioSystem>().silent());
    auto* src = h.scene().createObject("tone")->addComponent<gs::AudioSource>();
    src->setClip(h.engine.system<gs::Resources>().load<gs::AudioClip>("Audio/tone"));
    src->setPitch(0.5f);
    src->play();
    realSeconds(h, 0.6f);
    // A clip of 1 s at half pitch lasts 2 s, so it is still sounding after 0.6 s and the recording
    // holds tone up to its end.
    EXPECT_TRUE(src->isPlaying());
  }
}

TEST(AudioChild, NoDeviceFallsBackToSilence) {
  if (childMode() != "nodevice") GTEST_SKIP() << "runs as a child of AudioFallback";
  gs::LogCapture log;
  gs::test::HeadlessEngine h;
  EXPECT_TRUE(h.engine.system<gs::AudioSystem>().silent());
  // The fallback is announced once, not once per source or frame.
  EXPECT_EQ(log.count("plays silently"), 1);
  auto* src = h.scene().createObject("tone")->addComponent<gs::AudioSource>(sine(440, 1));
  src->play();
  h.seconds(0.5f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.5f, 0.02f);
}

TEST(AudioFallback, AMissingDeviceNeverStopsTheGame) {
  // The result is the child's exit status. A skipped test also ends with 0, so the mode given here
  // must be exactly the word the child test compares with, and the test name must match too.
  EXPECT_EQ(runChild("AudioChild.NoDeviceFallsBackToSilence", {"GUTSHOT_AUDIO_CHILD=nodevice", "ALSOFT_DRIVERS=nosuchdriver"}), 0);
}

TEST(AudioWave, TheWaveWriterRecordsTheToneAtHalfPitch) {
  gs::test::TempDir dir;
  std::string out = dir.file("out.wav");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the child reads it.
  std::ofstream(dir.file("alsoft.conf")) << "[general]\ndrivers=wave\n[wave]\nfile=" << out << "\n";
  ASSERT_EQ(runChild("AudioChild.PlayIntoTheWaveWriter",
                     {"GUTSHOT_AUDIO_CHILD=wave", "ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + dir.file("alsoft.conf")}),
            0);
  auto text = gs::files::readAll(out);
  ASSERT_TRUE(text) << "the wave writer wrote nothing";
  std::string error;
  auto rec = gs::AudioClip::fromWav(reinterpret_cast<const uint8_t*>(text->data()), text->size(), "rec", &error);
  ASSERT_TRUE(rec) << error;
  ASSERT_GT(rec->length(), 0.3f);
  // Channel 0: loud enough, and crossing zero at about 500 Hz where it sounds.
  const auto& d = rec->data();
  int ch = rec->channels();
  // first and last mark the stretch that is louder than 1000, which leaves out silence before and
  // after the tone.
  int peak = 0, first = -1, last = -1, crossings = 0;
  for (int i = 0; i < rec->samples(); ++i) {
    // Samples of all channels are interleaved, so channel 0 of frame i is at i * ch.
    int v = d[static_cast<size_t>(i) * ch];
    peak = std::max(peak, std::abs(v));
    if (std::abs(v) > 1000) {
      if (first < 0) first = i;
      last = i;
    }
    // A crossing is a change of sign between neighbouring frames, counted only once the tone has
    // begun.
    if (i > 0 && (d[static_cast<size_t>(i - 1) * ch] < 0) != (v < 0) && first >= 0) ++crossings;
  }
  EXPECT_GT(peak, 3000) << "the recording is silent";
  // At least 0.2 s of tone is needed; over a shorter stretch the frequency below would be too
  // coarse, and over none it would divide by zero.
  ASSERT_GT(last - first, rec->frequency() / 5);
  float seconds = static_cast<float>(last - first) / rec->frequency();
  // A sine crosses zero twice per cycle, hence the half: 500 crossings in 0.5 s are 500 Hz, which
  // is the 1000 Hz tone at half pitch.
  float hz = crossings / 2.0f / seconds;
  EXPECT_NEAR(hz, 500, 60) << "half pitch halves the tone";
}

}  // namespace
