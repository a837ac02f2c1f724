/*
 * Turns SDL events, script steps and pad readings into the touches, key changes, wheel steps and
 * pad state of each frame. All of them enter as RawEvents in mQueue; in the Input phase due script
 * steps and a changed pad reading join them, and buildTouches drains the queue. Events that cannot
 * apply yet wait in mDeferred and go first next frame. Recording copies the queue before any
 * deferral, in the JSON form loadScript reads, so playback takes the same path.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/GamepadDevice.h"
#include "engine/io/Files.h"
#include "engine/io/JsonRead.h"

namespace gs {

Input::Input(Engine& engine) : mEngine(engine) {}

// Writes out what was recorded since the last periodic write. That uses the engine's time, so the
// engine's clock must still exist here.
Input::~Input() {
  if (recording()) stopRecording();
}

int Input::keycodeFromName(const std::string& name) {
  SDL_Keycode k = SDL_GetKeyFromName(name.c_str());
  return static_cast<int>(k);
}

// These calls only queue; touches and keys change when buildTouches runs. Positions have y growing
// upwards from the bottom of the screen. Derived events act like others but are left out of
// recordings.
void Input::pointerDown(int finger, Vec2 p, bool derived) { mQueue.push_back({RawEvent::Kind::Down, finger, p, 0, derived}); }
void Input::pointerMove(int finger, Vec2 p, bool derived) { mQueue.push_back({RawEvent::Kind::Move, finger, p, 0, derived}); }
void Input::pointerUp(int finger, Vec2 p, bool derived) { mQueue.push_back({RawEvent::Kind::Up, finger, p, 0, derived}); }
void Input::pointerCancel(int finger) { mQueue.push_back({RawEvent::Kind::Cancel, finger, {}, 0}); }
void Input::keyDown(int keycode) { mQueue.push_back({RawEvent::Kind::KeyDown, 0, {}, keycode}); }
void Input::keyUp(int keycode) { mQueue.push_back({RawEvent::Kind::KeyUp, 0, {}, keycode}); }
void Input::wheel(int steps) {
  // Wheel events carry their step count in the keycode field; buildTouches and record read it back
  // from there.
  if (steps != 0) mQueue.push_back({RawEvent::Kind::Wheel, 0, {}, steps});
}
void Input::padReading(const PadState& reading) {
  RawEvent e{RawEvent::Kind::Pad, 0, {}, 0};
  e.pad = reading;
  mQueue.push_back(e);
}

// The device, and with it SDL's controller subsystem, is created on the first request only; later
// calls keep it.
void Input::watchPad() {
  if (!mPadDevice) mPadDevice = std::make_unique<GamepadDevice>();
}

int Input::padButtonFromName(const std::string& name) {
  const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
  return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
}

// Compares with the device's last reading rather than mPad, which changes only when buildTouches
// applies the event. Unplugging is a change too, so it produces one disconnected reading. Once a
// script plays the pad, the device is no longer read.
void Input::readPad() {
  if (!mPadDevice || mPadScripted) return;
  const PadState now = mPadDevice->read(mEngine.time().unscaledDeltaTime());
  // Only changes become events: a pad at rest records nothing.
  if (now == mPadRead) return;
  mPadRead = now;
  padReading(now);
}

int Input::touchFingerFor(long long sdlFinger, bool create) {
  auto it = mSdlFingers.find(sdlFinger);
  if (it != mSdlFingers.end()) return it->second;
  // Moves and ups pass create = false, so a finger whose down was never seen gets -1 and is
  // ignored.
  if (!create) return -1;
  // The lowest id not in use, so the first finger is 0 like the mouse.
  int id = 0;
  // An id counts as used while its touch is tracked, while SDL still maps a finger to it, or while
  // a down for it is queued. If finger 0 lifts while 1 stays down, a touch landing before 0 has
  // left mFingers gets 2, so two touches do not share an id.
  for (;; ++id) {
    bool used = mFingers.count(id) > 0;
    for (auto& kv : mSdlFingers) used = used || kv.second == id;
    for (auto& e : mQueue) used = used || (e.kind == RawEvent::Kind::Down && e.finger == id);
    if (!used) break;
  }
  mSdlFingers[sdlFinger] = id;
  return id;
}

// Returns true for each event type handled here, even when the event itself is ignored, and false
// for the rest. w and h scale SDL's 0 to 1 finger coordinates to the screen; mouse coordinates are
// used as they come.
bool Input::handleSdlEvent(const SDL_Event& e, int w, int h) {
  // SDL counts y from the top, the engine from the bottom: with h = 720, y = 20 becomes 700.
  auto flip = [h](float x, float y) { return Vec2{x, static_cast<float>(h) - y}; };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL also reports touches as mouse events under this id. The finger events already cover
      // them, and taking both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      if (e.button.button == SDL_BUTTON_LEFT) {
        mMouseHeld = true;
        pointerDown(0, flip(float(e.button.x), float(e.button.y)));
      }
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      // An up without a down seen here, such as a press that began elsewhere, is dropped.
      if (e.button.button == SDL_BUTTON_LEFT && mMouseHeld) {
        mMouseHeld = false;
        pointerUp(0, flip(float(e.button.x), float(e.button.y)));
      }
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      // Kept up to date without a button held, so the hover position stays known; a move event is
      // queued only during a drag.
      mMousePosition = flip(float(e.motion.x), float(e.motion.y));
      if (mMouseHeld) pointerMove(0, mMousePosition);
      return true;
    case SDL_FINGERDOWN: {
      int id = touchFingerFor(static_cast<long long>(e.tfinger.fingerId), true);
      pointerDown(id, flip(e.tfinger.x * w, e.tfinger.y * h));
      return true;
    }
    case SDL_FINGERMOTION: {
      int id = touchFingerFor(static_cast<long long>(e.tfinger.fingerId), false);
      if (id >= 0) pointerMove(id, flip(e.tfinger.x * w, e.tfinger.y * h));
      return true;
    }
    case SDL_FINGERUP: {
      int id = touchFingerFor(static_cast<long long>(e.tfinger.fingerId), false);
      if (id >= 0) {
        pointerUp(id, flip(e.tfinger.x * w, e.tfinger.y * h));
        // Frees the SDL id at once; the engine id stays taken until its touch leaves mFingers.
        mSdlFingers.erase(static_cast<long long>(e.tfinger.fingerId));
      }
      return true;
    }
    case SDL_KEYDOWN:
      // The system's auto-repeat is dropped, so holding a key queues one down.
      if (!e.key.repeat) keyDown(static_cast<int>(e.key.keysym.sym));
      return true;
    case SDL_KEYUP:
      keyUp(static_cast<int>(e.key.keysym.sym));
      return true;
    case SDL_MOUSEWHEEL: {
      // With flipped scrolling SDL reverses the sign; negating it gives the same direction on each
      // system.
      const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      wheel(steps);
      return true;
    }
    default:
      return false;
  }
}

void Input::addScripted(const ScriptedInput& step) { mScript.push_back(step); }

namespace {

// A step that names no "connected" counts as plugged in, which matches scriptText: it writes the
// field only for an unplugged pad. Bad fields throw JsonReadError, which loadScript turns into a
// log line.
void readPadStep(const nlohmann::json& ev, const std::string& where, PadState& pad) {
  using namespace jsonread;
  pad.connected = true;
  if (const auto* connected = find(ev, "connected")) {
    if (!connected->is_boolean()) throw JsonReadError(fieldName(where, "connected") + " must be true or false, not " + kindOf(*connected));
    pad.connected = connected->get<bool>();
  }
  if (const auto* axes = find(ev, "axes")) {
    if (!axes->is_array() || axes->size() != PadState::AxisCount)
      throw JsonReadError(str(fieldName(where, "axes"), " must be an array of ", static_cast<int>(PadState::AxisCount), " numbers"));
    for (size_t a = 0; a < axes->size(); ++a)
      pad.axes[a] = static_cast<int16_t>(wholeNumber((*axes)[a], str(fieldName(where, "axes"), " ", a), -32768, 32767));
  }
  if (const auto* buttons = find(ev, "buttons"))
    pad.buttons = static_cast<uint32_t>(wholeNumber(*buttons, fieldName(where, "buttons"), 0, 0xffffffffLL));
}

// Reads one event and throws JsonReadError at the first bad field, naming the event through where.
// A missing type means a tap.
ScriptedInput readStep(const nlohmann::json& ev, const std::string& where) {
  using namespace jsonread;
  static const std::map<std::string, ScriptedInput::Type> kTypes = {
      {"down", ScriptedInput::Type::Down},       {"move", ScriptedInput::Type::Move},
      {"up", ScriptedInput::Type::Up},           {"cancel", ScriptedInput::Type::Cancel},
      {"tap", ScriptedInput::Type::Tap},         {"keydown", ScriptedInput::Type::KeyDown},
      {"keyup", ScriptedInput::Type::KeyUp},     {"keypress", ScriptedInput::Type::KeyPress},
      {"wheel", ScriptedInput::Type::Wheel},     {"pad", ScriptedInput::Type::Pad}};
  object(ev, where);
  ScriptedInput s;
  std::string type = textOr(ev, "type", "tap", where);
  auto t = kTypes.find(type);
  if (t == kTypes.end()) throw JsonReadError(str(where, " has an unknown type \"", type, "\""));
  s.type = t->second;
  if (const auto* frame = find(ev, "frame"))
    s.frame = wholeNumber(*frame, fieldName(where, "frame"), 0, std::numeric_limits<long long>::max());
  if (const auto* time = find(ev, "time")) {
    s.time = floatNumber(*time, fieldName(where, "time"));
    if (s.time < 0) throw JsonReadError(fieldName(where, "time") + " must not be negative");
  }
  // A negative value marks frame or time as not given. When both are given, applyScript goes by
  // the frame.
  if (s.frame < 0 && s.time < 0) throw JsonReadError(where + " needs \"frame\" or \"time\"");
  s.finger = intOr(ev, "finger", 0, where);
  // Either nx or ny makes the position a fraction of the screen: the other defaults to 0, and x
  // and y are then ignored.
  if (find(ev, "nx") || find(ev, "ny")) {
    s.normalized = true;
    s.position = {floatOr(ev, "nx", 0.0f, where), floatOr(ev, "ny", 0.0f, where)};
  } else {
    s.position = {floatOr(ev, "x", 0.0f, where), floatOr(ev, "y", 0.0f, where)};
  }
  s.key = textOr(ev, "key", std::string(), where);
  bool isKey = s.type == ScriptedInput::Type::KeyDown || s.type == ScriptedInput::Type::KeyUp ||
               s.type == ScriptedInput::Type::KeyPress;
  // Key names are checked at load, so applyScript can convert them without checking again.
  if (isKey && Input::keycodeFromName(s.key) == SDLK_UNKNOWN)
    throw JsonReadError(str(where, " names an unknown key \"", s.key, "\""));
  if (s.type == ScriptedInput::Type::Wheel) s.wheelSteps = intOr(ev, "steps", 0, where);
  if (s.type == ScriptedInput::Type::Pad) readPadStep(ev, where, s.pad);
  return s;
}

}  // namespace

// Takes a bare array of events or an object holding "events". The script changes only after
// everything has been read: if event 5 is bad, events 0 to 4 are not added either. Loading a
// second script adds its steps to those still waiting.
bool Input::loadScript(const std::string& jsonText, const std::string& sourceName) {
  nlohmann::json doc;
  jsonread::ParseFailure failure;
  if (!jsonread::parse(jsonText, doc, failure)) {
    Log::error(str("Input: ", sourceName, " is not JSON: ", failure.message));
    return false;
  }
  const nlohmann::json* events = &doc;
  if (const auto* listed = jsonread::find(doc, "events")) events = listed;
  if (!events->is_array()) {
    Log::error(str("Input: ", sourceName, " needs an array of events, not ", jsonread::kindOf(*events)));
    return false;
  }
  std::vector<ScriptedInput> steps;
  std::vector<float> frameTimes;
  try {
    for (size_t i = 0; i < events->size(); ++i) steps.push_back(readStep((*events)[i], str(sourceName, " event ", i)));
    if (const auto* times = doc.is_object() ? jsonread::find(doc, "frameTimes") : nullptr) {
      if (!times->is_array()) throw jsonread::JsonReadError(sourceName + " frameTimes must be an array of seconds");
      for (size_t i = 0; i < times->size(); ++i) {
        const float t = jsonread::floatNumber((*times)[i], str(sourceName, " frameTimes ", i));
        // Written as a negated range so that a NaN is refused as well.
        if (!(t >= 0 && t <= 10)) throw jsonread::JsonReadError(str(sourceName, " frameTimes ", i, " must be 0 to 10 seconds"));
        frameTimes.push_back(t);
      }
    }
  } catch (const jsonread::JsonReadError& e) {
    Log::error(str("Input: ", e.what()));
    return false;
  }
  for (auto& s : steps) {
    // A script that plays the pad has it to itself.
    if (s.type == ScriptedInput::Type::Pad) mPadScripted = true;
    addScripted(s);
  }
  // A script without frame times leaves the ones loaded earlier in place.
  if (!frameTimes.empty()) mScriptFrameTimes = std::move(frameTimes);
  return true;
}

bool Input::loadScriptFile(const std::string& path) {
  auto text = files::readAll(path);
  if (!text) {
    Log::error("Input: cannot read " + path);
    return false;
  }
  return loadScript(*text, path);
}

void Input::startRecording(const std::string& path, bool frameTimes) {
  mRecordPath = path;
  mRecordFrameTimes = frameTimes;
  mRecordedFrameTimes.clear();
  mRecorded.clear();
  mRecordedWritten = 0;
  mRecordWrittenFrame = mEngine.time().frameCount();
  writeRecording();  // an empty script at once: the path is known to be writable
}

// False means that nothing was being recorded or that the last write failed. The path is cleared
// in both outcomes of the write.
bool Input::stopRecording() {
  if (!recording()) return false;
  const bool ok = writeRecording();
  if (ok) Log::info(str("Input: recorded ", mRecorded.size(), " input events to ", mRecordPath));
  mRecordPath.clear();
  return ok;
}

// Writes the complete script each time instead of appending, so the file is a whole, loadable
// script after each write. The counters move only on success, so events from a failed write still
// count as unwritten.
bool Input::writeRecording() {
  std::string error;
  if (!files::writeAtomic(mRecordPath, scriptText(mRecorded, mRecordedFrameTimes), &error)) {
    Log::error(str("Input: cannot write the recording ", mRecordPath, ": ", error));
    return false;
  }
  mRecordedWritten = mRecorded.size();
  mRecordWrittenFrame = mEngine.time().frameCount();
  return true;
}

// Stamps each event with the frame it arrived in. A scripted tap is stored as a down and an up on
// one frame, and buildTouches spreads them out again on playback. Deferred events are not stored
// twice, because only mQueue is passed in.
void Input::record(const std::vector<RawEvent>& arrived) {
  const long long frame = mEngine.time().frameCount();
  for (const RawEvent& e : arrived) {
    ScriptedInput s;
    s.frame = frame;
    s.finger = e.finger;
    s.position = e.position;
    if (e.derived) continue;
    switch (e.kind) {
      case RawEvent::Kind::Wheel:
        s.type = ScriptedInput::Type::Wheel;
        s.wheelSteps = e.keycode;
        break;
      case RawEvent::Kind::Pad:
        s.type = ScriptedInput::Type::Pad;
        s.pad = e.pad;
        break;
      case RawEvent::Kind::Down: s.type = ScriptedInput::Type::Down; break;
      case RawEvent::Kind::Move: s.type = ScriptedInput::Type::Move; break;
      case RawEvent::Kind::Up: s.type = ScriptedInput::Type::Up; break;
      case RawEvent::Kind::Cancel: s.type = ScriptedInput::Type::Cancel; break;
      case RawEvent::Kind::KeyDown:
      case RawEvent::Kind::KeyUp:
        s.type = e.kind == RawEvent::Kind::KeyDown ? ScriptedInput::Type::KeyDown : ScriptedInput::Type::KeyUp;
        s.key = SDL_GetKeyName(static_cast<SDL_Keycode>(e.keycode));
        if (s.key.empty()) continue;  // a key without a name cannot be played back
        break;
    }
    mRecorded.push_back(s);
  }
  // About every ten seconds of frames, if anything new came.
  if (mRecorded.size() != mRecordedWritten && frame - mRecordWrittenFrame >= 600) writeRecording();
}

void Input::recordFrameTime(long long frame, float seconds) {
  if (!recording() || !mRecordFrameTimes || frame < 0) return;
  // Frames before the recording started (none, in practice) play at the fixed step.
  if (mRecordedFrameTimes.size() < static_cast<size_t>(frame)) mRecordedFrameTimes.resize(static_cast<size_t>(frame), 1.0f / 60.0f);
  if (mRecordedFrameTimes.size() == static_cast<size_t>(frame)) mRecordedFrameTimes.push_back(seconds);
}

std::optional<float> Input::scriptFrameTime(long long frame) const {
  // Past the end of the list the script sets no time, and the caller has to choose its own step.
  if (frame < 0 || static_cast<size_t>(frame) >= mScriptFrameTimes.size()) return std::nullopt;
  return mScriptFrameTimes[static_cast<size_t>(frame)];
}

// The reverse of loadScript. Values that the reader fills in by itself, such as finger 0 or a
// connected pad, are left out.
std::string Input::scriptText(const std::vector<ScriptedInput>& steps, const std::vector<float>& frameTimes) {
  static const std::map<ScriptedInput::Type, const char*> kNames = {
      {ScriptedInput::Type::Down, "down"},       {ScriptedInput::Type::Move, "move"},
      {ScriptedInput::Type::Up, "up"},           {ScriptedInput::Type::Cancel, "cancel"},
      {ScriptedInput::Type::Tap, "tap"},         {ScriptedInput::Type::KeyDown, "keydown"},
      {ScriptedInput::Type::KeyUp, "keyup"},     {ScriptedInput::Type::KeyPress, "keypress"},
      {ScriptedInput::Type::Wheel, "wheel"},     {ScriptedInput::Type::Pad, "pad"}};
  // One event a line: a long recording stays readable and diffs well.
  std::string out = "{\"events\": [\n";
  for (size_t i = 0; i < steps.size(); ++i) {
    const ScriptedInput& s = steps[i];
    nlohmann::json e = nlohmann::json::object();
    if (s.frame >= 0) e["frame"] = s.frame;
    else e["time"] = s.time;
    e["type"] = kNames.at(s.type);
    const bool isKey = s.type == ScriptedInput::Type::KeyDown || s.type == ScriptedInput::Type::KeyUp ||
                       s.type == ScriptedInput::Type::KeyPress;
    if (isKey) {
      e["key"] = s.key;
    } else if (s.type == ScriptedInput::Type::Wheel) {
      e["steps"] = s.wheelSteps;
    } else if (s.type == ScriptedInput::Type::Pad) {
      if (!s.pad.connected) {
        e["connected"] = false;
      } else {
        e["axes"] = s.pad.axes;
        e["buttons"] = s.pad.buttons;
      }
    } else {
      if (s.finger != 0) e["finger"] = s.finger;
      if (s.type != ScriptedInput::Type::Cancel) {
        e[s.normalized ? "nx" : "x"] = s.position.x;
        e[s.normalized ? "ny" : "y"] = s.position.y;
      }
    }
    // Invalid UTF-8 is replaced, since the strict default would throw and lose the recording.
    out += "  " + e.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += i + 1 < steps.size() ? ",\n" : "\n";
  }
  out += "]";
  if (!frameTimes.empty()) {
    // Ten to a line; each float written so it reads back to the same float.
    out += ",\n\"frameTimes\": [";
    for (size_t i = 0; i < frameTimes.size(); ++i) {
      if (i) out += i % 10 == 0 ? ",\n  " : ", ";
      out += nlohmann::json(frameTimes[i]).dump();
    }
    out += "]";
  }
  out += "}\n";
  return out;
}

// Queues the steps that are due and keeps the rest in their order. A step whose frame has already
// passed still runs, at the next chance.
void Input::applyScript() {
  long long frame = mEngine.time().frameCount();
  float now = mEngine.time().unscaledTime();
  float w = static_cast<float>(mEngine.screenWidth()), h = static_cast<float>(mEngine.screenHeight());
  std::vector<ScriptedInput> later;
  for (const auto& s : mScript) {
    // The small tolerance lets a step at 0.1 s run on the frame whose summed time falls just short
    // of 0.1.
    bool due = (s.frame >= 0 && s.frame <= frame) || (s.frame < 0 && s.time >= 0 && s.time <= now + 1e-5f);
    if (!due) {
      later.push_back(s);
      continue;
    }
    // A fraction of 0.5 on a 1280 wide screen gives x = 640, so such scripts fit any resolution.
    Vec2 p = s.normalized ? Vec2{s.position.x * w, s.position.y * h} : s.position;
    switch (s.type) {
      case ScriptedInput::Type::Down: pointerDown(s.finger, p); break;
      case ScriptedInput::Type::Move: pointerMove(s.finger, p); break;
      case ScriptedInput::Type::Up: pointerUp(s.finger, p); break;
      case ScriptedInput::Type::Cancel: pointerCancel(s.finger); break;
      case ScriptedInput::Type::Tap:
        pointerDown(s.finger, p);
        pointerUp(s.finger, p);  // deferred to the next frame by buildTouches
        break;
      case ScriptedInput::Type::KeyDown: keyDown(keycodeFromName(s.key)); break;
      case ScriptedInput::Type::KeyUp: keyUp(keycodeFromName(s.key)); break;
      case ScriptedInput::Type::KeyPress:
        keyDown(keycodeFromName(s.key));
        // buildTouches lowers the count to 0 this frame and to -1 on the next, where it queues the
        // up. The press and release thus fall on consecutive frames.
        mDeferredKeyUps.emplace_back(keycodeFromName(s.key), 1);
        break;
      case ScriptedInput::Type::Wheel: wheel(s.wheelSteps); break;
      case ScriptedInput::Type::Pad: padReading(s.pad); break;
    }
  }
  mScript = std::move(later);
}

// Must run once a frame: it ages the touches, clears the one-frame key and wheel state, then
// applies the deferred and new events in order. Each finger goes through at most one of beginning
// and ending per frame, and what does not fit waits.
void Input::buildTouches() {
  // Fingers that ended last frame are gone; the rest start this frame as stationary.
  for (auto it = mFingers.begin(); it != mFingers.end();) {
    if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) it = mFingers.erase(it);
    else {
      it->second.phase = TouchPhase::Stationary;
      // Moves the delta's starting point, so a touch reports only this frame's movement.
      it->second.lastPosition = it->second.position;
      ++it;
    }
  }
  // Presses and releases last one frame; mKeysHeld carries over.
  mKeysDown.clear();
  mKeysUp.clear();
  mWheelSteps = 0;
  for (auto it = mDeferredKeyUps.begin(); it != mDeferredKeyUps.end();) {
    if (--it->second < 0) {
      mQueue.push_back({RawEvent::Kind::KeyUp, 0, {}, it->first});
      it = mDeferredKeyUps.erase(it);
    } else {
      ++it;
    }
  }
  // Comes after the delayed key releases are queued, so they are recorded, and before the deferred
  // events join, since those were recorded when they arrived.
  if (recording()) record(mQueue);
  // Older events go first, or a new down could overtake the up it has to follow.
  std::vector<RawEvent> queue = std::move(mDeferred);
  mDeferred.clear();
  queue.insert(queue.end(), mQueue.begin(), mQueue.end());
  mQueue.clear();
  // Once one event of a finger waits, its later ones must wait too, or they would be applied out
  // of order. Key, wheel and pad events are skipped because their finger field is 0 and would
  // otherwise hold up finger 0.
  auto hasDeferred = [this](int finger) {
    for (const auto& d : mDeferred)
      if (d.finger == finger && d.kind != RawEvent::Kind::KeyDown && d.kind != RawEvent::Kind::KeyUp &&
          d.kind != RawEvent::Kind::Wheel && d.kind != RawEvent::Kind::Pad)
        return true;
    return false;
  };
  for (const auto& e : queue) {
    switch (e.kind) {
      case RawEvent::Kind::Down: {
        auto it = mFingers.find(e.finger);
        // Two taps queued in one frame take four: began, ended, began, ended. The second down
        // waits until the first touch has ended and been erased.
        if (it != mFingers.end() || hasDeferred(e.finger)) {
          mDeferred.push_back(e);  // that finger is still down: wait for its up
          break;
        }
        mFingers[e.finger] = {e.position, e.position, TouchPhase::Began};
        break;
      }
      case RawEvent::Kind::Move: {
        if (hasDeferred(e.finger)) {
          mDeferred.push_back(e);
          break;
        }
        auto it = mFingers.find(e.finger);
        // A move without a down, such as a scripted hover, has no touch to change.
        if (it == mFingers.end()) break;
        it->second.position = e.position;
        // A touch that moves in its first frame stays Began, so the start is not lost, though its
        // position and delta already include the move.
        if (it->second.phase == TouchPhase::Stationary) it->second.phase = TouchPhase::Moved;
        break;
      }
      case RawEvent::Kind::Up:
      case RawEvent::Kind::Cancel: {
        auto it = mFingers.find(e.finger);
        if (it == mFingers.end()) break;
        // A touch lives at least one frame as Began, so a quick tap is seen.
        if (it->second.phase == TouchPhase::Began || hasDeferred(e.finger)) {
          mDeferred.push_back(e);
          break;
        }
        // A cancel carries no position, so the touch keeps its last one.
        if (e.kind == RawEvent::Kind::Up) it->second.position = e.position;
        it->second.phase = e.kind == RawEvent::Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
      }
      case RawEvent::Kind::KeyDown:
        // Only a change from up to down counts as a press. A key pressed and released within one
        // frame appears in both mKeysDown and mKeysUp but is no longer held.
        if (!mKeysHeld.count(e.keycode)) mKeysDown.insert(e.keycode);
        mKeysHeld.insert(e.keycode);
        break;
      case RawEvent::Kind::KeyUp:
        if (mKeysHeld.erase(e.keycode)) mKeysUp.insert(e.keycode);
        break;
      // Steps within a frame add up: 1 and -2 give -1. Pad readings replace each other, so the
      // last one stands.
      case RawEvent::Kind::Wheel: mWheelSteps += e.keycode; break;
      case RawEvent::Kind::Pad: mPad = e.pad; break;
    }
  }
  mTouches.clear();
  for (auto& [id, f] : mFingers)
    mTouches.push_back({id, f.phase, f.position, f.position - f.lastPosition});
}

void Input::onPhase(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  // Script and pad must queue before buildTouches drains the queue; otherwise their events would
  // show one frame late.
  applyScript();
  readPad();
  buildTouches();
}

}  // namespace gs
