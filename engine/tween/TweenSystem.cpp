/*
 * Steps the top-level tweens once per late step, then sweeps out those that are over. Tweens
 * created while stepping wait in a second list and join after the sweep, so they first move in the
 * next late step. Sequence children are skipped here because their sequence drives them.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace gs {

void TweenSystem::add(std::shared_ptr<Tween> tween) {
  (mStepping ? mAdded : mTweens).push_back(std::move(tween));
}

int TweenSystem::count() const {
  auto live = [](const std::shared_ptr<Tween>& t) { return !t->mKilled && !t->mComplete && !t->mInSequence; };
  return static_cast<int>(std::count_if(mTweens.begin(), mTweens.end(), live) +
                          std::count_if(mAdded.begin(), mAdded.end(), live));
}

int TweenSystem::forEach(const std::function<bool(Tween&)>& fn) {
  // A snapshot: what fn does to the list (kills, new tweens) waits for the next step.
  std::vector<std::shared_ptr<Tween>> all = mTweens;
  // Tweens created during the current step are included, so a killAll from a callback reaches them
  // too.
  all.insert(all.end(), mAdded.begin(), mAdded.end());
  int n = 0;
  for (auto& t : all)
    if (!t->mKilled && !t->mComplete && !t->mInSequence && fn(*t)) ++n;
  return n;
}

void TweenSystem::onPhase(FramePhase phase) {
  if (phase != FramePhase::LateStep) return;
  const Time& time = mEngine.time();
  mStepping = true;
  // Adds made by callbacks go to the other list while mStepping is set, so this count and the
  // indices stay valid.
  size_t count = mTweens.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<Tween> t = mTweens[i];  // kept alive through its own callbacks
    if (t->mInSequence) continue;
    float dt = t->mUnscaled ? time.unscaledDeltaTime() : time.deltaTime();
    t->step(dt);
  }
  mStepping = false;
  mTweens.erase(std::remove_if(mTweens.begin(), mTweens.end(),
                               [](const std::shared_ptr<Tween>& t) {
                                 // Dropping a sequence's child here does not free it, as the
                                 // sequence holds its own shared pointer.
                                 return t->mKilled || t->mComplete || t->mInSequence || t->targetGone();
                               }),
                mTweens.end());
  mTweens.insert(mTweens.end(), mAdded.begin(), mAdded.end());
  mAdded.clear();
}

}  // namespace gs
