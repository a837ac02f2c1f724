#include "engine/core/Time.h"

namespace gs {

void Time::beginFrame(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  float clamped = realDelta > mMaximumDeltaTime ? mMaximumDeltaTime : realDelta;
  mUnscaledDeltaTime = clamped;
  mUnscaledTime += clamped;
  mDeltaTime = clamped * mTimeScale;
  mTime += mDeltaTime;
  mFixedAccumulator += mDeltaTime;
}

int Time::takeFixedSteps(int maxSteps) {
  // A tiny epsilon keeps 60 Hz frames from drifting a step late through rounding.
  int steps = 0;
  while (mFixedAccumulator + 1e-6f >= mFixedDeltaTime && steps < maxSteps) {
    mFixedAccumulator -= mFixedDeltaTime;
    ++steps;
  }
  if (steps == maxSteps && mFixedAccumulator > mFixedDeltaTime) mFixedAccumulator = 0;
  return steps;
}

void Time::beginFixedStep() {
  mInFixedStep = true;
  mFixedTime += mFixedDeltaTime;
}

void Time::endFixedStep() { mInFixedStep = false; }

}  // namespace gs
