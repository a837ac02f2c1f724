#pragma once
// Frame and physics time. Game time is scaled by timeScale (0 pauses, 0.3 is slow motion);
// unscaled time follows the real (or, headless, the fixed) frame time.
#include <cstdint>

namespace gs {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;

  // Scaled time of this frame; inside a fixed step, the fixed step.
  float deltaTime() const { return mInFixedStep ? mFixedDeltaTime : mDeltaTime; }
  float unscaledDeltaTime() const { return mUnscaledDeltaTime; }
  float time() const { return mInFixedStep ? mFixedTime : mTime; }
  float unscaledTime() const { return mUnscaledTime; }
  float fixedDeltaTime() const { return mFixedDeltaTime; }
  float fixedTime() const { return mFixedTime; }
  float timeScale() const { return mTimeScale; }
  void setTimeScale(float s) { mTimeScale = s < 0 ? 0 : s; }
  int64_t frameCount() const { return mFrameCount; }
  bool inFixedStep() const { return mInFixedStep; }
  // How far game time has gone past the last fixed step, in steps (0 up to 1): where drawn
  // bodies stand between their last two physics poses.
  float fixedStepFraction() const;
  // The longest frame that game time is allowed to advance by, so a stall does not spiral.
  float maximumDeltaTime() const { return mMaximumDeltaTime; }
  void setMaximumDeltaTime(float s) { mMaximumDeltaTime = s; }

  // Driven by the main loop. A frame owes the fixed steps its game time covers, at most
  // maxFixedSteps (or as many as the maximum frame time holds, if more); time owed beyond them is
  // dropped from the frame's game time as well, so updates, timed calls and physics stay in step.
  void beginFrame(float realDelta, int maxFixedSteps);
  void beginFixedStep();
  void endFixedStep();
  void endFrame() { ++mFrameCount; }
  // The fixed steps this frame owes; the second call in a frame returns 0.
  int takeFixedSteps();

 private:
  float mDeltaTime = 0, mUnscaledDeltaTime = 0, mTime = 0, mUnscaledTime = 0;
  float mFixedDeltaTime = kFixedDeltaTime, mFixedTime = 0, mFixedAccumulator = 0;
  float mTimeScale = 1, mMaximumDeltaTime = 0.1f;
  int64_t mFrameCount = 0;
  int mOwedFixedSteps = 0;
  bool mInFixedStep = false;
};

}  // namespace gs
