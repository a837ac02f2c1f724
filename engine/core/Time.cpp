#include "engine/core/Time.h"

#include <cmath>

namespace gs {
namespace {
// Keeps 60 Hz frames from drifting a step late through rounding.
constexpr float kStepEpsilon = 1e-6f;
}  // namespace

void Time::beginFrame(float realDelta, int maxFixedSteps) {
  if (realDelta < 0) realDelta = 0;
  float clamped = realDelta > mMaximumDeltaTime ? mMaximumDeltaTime : realDelta;
  mUnscaledDeltaTime = clamped;
  mUnscaledTime += clamped;
  mDeltaTime = clamped * mTimeScale;
  mFixedAccumulator += mDeltaTime;
  // A longer maximum frame time is a promise to simulate all of it: it lifts the cap with it.
  int fitting = static_cast<int>((mMaximumDeltaTime + kStepEpsilon) / mFixedDeltaTime);
  if (fitting > maxFixedSteps) maxFixedSteps = fitting;
  mOwedFixedSteps = 0;
  while (mFixedAccumulator + kStepEpsilon >= mFixedDeltaTime && mOwedFixedSteps < maxFixedSteps) {
    mFixedAccumulator -= mFixedDeltaTime;
    ++mOwedFixedSteps;
  }
  if (mOwedFixedSteps == maxFixedSteps && mFixedAccumulator + kStepEpsilon >= mFixedDeltaTime) {
    // Whole steps beyond the cap are never simulated, so game time must not count them either;
    // the part of a step left over still moves drawn bodies on.
    float dropped = std::floor((mFixedAccumulator + kStepEpsilon) / mFixedDeltaTime) * mFixedDeltaTime;
    mFixedAccumulator -= dropped;
    mDeltaTime -= dropped;
    if (mDeltaTime < 0) mDeltaTime = 0;
  }
  mTime += mDeltaTime;
}

int Time::takeFixedSteps() {
  int steps = mOwedFixedSteps;
  mOwedFixedSteps = 0;
  return steps;
}

float Time::fixedStepFraction() const {
  float f = mFixedAccumulator / mFixedDeltaTime;
  return f < 0 ? 0 : (f > 1 ? 1 : f);
}

void Time::beginFixedStep() {
  mInFixedStep = true;
  mFixedTime += mFixedDeltaTime;
}

void Time::endFixedStep() { mInFixedStep = false; }

}  // namespace gs
