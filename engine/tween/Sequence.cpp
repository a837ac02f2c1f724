/*
 * Plays child tweens and callbacks on one timeline measured in seconds. The handle methods place
 * each item at a start time, and the sequence itself is stepped like an ordinary tween. On each
 * update it turns its progress back into seconds and drives the children through goTo, so they
 * have no clock of their own.
 */
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace gs {

class SequenceTween : public Tween {
 public:
  SequenceTween() : Tween(0) { mEase = Ease::Linear; }

  void insert(float at, const std::shared_ptr<Tween>& t) {
    // A null, the sequence itself, a tween already placed in a sequence or one that has begun is
    // ignored.
    if (!t || t.get() == this || t->mInSequence || t->mStarted) return;
    t->mInSequence = true;
    float start = at + t->mDelay;
    // The delay becomes part of the start time, since goTo knows nothing of delays: inserted at 2
    // with a delay of 0.5, the child starts at 2.5.
    t->mDelay = t->mDelayLeft = 0;
    // An endless child counts as one pass, or the sequence would have no finite length.
    float loops = t->mLoops < 0 ? 1.0f : static_cast<float>(t->mLoops);
    float end = start + t->mDuration * loops;
    mChildren.push_back({start, t});
    mLastStart = start;
    mEnd = std::max(mEnd, end);
    mDuration = std::max(mDuration, mEnd);
  }
  void append(const std::shared_ptr<Tween>& t) { insert(mEnd, t); }
  void join(const std::shared_ptr<Tween>& t) { insert(mLastStart, t); }
  void interval(float seconds) {
    mEnd += std::max(0.0f, seconds);
    mDuration = std::max(mDuration, mEnd);
  }
  void call(std::function<void()> fn, const Trackable* owner) { mCalls.push_back({mEnd, std::move(fn), OwnerWatch(owner)}); }

 protected:
  void apply(float, float eased) override {
    float local = eased * mDuration;
    // Time running backwards means a new pass; -1 lets calls placed at 0 pass the test below
    // again.
    if (local < mPrevious) mPrevious = -1;  // looped: play the calls again
    for (size_t i = 0; i < mChildren.size(); ++i) {
      std::shared_ptr<Tween> child = mChildren[i].tween;
      if (child->mKilled) continue;
      float rel = local - mChildren[i].start;
      // A child not yet due stays unstarted, so begin reads its start value only when its turn
      // comes. Once started it is also driven with negative time, which goTo clamps to 0, putting
      // it back at its start.
      if (rel >= 0 || child->mStarted) child->goTo(rel);
    }
    // Index walk with copies: a call may append to this sequence or end its last owner.
    for (size_t i = 0; i < mCalls.size(); ++i) {
      // The window excludes the previous time and includes the current one: going from 0.9 to 1.1
      // runs a call at 1.0, and the next update skips it.
      if (mCalls[i].at <= mPrevious || mCalls[i].at > local || !mCalls[i].fn || mCalls[i].owner.ownerGone()) continue;
      auto fn = mCalls[i].fn;
      fn();
    }
    mPrevious = local;
  }

 private:
  struct Child {
    float start;
    std::shared_ptr<Tween> tween;
  };
  struct Call {
    float at;
    std::function<void()> fn;
    OwnerWatch owner;
  };
  std::vector<Child> mChildren;
  std::vector<Call> mCalls;
  float mEnd = 0, mLastStart = 0, mPrevious = -1;
};

static SequenceTween* asSequence(const TweenHandle& h) {
  auto t = h.get();
  return t ? dynamic_cast<SequenceTween*>(t.get()) : nullptr;
}

SequenceHandle& SequenceHandle::append(const TweenHandle& t) {
  if (auto* s = asSequence(*this)) s->append(t.get());
  return *this;
}
SequenceHandle& SequenceHandle::join(const TweenHandle& t) {
  if (auto* s = asSequence(*this)) s->join(t.get());
  return *this;
}
SequenceHandle& SequenceHandle::insert(float at, const TweenHandle& t) {
  if (auto* s = asSequence(*this)) s->insert(at, t.get());
  return *this;
}
SequenceHandle& SequenceHandle::appendInterval(float seconds) {
  if (auto* s = asSequence(*this)) s->interval(seconds);
  return *this;
}
SequenceHandle& SequenceHandle::appendCallback(std::function<void()> fn, const Trackable* owner) {
  if (auto* s = asSequence(*this)) s->call(std::move(fn), owner);
  return *this;
}

SequenceHandle tween::sequence(Engine& engine) {
  auto s = std::make_shared<SequenceTween>();
  engine.system<TweenSystem>().add(s);
  return SequenceHandle(s);
}

}  // namespace gs
