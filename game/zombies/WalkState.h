#pragma once
// The walk cycles a zombie is spawned with; the animator blends them by "status".
enum class WalkState : int { SlowWalk1 = 1, SlowWalk2 = 2, SlowWalk3 = 3, FastWalk = 4 };

// The name shown by the director's overlay.
inline const char* walkStateName(WalkState s) {
  switch (s) {
    case WalkState::SlowWalk1: return "SlowWalk1";
    case WalkState::SlowWalk2: return "SlowWalk2";
    case WalkState::SlowWalk3: return "SlowWalk3";
    case WalkState::FastWalk: return "FastWalk";
  }
  return "";
}
