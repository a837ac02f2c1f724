/*
 * Turns gestures into a queue of small steps and feeds them to the engine's input. The gesture
 * calls only append; step() sends from the front until a step that carries a wait ends the frame.
 * Fingers count as held once step() has delivered their press, so a press still in the queue does
 * not show in holding().
 */
#include "game/bot/BotHand.h"

#include <algorithm>

#include "engine/input/Input.h"

void BotHand::add(Step step) { mSteps.push_back(step); }

void BotHand::tap(gs::Vec2 at, int finger, int holdFrames) {
  // A hold of zero or less becomes one frame, so the lift never shares a frame with the press.
  add({Step::Kind::Down, finger, at, 0, std::max(1, holdFrames)});
  add({Step::Kind::Up, finger, at, 0, 1});
}

// With no wait attached, a press, move or release lets the step queued behind it run in the same
// frame.
void BotHand::press(gs::Vec2 at, int finger) { add({Step::Kind::Down, finger, at, 0, 0}); }
void BotHand::move(gs::Vec2 to, int finger) { add({Step::Kind::Move, finger, to, 0, 0}); }
void BotHand::release(int finger) { add({Step::Kind::Up, finger, heldAt(finger), 0, 0}); }

void BotHand::drag(gs::Vec2 from, gs::Vec2 to, int frames) {
  frames = std::max(2, frames);
  add({Step::Kind::Down, kButtonFinger, from, 0, 1});
  for (int i = 1; i <= frames; ++i) {
    // Runs from 1/frames to exactly 1, so the last move lands on the end point before the lift.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    add({Step::Kind::Move, kButtonFinger, from + (to - from) * t, 0, 1});
  }
  add({Step::Kind::Up, kButtonFinger, to, 0, 1});
}

void BotHand::key(const std::string& name) {
  const int code = gs::Input::keycodeFromName(name);
  add({Step::Kind::KeyDown, 0, {}, code, 1});
  add({Step::Kind::KeyUp, 0, {}, code, 1});
}

void BotHand::pause(int frames) { add({Step::Kind::Wait, 0, {}, 0, frames}); }

bool BotHand::holding(int finger) const {
  for (const Held& h : mHeld)
    if (h.finger == finger) return true;
  return false;
}

gs::Vec2 BotHand::heldAt(int finger) const {
  for (const Held& h : mHeld)
    if (h.finger == finger) return h.at;
  // A release still queued behind its press: the press's point.
  for (auto it = mSteps.rbegin(); it != mSteps.rend(); ++it)
    if (it->finger == finger && (it->kind == Step::Kind::Down || it->kind == Step::Kind::Move)) return it->at;
  return {};
}

void BotHand::step(gs::Input& input) {
  if (mWait > 0) {
    --mWait;
    return;
  }
  while (!mSteps.empty()) {
    const Step s = mSteps.front();
    mSteps.erase(mSteps.begin());
    auto held = std::find_if(mHeld.begin(), mHeld.end(), [&](const Held& h) { return h.finger == s.finger; });
    switch (s.kind) {
      case Step::Kind::Down:
        if (held != mHeld.end()) break;  // that finger is already down
        input.pointerDown(s.finger, s.at);
        mHeld.push_back({s.finger, s.at});
        break;
      case Step::Kind::Move:
        if (held == mHeld.end()) break;
        input.pointerMove(s.finger, s.at);
        held->at = s.at;
        break;
      case Step::Kind::Up:
        if (held == mHeld.end()) break;
        // Lifts where the finger last was, not at the point stored in the step.
        input.pointerUp(s.finger, held->at);
        mHeld.erase(held);
        break;
      case Step::Kind::KeyDown: input.keyDown(s.keycode); break;
      case Step::Kind::KeyUp: input.keyUp(s.keycode); break;
      case Step::Kind::Wait: break;
    }
    if (s.waitFrames > 0) {
      // This frame counts as the first of the wait: a tap held 2 frames goes down on frame N, sits
      // out N+1 and lifts on N+2.
      mWait = s.waitFrames - 1;
      return;
    }
  }
}
