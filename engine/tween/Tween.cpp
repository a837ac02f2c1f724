/*
 * Advances a single tween and gives handles their checked access to it. Step spends the delay,
 * goTo turns elapsed seconds into progress within a loop, and the subclass's apply writes the
 * value. The killed and complete flags stop further steps, and the tween system removes the tween
 * later. Handles lock a weak pointer on use, so their methods do nothing once the tween is freed.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

namespace gs {

void Tween::goTo(float elapsed) {
  if (!mStarted) {
    mStarted = true;
    begin();
  }
  if (targetGone()) {
    mKilled = true;
    return;
  }
  mElapsed = elapsed < 0 ? 0 : elapsed;
  float t;
  bool done = false;
  // A zero duration goes straight to the end, which also avoids dividing by zero below.
  if (mDuration <= 0) {
    t = 1;
    done = true;
  } else {
    float total = mLoops < 0 ? std::numeric_limits<float>::infinity() : mDuration * static_cast<float>(mLoops);
    if (mElapsed >= total) {
      done = true;
      // A yoyo with an even loop count ends where it began: 2 loops finish at 0, 3 loops at 1.
      bool backwards = mLoopType == LoopType::Yoyo && (mLoops - 1) % 2 == 1;
      t = backwards ? 0.0f : 1.0f;
    } else {
      // With a duration of 2 and 3.5 seconds elapsed, the quotient 1.75 gives loop 1 and local
      // progress 0.75; a yoyo runs that odd loop backwards, so t is 0.25.
      float loops = std::floor(mElapsed / mDuration);
      float local = mElapsed / mDuration - loops;
      bool backwards = mLoopType == LoopType::Yoyo && static_cast<long long>(loops) % 2 == 1;
      t = backwards ? 1 - local : local;
    }
  }
  apply(t, evaluateEase(mEase, t));
  if (mOnUpdate && !mOnUpdateOwner.ownerGone()) {
    auto fn = mOnUpdate;  // the call may replace itself or end this tween's last owner
    fn();
  }
  // Completion comes after apply, so the callback sees the end value. Testing the flag keeps it to
  // one run, even when a sequence drives a finished child again.
  if (done && !mComplete) finish();
}

void Tween::finish() {
  // Set before the callback, so a complete() made inside it returns at once instead of recursing.
  mComplete = true;
  if (mOnComplete && !mOnCompleteOwner.ownerGone()) {
    auto fn = mOnComplete;  // the call may end this tween's last owner
    fn();
  }
}

bool Tween::step(float dt) {
  if (mKilled || mComplete) return false;
  if (targetGone()) {
    mKilled = true;
    return false;
  }
  if (mPaused) return true;
  if (mDelayLeft > 0) {
    mDelayLeft -= dt;
    if (mDelayLeft > 0) return true;
    // The time left over after the delay goes to the tween: 0.010 left and a dt of 0.016 start it
    // at 0.006.
    dt = -mDelayLeft;
    mDelayLeft = 0;
  }
  goTo(mElapsed + dt);
  return !mKilled && !mComplete;
}

// ---- handle

TweenHandle& TweenHandle::setEase(Ease ease) {
  if (auto t = get()) t->mEase = ease;
  return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
  if (auto t = get(); t && !t->mStarted) t->mDelay = t->mDelayLeft = seconds < 0 ? 0 : seconds;
  return *this;
}
TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
  if (auto t = get()) {
    // Any negative count becomes -1, the endless mark, and 0 becomes a single pass.
    t->mLoops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    t->mLoopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::setUpdate(bool unscaledTime) {
  if (auto t = get()) t->mUnscaled = unscaledTime;
  return *this;
}
TweenHandle& TweenHandle::setId(std::string id) {
  if (auto t = get()) t->mId = std::move(id);
  return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn, const Trackable* owner) {
  if (auto t = get()) {
    t->mOnComplete = std::move(fn);
    t->mOnCompleteOwner = OwnerWatch(owner);
  }
  return *this;
}
TweenHandle& TweenHandle::onUpdate(std::function<void()> fn, const Trackable* owner) {
  if (auto t = get()) {
    t->mOnUpdate = std::move(fn);
    t->mOnUpdateOwner = OwnerWatch(owner);
  }
  return *this;
}

void TweenHandle::complete() {
  auto t = get();
  if (!t || t->mKilled || t->mComplete) return;
  t->mDelayLeft = 0;
  if (t->mLoops < 0) {
    // An endless tween has no final time to jump to, so this first runs begin if needed, then the
    // end value is applied directly.
    t->goTo(0);
    t->apply(1, 1);
    t->finish();
  } else {
    t->goTo(t->mDuration * static_cast<float>(t->mLoops));
  }
}

void TweenHandle::kill(bool completeFirst) {
  if (completeFirst) complete();
  if (auto t = get()) t->mKilled = true;
}
void TweenHandle::pause() {
  if (auto t = get()) t->mPaused = true;
}
void TweenHandle::play() {
  if (auto t = get()) t->mPaused = false;
}
bool TweenHandle::isActive() const {
  auto t = get();
  return t && !t->mKilled && !t->mComplete && !t->targetGone();
}
bool TweenHandle::isPlaying() const { return isActive() && !get()->mPaused; }
float TweenHandle::elapsed() const {
  auto t = get();
  return t ? t->mElapsed : 0.0f;
}

}  // namespace gs
