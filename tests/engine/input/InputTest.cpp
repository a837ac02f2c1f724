// Touches and keys built from raw and scripted events, frame by frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/TestSupport.h"

namespace {
using gs::TouchPhase;
using gs::test::HeadlessEngine;

// Feeds pointer calls, SDL events and scripts into the Input system and checks what the game reads
// after each frame. Whatever arrives between two frames is held until the next h.frames call, so
// the tests alternate between feeding and stepping. A touch shows one phase in a frame and is gone
// the frame after it ended. Positions count y from the bottom of the window, whereas SDL counts
// from the top.
struct Frame {
  std::vector<gs::Touch> touches;
};

TEST(Input, TouchPhasesAcrossFrames) {
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  in.pointerDown(0, {100, 200});
  h.frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.getTouch(0).position, (gs::Vec2{100, 200}));
  // A frame without new events turns Began into Stationary; the touch does not stay Began while it
  // is held.
  h.frames(1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Stationary);
  in.pointerMove(0, {110, 190});
  h.frames(1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Moved);
  // The change since the last frame: 110 - 100 and 190 - 200.
  EXPECT_EQ(in.getTouch(0).deltaPosition, (gs::Vec2{10, -10}));
  in.pointerUp(0, {120, 180});
  h.frames(1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  // The release brings its own position, which replaces the one from the last move.
  EXPECT_EQ(in.getTouch(0).position, (gs::Vec2{120, 180}));
  h.frames(1);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(Input, AQuickTapIsSeenAsBeganThenEnded) {
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  in.pointerDown(0, {5, 5});
  // Down and up come before the same frame. Showing both at once would hide the tap, so the end
  // waits for the next frame, while finger 1 carries on normally.
  in.pointerUp(0, {5, 5});
  in.pointerDown(1, {50, 50});
  h.frames(1);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Began);
  h.frames(1);
  EXPECT_EQ(in.getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.getTouch(1).phase, TouchPhase::Stationary) << "another finger's state is its own";
}

TEST(Input, MouseIsFingerZeroAndSdlTouchesGetSmallIds) {
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 700;  // SDL counts from the top
  in.handleSdlEvent(e, 1280, 720);
  SDL_Event synthetic = e;
  // SDL marks mouse events it makes out of touches with this id. Accepting them would count one
  // finger twice.
  synthetic.button.which = SDL_TOUCH_MOUSEID;
  in.handleSdlEvent(synthetic, 1280, 720);  // a touch's mouse echo is ignored
  h.frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.getTouch(0).fingerId, 0);
  // 720 - 700 = 20 from the bottom.
  EXPECT_EQ(in.getTouch(0).position, (gs::Vec2{10, 20}));

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  // SDL ids can be any large number; the game gets a small one instead, here 1 because the mouse
  // holds 0.
  f.tfinger.fingerId = 987654;
  f.tfinger.x = 0.5f;
  f.tfinger.y = 0.25f;
  in.handleSdlEvent(f, 1280, 720);
  h.frames(1);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.getTouch(1).fingerId, 1);
  // SDL gives touch positions as fractions from the top left: 0.5 * 1280 = 640 and (1 - 0.25) *
  // 720 = 540.
  EXPECT_EQ(in.getTouch(1).position, (gs::Vec2{640, 540}));
}

TEST(Input, ScriptedTouchesAndKeysByFrameAndTime) {
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  ASSERT_TRUE(in.loadScript(R"({"events": [
    {"frame": 2, "type": "down", "finger": 0, "nx": 0.5, "ny": 0.5},
    {"frame": 4, "type": "up", "finger": 0, "x": 1, "y": 2},
    {"time": 0.1, "type": "keypress", "key": "Space"}
  ]})"));
  std::vector<std::string> seen;
  // f counts from zero like the script's frame numbers, so an event for frame 2 is seen when f is
  // 2.
  for (int f = 0; f < 8; ++f) {
    h.frames(1);
    for (auto& t : in.touches())
      seen.push_back(std::to_string(f).append(":").append(std::to_string(static_cast<int>(t.phase))));
    if (in.getKeyDown("Space")) seen.push_back(std::to_string(f) + ":space-down");
    if (in.getKeyUp("Space")) seen.push_back(std::to_string(f) + ":space-up");
  }
  // Touch entries are frame and phase number: begun in 2, stationary in 3, ended in 4. The
  // keypress at 0.1 seconds lands in the sixth frame, f 5, which fits steps of 1/60 second, and
  // its release follows one frame later.
  EXPECT_EQ(seen, (std::vector<std::string>{"2:0", "3:2", "4:3", "5:space-down", "6:space-up"}));
  EXPECT_EQ(in.pendingScriptSteps(), 0u);
}

TEST(Input, MalformedScriptsAreRefusedWithAReason) {
  HeadlessEngine h;
  auto& in = h.engine.system<gs::Input>();
  struct Case {
    const char* text;
    const char* reason;
  } cases[] = {
      {"not json", "is not JSON"},
      {R"({"events": 3})", "array of events"},
      {R"([{"type": "wiggle", "frame": 1}])", "unknown type"},
      {R"([{"type": "tap"}])", "needs \"frame\" or \"time\""},
      {R"([{"type": "keydown", "frame": 1, "key": "NoSuchKey"}])", "unknown key"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a reason logged for an earlier script cannot satisfy this
    // one.
    gs::LogCapture log;
    EXPECT_FALSE(in.loadScript(c.text, "case")) << c.text;
    EXPECT_TRUE(log.contains(c.reason)) << c.text;
  }
  EXPECT_EQ(in.pendingScriptSteps(), 0u) << "a refused script adds nothing";
}

}  // namespace
