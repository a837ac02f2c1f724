#pragma once
// Touches, the mouse as finger 0, the keyboard, the mouse wheel and a game controller, for this
// frame. Backends and tests feed raw pointer, key, wheel and pad events; the input phase turns them
// into touches with phases. Injected input (a script of timed touches, key presses, wheel turns
// and pad readings, from code or a JSON file) goes the same way, and so does a recording.
//
// Screen positions are pixels of the output with the origin at the bottom-left, y up.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/input/PadState.h"

union SDL_Event;

namespace gs {

class Engine;
class GamepadDevice;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  Vec2 deltaPosition;
};

// One step of an input script. `frame` >= 0 or `time` >= 0 says when it is applied.
struct ScriptedInput {
  enum class Type { Down, Move, Up, Cancel, Tap, KeyDown, KeyUp, KeyPress, Wheel, Pad };
  Type type = Type::Tap;
  long long frame = -1;
  float time = -1;
  int finger = 0;
  Vec2 position;
  bool normalized = false;  // position in 0..1 of the screen
  std::string key;
  int wheelSteps = 0;  // Wheel: notches, away from the user positive
  PadState pad;        // Pad: the controller's reading from this frame on
};

class Input : public System {
 public:
  explicit Input(Engine& engine);
  ~Input() override;
  int order() const override { return frameOrder(FramePlace::Input); }
  void onPhase(FramePhase phase) override;

  // This frame's touches.
  int touchCount() const { return static_cast<int>(mTouches.size()); }
  const Touch& getTouch(int index) const { return mTouches.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return mTouches; }

  // Keys by SDL keycode or by SDL's key name ("Space", "A", "Left", "Escape").
  bool getKey(int keycode) const { return mKeysHeld.count(keycode) > 0; }
  bool getKeyDown(int keycode) const { return mKeysDown.count(keycode) > 0; }
  bool getKeyUp(int keycode) const { return mKeysUp.count(keycode) > 0; }
  bool getKey(const std::string& name) const { return getKey(keycodeFromName(name)); }
  bool getKeyDown(const std::string& name) const { return getKeyDown(keycodeFromName(name)); }
  bool getKeyUp(const std::string& name) const { return getKeyUp(keycodeFromName(name)); }
  static int keycodeFromName(const std::string& name);

  Vec2 mousePosition() const { return mMousePosition; }
  bool mouseHeld() const { return mMouseHeld; }
  // The wheel's notches turned this frame (away from the user positive).
  int wheelSteps() const { return mWheelSteps; }

  // The game controller's reading this frame. The device is read only once someone asked for it
  // (`watchPad`), and not while a script that drives the pad plays, so a replay is not disturbed
  // by a pad on the desk.
  const PadState& pad() const { return mPad; }
  void watchPad();
  // SDL's button number for a name ("a", "x", "start"), -1 for none.
  static int padButtonFromName(const std::string& name);

  // Raw events, applied at the next input phase in the order given. A pointer event that a
  // component makes from other input (the pad's trigger held as a touch) is `derived`: it is
  // not recorded, since a playback of the pad makes it again.
  void pointerDown(int finger, Vec2 position, bool derived = false);
  void pointerMove(int finger, Vec2 position, bool derived = false);
  void pointerUp(int finger, Vec2 position, bool derived = false);
  void pointerCancel(int finger);
  void keyDown(int keycode);
  void keyUp(int keycode);
  void wheel(int steps);
  void padReading(const PadState& reading);
  // Translates an SDL event of a window of the given size; returns true if it was input.
  bool handleSdlEvent(const SDL_Event& event, int windowWidth, int windowHeight);

  // Injected input for tests and replays.
  void addScripted(const ScriptedInput& step);
  // {"events": [{"frame": 10, "type": "tap", "x": 640, "y": 360}, {"time": 1.5, "type": "keypress",
  // "key": "Space"}, {"frame": 12, "type": "wheel", "steps": -1}, {"frame": 13, "type": "pad",
  // "axes": [lx, ly, rx, ry, lt, rt], "buttons": bits}]} or the bare array; a pad step with
  // "connected": false unplugs. Returns false (and logs why) on a malformed script.
  bool loadScript(const std::string& jsonText, const std::string& sourceName = "input script");
  bool loadScriptFile(const std::string& path);
  size_t pendingScriptSteps() const { return mScript.size(); }

  // Recording: every raw event the input phase takes in (window, injected and scripted alike) as
  // a step of an input script timed by the frame it was taken in, so playing the file back with
  // the same seed feeds the game the same input. The file is rewritten every few seconds of new
  // input (a crash still leaves most of the session) and when recording stops or Input goes.
  // With `frameTimes`, each frame's length is kept too (a window's frames last as long as the
  // screen takes), so a playback runs the same game time whatever machine plays it.
  void startRecording(const std::string& path, bool frameTimes = false);
  // Writes the file and stops; false (and a logged error) when it cannot be written.
  bool stopRecording();
  bool recording() const { return !mRecordPath.empty(); }
  const std::vector<ScriptedInput>& recordedSteps() const { return mRecorded; }
  // The length the application gives frame `frame`: recorded (when recording frame times).
  void recordFrameTime(long long frame, float seconds);
  // A loaded script's length for frame `frame`, if it has one ("frameTimes": [seconds, ...]).
  std::optional<float> scriptFrameTime(long long frame) const;
  // The steps (and frame lengths, if any) as the JSON text loadScript reads.
  static std::string scriptText(const std::vector<ScriptedInput>& steps, const std::vector<float>& frameTimes = {});

 private:
  struct RawEvent {
    enum class Kind { Down, Move, Up, Cancel, KeyDown, KeyUp, Wheel, Pad } kind;
    int finger;
    Vec2 position;
    int keycode;  // Wheel: the steps
    bool derived = false;
    PadState pad{};
  };
  struct Finger {
    Vec2 position;
    Vec2 lastPosition;
    TouchPhase phase;
  };
  void applyScript();
  void readPad();
  void buildTouches();
  void record(const std::vector<RawEvent>& arrived);
  bool writeRecording();
  int touchFingerFor(long long sdlFinger, bool create);

  Engine& mEngine;
  std::vector<RawEvent> mQueue;
  std::vector<RawEvent> mDeferred;  // an up that came in the same frame as its down
  std::map<int, Finger> mFingers;
  std::vector<Touch> mTouches;
  std::set<int> mKeysHeld, mKeysDown, mKeysUp;
  std::vector<ScriptedInput> mScript;
  std::vector<std::pair<int, int>> mDeferredKeyUps;  // keycode, frames to wait
  std::map<long long, int> mSdlFingers;
  Vec2 mMousePosition;
  bool mMouseHeld = false;
  int mWheelSteps = 0;
  PadState mPad, mPadRead;  // this frame's; the device's last reading
  std::unique_ptr<GamepadDevice> mPadDevice;
  bool mPadScripted = false;
  std::string mRecordPath;
  std::vector<ScriptedInput> mRecorded;
  bool mRecordFrameTimes = false;
  std::vector<float> mRecordedFrameTimes, mScriptFrameTimes;
  size_t mRecordedWritten = 0;  // steps in the file as last written
  long long mRecordWrittenFrame = 0;
};

}  // namespace gs
