// Recording the input as a script: what a session's input did (raw, injected, scripted, window
// events) played back from the written file gives the same touches and keys in every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/Files.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::test::HeadlessEngine;

// What the game saw in one frame, as text, so two runs compare in one line per frame.
std::string seen(gs::Input& in) {
  // Records a session's input to a file, plays the file back in a new engine and compares the two
  // frame by frame. This function turns one frame into text for that comparison. The other tests
  // cover what a recording leaves out, when its file is written, how write errors surface, and the
  // frame lengths it can carry so that a playback runs at the original pace. In each of them
  // recording must start before the input it is meant to keep.
  std::ostringstream out;
  for (const gs::Touch& t : in.touches())
    out << "touch " << t.fingerId << ' ' << static_cast<int>(t.phase) << ' ' << t.position.x << ',' << t.position.y
        << " d " << t.deltaPosition.x << ',' << t.deltaPosition.y << "; ";
  // Only these keys are compared. A session that uses another key has to add it here, or a
  // difference in it goes unnoticed.
  for (const char* key : {"Space", "A", "Escape"})
    out << key << (in.getKeyDown(key) ? " down" : "") << (in.getKey(key) ? " held" : "") << (in.getKeyUp(key) ? " up" : "") << "; ";
  out << "wheel " << in.wheelSteps() << "; pad " << in.pad().connected << ' ' << in.pad().buttons;
  for (int16_t a : in.pad().axes) out << ' ' << a;
  return out.str();
}

// SDL_Event is a union that keeps motion and button coordinates in different members, so the type
// decides which are filled. Zeroing it first leaves the source id at zero, an ordinary mouse.
SDL_Event mouse(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

TEST(InputRecording, APlaybackOfTheFileSeesWhatTheSessionSaw) {
  gs::test::TempDir dir;
  const std::string file = dir.path() + "/session.json";
  std::vector<std::string> original;
  {
    // Lives only inside this block, so the playback below starts from a new engine and has nothing
    // but the file to go by.
    HeadlessEngine h;
    auto& in = h.engine.system<gs::Input>();
    ASSERT_TRUE(in.loadScript(R"({"events": [
      {"frame": 2, "type": "tap", "x": 10, "y": 20},
      {"time": 0.1, "type": "keypress", "key": "Space"},
      {"frame": 9, "type": "down", "finger": 2, "nx": 0.5, "ny": 0.25},
      {"frame": 12, "type": "cancel", "finger": 2}]})"));
    // Scripted events have to be recorded as well as live ones, since the playback does not load
    // the original script.
    in.startRecording(file);
    // Input given before h.frames is seen in frame f, so f is also the index into original.
    for (int f = 0; f < 30; ++f) {
      if (f == 3) in.pointerDown(1, {300.5f, 40.25f});  // injected, as the bot does
      if (f == 4) in.pointerMove(1, {310, 41});
      if (f == 5) in.pointerUp(1, {310, 41});
      if (f == 14) in.handleSdlEvent(mouse(SDL_MOUSEBUTTONDOWN, 100, 700), 1280, 720);
      if (f == 15) in.handleSdlEvent(mouse(SDL_MOUSEMOTION, 120, 690), 1280, 720);
      if (f == 18) in.handleSdlEvent(mouse(SDL_MOUSEBUTTONUP, 120, 690), 1280, 720);
      if (f == 20) in.keyDown(SDLK_a);
      // Escape is not released before the end, which covers a recording that stops with a key
      // still held.
      if (f == 20) in.keyDown(SDLK_ESCAPE);
      if (f == 25) in.keyUp(SDLK_a);
      if (f == 6) in.wheel(-2);
      if (f == 7) {
        SDL_Event turn{};
        turn.type = SDL_MOUSEWHEEL;
        turn.wheel.y = 1;
        in.handleSdlEvent(turn, 1280, 720);
      }
      if (f == 8 || f == 16) {
        gs::PadState pad;
        pad.connected = true;
        // Includes both ends of the 16-bit range, so any scaling or clamping on the way through
        // the file would show.
        pad.axes = {-32768, 12, 32767, -5, 0, static_cast<int16_t>(f == 8 ? 30000 : 0)};
        // Bits 2 and 6 make 4 + 64 = 68, the number looked for in frame 8 below.
        pad.buttons = f == 8 ? (1u << 2 | 1u << 6) : 0;
        in.padReading(pad);
      }
      if (f == 27) in.padReading(gs::PadState{});  // unplugged
      h.frames(1);
      original.push_back(seen(in));
    }
    EXPECT_TRUE(in.stopRecording());
  }
  auto text = gs::files::readAll(file);
  ASSERT_TRUE(text);
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  ASSERT_TRUE(in.loadScriptFile(file)) << *text;
  std::vector<std::string> replayed;
  for (int f = 0; f < 30; ++f) {
    h.frames(1);
    replayed.push_back(seen(in));
  }
  for (int f = 0; f < 30; ++f) EXPECT_EQ(replayed[f], original[f]) << "frame " << f << "\n" << *text;
  // Equal runs prove little if both saw nothing, so these checks make sure that the tap, the wheel
  // and the pad really appeared in the session.
  EXPECT_NE(original[2].find("touch 0 0 10,20"), std::string::npos) << "the scripted tap was there to record";
  EXPECT_NE(original[6].find("wheel -2;"), std::string::npos) << original[6];
  EXPECT_NE(original[8].find("pad 1 68 -32768 12 32767 -5 0 30000"), std::string::npos) << original[8];
  EXPECT_NE(original[27].find("pad 0 0"), std::string::npos) << original[27];
}

// A touch a component makes from other input (the pad's trigger held as a touch) is seen by the
// game but not recorded: the playback of the pad reading makes it again, and recording both would
// press twice.
TEST(InputRecording, DerivedTouchesAreSeenButNotRecorded) {
  gs::test::TempDir dir;
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  in.startRecording(dir.path() + "/session.json");
  // The third argument marks the touch as derived. The game sees both touches, but only finger 1
  // reaches the recording.
  in.pointerDown(7, {100, 100}, true);
  in.pointerDown(1, {200, 100});
  h.frames(1);
  EXPECT_EQ(in.touchCount(), 2);
  ASSERT_EQ(in.recordedSteps().size(), 1u);
  EXPECT_EQ(in.recordedSteps()[0].finger, 1);
}

// A script that plays the pad has it to itself; without one, no reading comes while nothing
// watches the pad.
TEST(InputRecording, AScriptedPadIsThePadOfTheRun) {
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  in.watchPad();  // no device on a headless machine: never connected
  h.frames(2);
  EXPECT_FALSE(in.pad().connected);
  // Two frames have already run, so the next four are frames 2 to 5 and take in the scripted frame
  // 4.
  ASSERT_TRUE(in.loadScript(R"({"events": [{"frame": 4, "type": "pad", "axes": [0, 0, 0, 0, 0, 32767], "buttons": 1}]})"));
  h.frames(4);
  EXPECT_TRUE(in.pad().connected);
  // The value 1 sets bit 0, which is button 0.
  EXPECT_TRUE(in.pad().button(0));
  // The largest raw reading, 32767, maps to exactly full travel.
  EXPECT_FLOAT_EQ(in.pad().axis(gs::PadState::RightTrigger), 1.0f);
}

TEST(InputRecording, TheFileIsWrittenAtOnceAndAgainWhileTheSessionGoesOn) {
  gs::test::TempDir dir;
  const std::string file = dir.path() + "/long.json";
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  in.startRecording(file);
  ASSERT_TRUE(gs::files::exists(file)) << "a path that cannot be written shows at the start";
  in.pointerDown(0, {1, 2});
  h.frames(1);
  in.pointerUp(0, {1, 2});
  // At 60 frames a second this is about 11.7 seconds, enough to pass the ten-second rewrite. The
  // file is then read without stopping the recording, so a session that dies early still leaves
  // most of its input behind.
  h.frames(700);
  auto text = gs::files::readAll(file);
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\"down\""), std::string::npos) << "rewritten within ten seconds: " << *text;
  EXPECT_NE(text->find("\"up\""), std::string::npos);
  EXPECT_EQ(in.recordedSteps().size(), 2u);
}

TEST(InputRecording, AnUnwritablePathIsAnErrorNotACrash) {
  gs::test::TempDir dir;
  // A plain file where a folder is needed makes the path unwritable for every user, whatever their
  // permissions.
  ASSERT_TRUE(gs::files::writeAtomic(dir.file("plain-file"), "not a folder"));
  HeadlessEngine h;
  gs::LogCapture log;
  auto& in = h.engine.system<gs::Input>();
  in.startRecording(dir.file("plain-file") + "/rec.json");
  in.keyDown(SDLK_SPACE);
  h.frames(2);
  // The failure comes back as false, yet the recording is over all the same.
  EXPECT_FALSE(in.stopRecording());
  EXPECT_FALSE(in.recording());
  EXPECT_TRUE(log.contains("cannot write the recording"));
}

}  // namespace

namespace {

TEST(InputRecording, FrameLengthsAreKeptWhenAskedAndReadBack) {
  gs::test::TempDir dir;
  const std::string file = dir.file("window.json");
  {
    HeadlessEngine h;
    auto& in = h.engine.system<gs::Input>();
    in.startRecording(file, true);
    // Values such as 0.0123456789f have no short decimal form. They are compared exactly below, so
    // the file must hold enough digits to restore the same float.
    const float lengths[] = {1.0f / 60, 0.021f, 1.0f / 30, 0.0123456789f};
    for (long long f = 0; f < 4; ++f) {
      in.recordFrameTime(f, lengths[f]);
      // A second length for the same frame is ignored; otherwise 99 would come back in the
      // playback.
      in.recordFrameTime(f, 99);  // a frame is timed once
      h.frames(1);
    }
    ASSERT_TRUE(in.stopRecording());
  }
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  ASSERT_TRUE(in.loadScriptFile(file));
  EXPECT_EQ(in.scriptFrameTime(0), 1.0f / 60);
  EXPECT_EQ(in.scriptFrameTime(1), 0.021f);
  EXPECT_EQ(in.scriptFrameTime(3), 0.0123456789f) << "the same float back";
  // Frames 0 to 3 were recorded, so frame 4 has no length and the result is empty rather than
  // zero.
  EXPECT_FALSE(in.scriptFrameTime(4));
}

TEST(InputRecording, APlaybackRunsTheRecordedFrameLengths) {
  gs::test::TempDir dir;
  ASSERT_TRUE(gs::files::writeAtomic(dir.file("timed.json"), R"({"events": [], "frameTimes": [0.05, 0.025, 0.1]})"));
  gs::AppOptions o;
  o.headless = true;
  // One frame more than there are lengths, to show what happens once they run out.
  o.frames = 4;
  o.dataDir = dir.path();
  o.assetsDir = dir.path();
  o.inputFile = dir.file("timed.json");
  gs::Application app(o);
  ASSERT_TRUE(app.ok());
  EXPECT_EQ(app.run(), 0);
  // 0.05 + 0.025 + 0.1 + 1/60 is about 0.1917 seconds.
  EXPECT_NEAR(app.engine().time().unscaledTime(), 0.05f + 0.025f + 0.1f + 1.0f / 60, 1e-5f)
      << "the three recorded lengths, then the fixed step";
}

TEST(InputRecording, BadFrameLengthsRefuseTheScript) {
  gs::LogCapture log;
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  // Three wrong shapes: an object instead of an array, a negative length, and text among the
  // numbers. One bad entry refuses the whole script, even after a good one.
  EXPECT_FALSE(in.loadScript(R"({"events": [], "frameTimes": {"0": 1}})"));
  EXPECT_FALSE(in.loadScript(R"({"events": [], "frameTimes": [0.1, -1]})"));
  EXPECT_FALSE(in.loadScript(R"({"events": [], "frameTimes": [0.1, "x"]})"));
  EXPECT_TRUE(log.contains("frameTimes"));
}

}  // namespace
